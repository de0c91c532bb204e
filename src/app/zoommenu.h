// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/zoom.h"

#include <array>
#include <functional>

class QAction;
class QMenu;

namespace kestro {

// The zoom sub-menus of the main window: the menu bar's (F5–F8, the chosen zoom checked) and the pop-up menu's. Their
// items call `chosen` with the zoom's index.
class ZoomMenus {
public:
    void addTo(QMenu* menu, const std::function<void(int index)>& chosen);
    // The pop-up menu's exists for the menu's shape but is never shown.
    void addHiddenTo(QMenu* popup, const std::function<void(int index)>& chosen) const;

    // One item carries a check mark and the others nothing: an exclusive group would show radio bullets, and
    // checkable items that are not checked would show empty boxes. An index out of range changes nothing.
    void check(int index);
    // The zoom whose item carries the check mark; `current` when none does.
    int checked(int current) const;

private:
    std::array<QAction*, kZoomTypeCount> m_items{};
};

} // namespace kestro
