// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kestro {

namespace {
int g_depth = 0;
int g_turnedOn = 0;
} // namespace

BusyCursor::BusyCursor()
{
    // Only the outermost guard touches Qt's stack of override cursors, so one set is matched by
    // one restore. Three nested guards raise g_turnedOn by one and g_depth to three.
    if (g_depth++ == 0) {
        ++g_turnedOn;
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    }
}

BusyCursor::~BusyCursor()
{
    if (--g_depth == 0)
        QGuiApplication::restoreOverrideCursor();
}

int BusyCursor::depth()
{
    return g_depth;
}

int BusyCursor::timesTurnedOn()
{
    return g_turnedOn;
}

} // namespace kestro
