// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/beep.h"

namespace kestro::test {

// Counts the system beeps instead of sounding them, from its construction to its end.
class BeepCounter {
public:
    BeepCounter()
    {
        s_count = 0;
        SystemBeep::setHook([] { ++s_count; });
    }
    ~BeepCounter() { SystemBeep::setHook(nullptr); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count() const { return s_count; }
    void reset() { s_count = 0; }

private:
    static inline int s_count = 0;
};

} // namespace kestro::test
