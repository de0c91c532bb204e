// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolprocess.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace kestro {

namespace {

constexpr int kSliceMs = 25;

} // namespace

ToolRun RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const ToolLimits& limits)
{
    ToolRun run;
    run.program = QFileInfo(program).fileName();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    bool ending = false;
    // The group is ended while its leader is not yet reaped, so that its number cannot have passed to another.
    const auto endGroup = [&] {
        if (ending)
            return;
        ending = true;
        if (const qint64 pid = process.processId(); pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        process.kill();
    };
    // Drained as it arrives, so that neither channel can grow past the limit by more than one pipe's worth.
    const auto drain = [&] {
        run.out += process.readAllStandardOutput();
        run.err += process.readAllStandardError();
        if (run.out.size() + run.err.size() > limits.outputLimit && !run.tooMuch) {
            run.tooMuch = true;
            endGroup();
        }
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, drain);
    QObject::connect(&process, &QProcess::readyReadStandardError, drain);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(std::max<qint64>(limits.deadline.remainingTime(), 1)))) {
        run.startError = process.errorString();
        return run;
    }
    while (process.state() != QProcess::NotRunning) {
        if (limits.stopRequested && limits.stopRequested()) {
            run.stopped = true;
            endGroup();
        } else if (limits.deadline.hasExpired()) {
            run.timedOut = true;
            endGroup();
        }
        if (ending) {
            process.waitForFinished(-1);
            break;
        }
        const qint64 left = limits.deadline.isForever() ? kSliceMs : limits.deadline.remainingTime();
        process.waitForFinished(int(std::clamp<qint64>(left, 1, kSliceMs)));
    }
    drain();
    run.crashed = !ending && process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    return run;
}

} // namespace kestro
