#include "support/busyprobe.h"

#include "platform/busycursor.h"

#include <algorithm>

namespace kestro::test {

namespace {
int g_depth = 0;
int g_deepest = 0;
int g_turnedOn = 0;
} // namespace

BusyProbe::BusyProbe()
{
    g_depth = g_deepest = g_turnedOn = 0;
    BusyCursor::setHook([](bool busy) {
        g_depth += busy ? 1 : -1;
        g_deepest = std::max(g_deepest, g_depth);
        g_turnedOn += busy ? 1 : 0;
    });
}

BusyProbe::~BusyProbe()
{
    BusyCursor::setHook(nullptr);
    g_depth = 0;
}

int BusyProbe::depth()
{
    return g_depth;
}

int BusyProbe::deepest() const
{
    return g_deepest;
}

int BusyProbe::turnedOn() const
{
    return g_turnedOn;
}

void BusyProbe::resetDeepest()
{
    g_deepest = g_depth;
}

} // namespace kestro::test
