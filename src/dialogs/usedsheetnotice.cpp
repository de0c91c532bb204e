// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/usedsheetnotice.h"

#include "settings/usedpositions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kestro {

// Shows which label positions are already used and lets the user drop them with one click; the
// widget keeps its own copy of the positions and hides when there are none.
UsedSheetNotice::UsedSheetNotice(const LabelPositions& used, int positions, QWidget* parent)
    : QWidget(parent)
    , m_used(used)
    , lblUsedBefore(new QLabel(this))
    , cmdNewSheet(new QPushButton(tr("新しいシートを使う(&W)"), this))
{
    setObjectName(QStringLiteral("UsedSheetNotice"));
    lblUsedBefore->setObjectName(QStringLiteral("lblUsedBefore"));
    cmdNewSheet->setObjectName(QStringLiteral("cmdNewSheet"));
    lblUsedBefore->setText(tr("前回の印刷で使用済み: %1").arg(PositionListText(used, positions, u"\u2013")));
    lblUsedBefore->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblUsedBefore, 1);
    layout->addWidget(cmdNewSheet);
    setVisible(used.any());
    // The positions are emptied before the signal goes out, so a slot that calls used() already
    // sees the new state.
    connect(cmdNewSheet, &QPushButton::clicked, this, [this] {
        m_used.reset();
        hide();
        emit cleared();
    });
}

} // namespace kestro
