// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>

class QAbstractScrollArea;
class QLabel;

namespace kestro {

// A passing word over the foot of a view for a few seconds, without a box to click away; its label is made on first
// use, beside the view.
class SheetNotice {
public:
    // Over the foot of `view`'s viewport, shortened in its middle to fit.
    void show(const QString& text, const QAbstractScrollArea& view);

private:
    QLabel* m_label = nullptr;
    QTimer m_timer;
};

} // namespace kestro
