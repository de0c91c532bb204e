// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestro {

// What a run of an outside tool gave: its output, and why it stopped when it did not end by itself.
struct ToolRun {
    QString program; // the file name, for messages
    QByteArray out;
    QByteArray err;
    bool timedOut = false;
    bool tooMuch = false;
    bool stopped = false; // stopRequested said so
    bool crashed = false;
    int exitCode = 0;
    QString startError; // the system's reason when the tool could not be started

    bool ok() const { return startError.isEmpty() && !timedOut && !tooMuch && !stopped && !crashed && exitCode == 0; }
};

struct ToolLimits {
    QDeadlineTimer deadline;
    qsizetype outputLimit = 256 * 1024;  // both channels together
    std::function<bool()> stopRequested; // looked at every few milliseconds; may be empty
};

// Runs a program with exactly the given variables, at least one (QProcess takes an empty set for "this process's
// own"), no input, and in a process group of its own, so that at the deadline, past the output limit or on a
// stop request the whole group is killed, whatever the tool started itself.
ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const ToolLimits& limits);

} // namespace kestro
