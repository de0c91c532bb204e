// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro::test {

// Follows the busy pointer from its creation: how deep the guards nest now and how often the pointer turned busy.
// ScriptedMessageBox records the depth at which each box was shown.
class BusyProbe {
public:
    BusyProbe();

    static int depth();
    int turnedOn() const;
    void reset();

private:
    int m_turnedOnBefore = 0;
};

} // namespace kestro::test
