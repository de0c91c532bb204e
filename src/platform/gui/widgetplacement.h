// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

class QWidget;

namespace kestro {

// The placement rules of dialogplacement.h applied to real windows, in pixels of the screen the window is on, whose
// corner need not be (0, 0). Until a window has been shown its frame is unknown; the frame of the owner (under the
// same window manager) stands in for it, so a window placed before its first show lands where it will stay.
void CentreWindowOnScreen(QWidget& window);
void CentreWindowOverOwner(QWidget& dialog, const QWidget* owner);
// Moves a window's frame to (left, top) in pixels of its owner's screen, kept wholly on that screen.
void MoveWindowOnScreen(QWidget& window, const QWidget* owner, int left, int top);
// Where the window's frame stands, in pixels, where the platform tells it: nothing on Wayland, which never tells a
// client where its windows are, nor for a window that has never been shown, whose place no one has decided yet.
std::optional<QPoint> ReportedWindowCorner(const QWidget& window);

} // namespace kestro
