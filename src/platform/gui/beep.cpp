// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/beep.h"

#include <QApplication>

namespace kestro {

namespace {
// While this is set it replaces the platform's beep entirely; null, the initial state, sounds it.
SystemBeep::Hook g_hook = nullptr;
}

void SystemBeep::sound()
{
    if (g_hook)
        g_hook();
    else
        QApplication::beep();
}

void SystemBeep::setHook(Hook hook)
{
    g_hook = hook;
}

} // namespace kestro
