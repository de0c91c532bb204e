// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/outlines.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace kestro {

// The positions the last print on the stock left used, said as "前回の印刷で使用済み: 1–3", with "新しいシートを使う"
// that drops them for this job: the sheet in the printer is a new one. Hidden while there are none.
class UsedSheetNotice : public QWidget {
    Q_OBJECT
public:
    UsedSheetNotice(const LabelPositions& used, int positions, QWidget* parent);

    const LabelPositions& used() const { return m_used; }

signals:
    // After the click; used() is empty from then on.
    void cleared();

private:
    LabelPositions m_used;
    QLabel* lblUsedBefore;
    QPushButton* cmdNewSheet;
};

} // namespace kestro
