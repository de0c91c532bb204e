// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/longjob.h"

#include <QString>

#include <chrono>

class QWidget;

namespace kestro {

// Runs the work off the window's thread behind a progress dialog over the owner, which keeps repainting meanwhile:
// the dialog shows the pages done, its "ｷｬﾝｾﾙ" stops the job (Cancelled at once, whatever the job is waiting for)
// and a job without progress for `timeLimit` is given up (TimedOut). Quick jobs end before the dialog shows.
JobOutcome RunWithProgress(QWidget* owner, const QString& text, int pageCount, const JobWork& work,
                           std::chrono::milliseconds timeLimit);

// RunWithProgress as a runner for the print commands.
JobRunner ProgressRunner(QWidget* owner, const QString& text, std::chrono::milliseconds timeLimit);

} // namespace kestro
