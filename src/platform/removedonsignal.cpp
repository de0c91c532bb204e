// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/removedonsignal.h"

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>
#endif

namespace kestro {

#ifdef Q_OS_UNIX
namespace {

enum SlotState : int { kFree, kFilling, kArmed };

// The handler may run at any moment on any thread: it reads only slots that are armed, with no lock and no memory
// of its own.
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
constexpr int kSlotCount = 64;
Slot g_slots[kSlotCount];

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void RemoveArmedAndEnd(int signal)
{
    const int saved = errno;
    // Files first, then the folders they were in.
    for (Slot& slot : g_slots)
        if (slot.state.load() == kArmed)
            ::unlink(slot.path);
    for (Slot& slot : g_slots)
        if (slot.state.load() == kArmed)
            ::rmdir(slot.path);
    errno = saved;
    // The handler was reset on entry: once it returns, the signal pending again ends the process as it would have.
    ::raise(signal);
}

void InstallHandlers()
{
    for (const int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveArmedAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : kSignals)
            sigaddset(&handler.sa_mask, other);
        handler.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &handler, nullptr);
    }
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const QByteArray& path)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.size() >= PATH_MAX)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(g_slots[i].path, path.constData(), size_t(path.size()) + 1);
            g_slots[i].state.store(kArmed);
            m_slot = i;
            return;
        }
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (m_slot >= 0)
        g_slots[m_slot].state.store(kFree);
}
#else
RemovedOnSignal::RemovedOnSignal(const QByteArray&) {}
RemovedOnSignal::~RemovedOnSignal() = default;
#endif

} // namespace kestro
