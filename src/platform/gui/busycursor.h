// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// Shows the arrow-with-hourglass pointer for its lifetime, so no early return leaves it on. Guards nest; only the
// user-interface side opens them, never while a question is on the screen.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // How many guards are open now, and how often the pointer has turned busy since the program began.
    static int depth();
    static int timesTurnedOn();
};

} // namespace kestro
