#pragma once

namespace kestro {

// Shows the arrow-with-hourglass pointer for its lifetime, so no early return leaves it on. Guards nest. The
// model links no GUI, so the windowing side installs the hook that really changes the pointer; without one (in
// model tests) the guard does nothing.
class BusyCursor {
public:
    using Hook = void (*)(bool busy);

    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    static void setHook(Hook hook);
};

} // namespace kestro
