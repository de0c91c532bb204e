/*
 * Calls the installed hook with true on construction and false on destruction; nested guards are
 * not counted here.
 */
#include "platform/busycursor.h"

namespace kestro {

namespace {
BusyCursor::Hook g_hook = nullptr;
}

BusyCursor::BusyCursor()
{
    if (g_hook)
        g_hook(true);
}

BusyCursor::~BusyCursor()
{
    if (g_hook)
        g_hook(false);
}

void BusyCursor::setHook(Hook hook)
{
    g_hook = hook;
}

} // namespace kestro
