// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/widgetplacement.h"

#include "platform/dialogplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kestro {

namespace {

// Places windows by their outer frame. Each mover picks a screen, the owner's first, takes the
// frame size, has the position computed relative to that screen's corner and adds the corner back
// when moving. Without a screen the window stays where it is.
const QScreen* ScreenOf(const QWidget& window, const QWidget* owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// A window not yet shown has no frame, so its two sizes are equal and the owner's frame is
// borrowed: an owner of 800x600 framed as 808x631 makes a 300x200 dialog count as 308x231.
QSize FrameSize(const QWidget& window, const QWidget* owner)
{
    QSize size = window.frameGeometry().size();
    if (owner && size == window.size())
        size += owner->frameGeometry().size() - owner->size();
    return size;
}

// On a screen starting at x = 1920, a left of 100 moves the frame to 2020.
void MoveFrameTo(QWidget& window, const QRect& area, const WindowPosition& pos)
{
    window.move(area.left() + qRound(pos.left), area.top() + qRound(pos.top));
}

} // namespace

void CentreWindowOnScreen(QWidget& window)
{
    const QScreen* screen = ScreenOf(window, nullptr);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = FrameSize(window, nullptr);
    MoveFrameTo(window, area, CentreOnScreen(size.width(), size.height(), area.width(), area.height()));
}

void CentreWindowOverOwner(QWidget& dialog, const QWidget* owner)
{
    const QScreen* screen = ScreenOf(dialog, owner);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Without an owner the whole screen stands in for its frame.
    const QRect ownerFrame = owner ? owner->frameGeometry() : area;
    const QSize size = FrameSize(dialog, owner);
    MoveFrameTo(dialog, area,
                CentreOverOwner(ownerFrame.left() - area.left(), ownerFrame.top() - area.top(), ownerFrame.width(),
                                ownerFrame.height(), size.width(), size.height(), area.width(), area.height()));
}

// Takes left and top in desktop coordinates, unlike the screen-relative position that KeepOnScreen
// works with.
void MoveWindowOnScreen(QWidget& window, const QWidget* owner, int left, int top)
{
    const QScreen* screen = ScreenOf(window, owner);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = FrameSize(window, owner);
    MoveFrameTo(
        window, area,
        KeepOnScreen(left - area.left(), top - area.top(), size.width(), size.height(), area.width(), area.height()));
}

// Wayland does not tell a program where its windows are, and without a native window there is no
// real position yet; both give nullopt.
std::optional<QPoint> ReportedWindowCorner(const QWidget& window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || !window.windowHandle())
        return std::nullopt;
    return window.pos();
}

} // namespace kestro
