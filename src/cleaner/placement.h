#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace purgella {

// Top-left corner that puts a window of this size in the middle of the screen, rounded to whole pixels.
QPoint CentreOnScreen(QSize window, const QRect& screen);

// Top-left corner that centres a dialog over its owner and then pulls it back wholly onto the screen; a dialog
// larger than the screen keeps its left or top edge on the screen's.
QPoint CentreOverOwner(const QRect& owner, QSize dialog, const QRect& screen);

} // namespace purgella
