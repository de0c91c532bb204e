// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/frameplacement.h"

#include "platform/dialogplacement.h"
#include "platform/screenmetrics.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace kestro {

// Converts between an outer frame in twips and the client geometry in pixels that Qt works with.
// place() stores the wanted frame and sets the client; if the margins still read as zero it leaves
// a fit pending, which fitFrame() completes once the window reports a frame. normalFrame() reads
// the rectangle back and looks at the same pending flag to decide whether margins must be added.
// The window and the metrics are held by reference, so both must outlive this object.
FramePlacement::FramePlacement(QWidget& window, const ScreenMetrics& screen, WindowRect minimumFrame)
    : m_window(window)
    , m_screen(screen)
    , m_minimum(minimumFrame)
{
    // The margins are not known yet, so the client itself gets the whole minimum; fitFrame()
    // lowers it by the margins.
    m_window.setMinimumSize(m_screen.pixelSize(m_minimum.width, m_minimum.height));
}

void FramePlacement::place(WindowRect frame)
{
    const QPoint middle = m_screen.pixelPoint(frame.left + frame.width / 2, frame.top + frame.height / 2);
    const double screenWidth = m_screen.screenWidthTwips();
    const double screenHeight = m_screen.screenHeightTwips();
    if (!QRect(QPoint(0, 0), m_screen.pixelSize(screenWidth, screenHeight)).contains(middle) &&
        !QGuiApplication::screenAt(middle)) {
        // Only the corner is taken from the result; the width and height stay as given.
        const auto placed = KeepOnScreen(frame.left, frame.top, frame.width, frame.height, screenWidth, screenHeight);
        frame.left = placed.left;
        frame.top = placed.top;
    }
    m_placed = frame;
    m_window.setWindowState(Qt::WindowNoState);
    // Before the first show the frame is unknown: the client takes the whole rectangle, and move() places what will
    // be the frame's corner.
    const QMargins margins = frameMargins();
    setClient(m_placed, twips(margins));
    m_fitPending = margins.isNull();
    if (!m_fitPending)
        m_normalMargins = margins;
}

void FramePlacement::fitFrame()
{
    // A hidden, maximised or minimised window leaves the fit pending for a later call.
    if (!m_fitPending || !m_window.isVisible() || m_window.windowState() != Qt::WindowNoState)
        return;
    const QMargins margins = frameMargins();
    if (margins.isNull())
        return;
    // Cleared before the resizes below, so that a call they lead to returns at once instead of
    // fitting again.
    m_fitPending = false;
    m_normalMargins = margins;
    const FrameMargins inTwips = twips(margins);
    const WindowRect minimum = ClientOfFrame({0, 0, m_minimum.width, m_minimum.height}, inTwips);
    // Lowered before the client shrinks: a frame placed at its minimum size needs a client smaller
    // than the minimum set in the constructor, and Qt would refuse that size.
    m_window.setMinimumSize(m_screen.pixelSize(minimum.width, minimum.height));
    setClient(m_placed, inTwips);
}

void FramePlacement::keepMinimum()
{
    if (m_window.isMinimized())
        return;
    const FrameMargins margins = twips(frameMargins());
    WindowRect frame = FrameOfClient(twips(m_window.geometry()), margins);
    if (frame.height < m_minimum.height || frame.width < m_minimum.width) {
        // Each side is raised on its own, so a window that is only too low keeps its width.
        frame.height = std::max(frame.height, m_minimum.height);
        frame.width = std::max(frame.width, m_minimum.width);
        const WindowRect client = ClientOfFrame(frame, margins);
        m_window.resize(m_screen.pixelSize(client.width, client.height));
    }
}

WindowRect FramePlacement::normalFrame() const
{
    // For a maximised or minimised window normalGeometry() is the rectangle it returns to;
    // geometry() stands in when Qt has none. The stored margins are used because the present ones
    // may belong to another state.
    const QRect normal = m_window.normalGeometry().isValid() ? m_window.normalGeometry() : m_window.geometry();
    return FrameOfClient(twips(normal), twips(m_fitPending ? QMargins() : m_normalMargins));
}

QMargins FramePlacement::frameMargins() const
{
    const QRect frame = m_window.frameGeometry();
    const QRect client = m_window.geometry();
    // QRect::right() and bottom() are the last pixel inside, one less than left + width, but the
    // difference cancels that: a client ending at 99 in a frame ending at 103 gives 4.
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

FrameMargins FramePlacement::twips(const QMargins& margins) const
{
    return {m_screen.twipsX(margins.left()), m_screen.twipsY(margins.top()), m_screen.twipsX(margins.right()),
            m_screen.twipsY(margins.bottom())};
}

WindowRect FramePlacement::twips(const QRect& rect) const
{
    return {m_screen.twipsX(rect.left()), m_screen.twipsY(rect.top()), m_screen.twipsX(rect.width()),
            m_screen.twipsY(rect.height())};
}

int WindowStateCode(const QWidget& window)
{
    // Minimised is tested first, so a maximised window that has been minimised is reported as 1.
    return window.isMinimized() ? 1 : window.isMaximized() ? 2 : 0;
}

void SetWindowStateCode(QWidget& window, int code)
{
    window.setWindowState(code == 1 ? Qt::WindowMinimized : code == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void FramePlacement::setClient(const WindowRect& frame, const FrameMargins& margins)
{
    const WindowRect client = ClientOfFrame(frame, margins);
    // For a top-level window move() sets the frame's corner while resize() sets the client's size,
    // so the corner comes from the frame and the size from the client.
    m_window.move(m_screen.pixelPoint(frame.left, frame.top));
    m_window.resize(m_screen.pixelSize(client.width, client.height));
}

} // namespace kestro
