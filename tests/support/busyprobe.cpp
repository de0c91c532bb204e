// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/busyprobe.h"

#include "platform/gui/busycursor.h"

namespace kestro::test {

// Measures busy-pointer activity against a baseline: turnedOn() subtracts the BusyCursor total
// saved at construction or at the last reset().
BusyProbe::BusyProbe()
    : m_turnedOnBefore(BusyCursor::timesTurnedOn())
{
}

int BusyProbe::depth()
{
    return BusyCursor::depth();
}

int BusyProbe::turnedOn() const
{
    return BusyCursor::timesTurnedOn() - m_turnedOnBefore;
}

void BusyProbe::reset()
{
    m_turnedOnBefore = BusyCursor::timesTurnedOn();
}

} // namespace kestro::test
