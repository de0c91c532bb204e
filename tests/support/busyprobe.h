#pragma once

namespace kestro::test {

// Follows the busy pointer while it lives: how deep the guards nest now, the deepest they went, and how often the
// pointer was turned on. ScriptedMessageBox records the depth at which each box was shown.
class BusyProbe {
public:
    BusyProbe();
    ~BusyProbe();
    BusyProbe(const BusyProbe&) = delete;
    BusyProbe& operator=(const BusyProbe&) = delete;

    // Zero when no probe is installed.
    static int depth();
    int deepest() const;
    int turnedOn() const;
    void resetDeepest();
};

} // namespace kestro::test
