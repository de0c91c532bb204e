/*
 * Works out window corners from sizes and rectangles alone, without touching a window. Half of the
 * free space goes before the window on each axis; for a dialog, each axis is then clamped to the
 * screen separately.
 */
#include "cleaner/placement.h"

#include <QtMath>

namespace purgella {

namespace {

// The start edge is tested last, so it wins when the length does not fit: start 50 and length 1200
// on a screen from 0 to 1000 give first -200, then 0.
int KeepOnScreen(int start, int length, int screenStart, int screenLength)
{
    if (start + length > screenStart + screenLength)
        start = screenStart + screenLength - length;
    if (start < screenStart)
        start = screenStart;
    return start;
}

} // namespace

QPoint CentreOnScreen(QSize window, const QRect& screen)
{
    // Dividing by 2.0 keeps the half pixel for qRound: 101 free pixels give 51, where integer
    // division would give 50.
    return {screen.x() + qRound((screen.width() - window.width()) / 2.0),
            screen.y() + qRound((screen.height() - window.height()) / 2.0)};
}

QPoint CentreOverOwner(const QRect& owner, QSize dialog, const QRect& screen)
{
    const int left = owner.x() + qRound((owner.width() - dialog.width()) / 2.0);
    const int top = owner.y() + qRound((owner.height() - dialog.height()) / 2.0);
    return {KeepOnScreen(left, dialog.width(), screen.x(), screen.width()),
            KeepOnScreen(top, dialog.height(), screen.y(), screen.height())};
}

} // namespace purgella
