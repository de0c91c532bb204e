// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace kestro {

// A file or an empty folder made for a moment (a save's temporary file, a print job's spool) that must not outlive
// the process: while the guard lives, SIGTERM, SIGINT or SIGHUP first remove it and then end the process as they
// would have. A signal the process ignores (as under nohup) stays ignored. Nothing can be done for SIGKILL; what
// such a run leaves is for its maker to clean up.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const QByteArray& path);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    int m_slot = -1;
};

} // namespace kestro
