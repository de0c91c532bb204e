// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/windowframe.h"

#include <QMargins>

class QRect;
class QWidget;

namespace kestro {

class ScreenMetrics;

// Places a top-level window by its outer frame in twips, as the settings keep it, although the toolkit places and
// sizes the client area and learns the window manager's frame only once the window is shown.
class FramePlacement {
public:
    // The window never becomes smaller than `minimumFrame` (its width and height).
    FramePlacement(QWidget& window, const ScreenMetrics& screen, WindowRect minimumFrame);

    // Puts the frame at `frame` in the normal state. A frame whose middle lies neither on the screen nor on another
    // monitor is brought back onto the screen. Before the first show the client takes the whole rectangle.
    void place(WindowRect frame);
    // For every show, move and resize: the window manager adds its frame when it first shows the window (or when a
    // window started maximised or minimised first becomes normal); the client then shrinks once to leave the frame
    // the placed size, and the frame keeps its corner. Not on a change of state: a window that has just left the
    // maximised state still reports that state's frame, and the move or resize that follows reports the normal one.
    void fitFrame();
    // Grows a window that is not minimised back to the minimum frame.
    void keepMinimum();
    // The frame of the normal state. Until the frame has been fitted the client still holds the placed rectangle.
    WindowRect normalFrame() const;

private:
    QMargins frameMargins() const;
    FrameMargins twips(const QMargins& margins) const;
    WindowRect twips(const QRect& rect) const;
    void setClient(const WindowRect& frame, const FrameMargins& margins);

    QWidget& m_window;
    const ScreenMetrics& m_screen;
    WindowRect m_minimum;
    WindowRect m_placed{};
    bool m_fitPending = false;
    QMargins m_normalMargins;
};

// The window's state as the settings keep it: 0 normal, 1 minimised, 2 maximised; any other code sets the normal
// state.
int WindowStateCode(const QWidget& window);
void SetWindowStateCode(QWidget& window, int code);

} // namespace kestro
