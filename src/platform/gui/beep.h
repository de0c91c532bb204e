// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestro {

// The system beep. Tests install a hook that counts the beeps instead of sounding them.
class SystemBeep {
public:
    using Hook = void (*)();

    static void sound();
    // nullptr sounds the platform's beep again.
    static void setHook(Hook hook);
};

} // namespace kestro
