// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/jobprogress.h"

#include "base/product.h"
#include "platform/dialogbuttons.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

namespace kestro {

namespace {

// Runs a job in the background while a nested event loop keeps the calling window responsive. A
// timer polls the job, copies its page count into the dialog and ends the loop once the job has
// finished or timed out; the dialog's cancel signal ends it as well. A finished job's own outcome
// is returned, otherwise Cancelled or TimedOut.
constexpr int kShowAfterMs = 400;
constexpr int kPollMs = 25;

} // namespace

JobOutcome RunWithProgress(QWidget* owner, const QString& text, int pageCount, const JobWork& work,
                           std::chrono::milliseconds timeLimit)
{
    const auto job = BackgroundJob::Start(work, pageCount, timeLimit);
    QProgressDialog progress(text, CancelButtonText(), 0, pageCount, owner);
    progress.setObjectName(QStringLiteral("frmJobProgress"));
    auto* pages = new QProgressBar(&progress);
    pages->setFormat(QCoreApplication::translate("kestro::JobProgress", "%v / %m ページ"));
    progress.setBar(pages);
    // A new QProgressBar runs from 0 to 100, so the range has to be set again after the bar is
    // replaced.
    progress.setRange(0, pageCount);
    progress.setWindowTitle(kProductTitle);
    progress.setWindowModality(Qt::WindowModal);
    // Otherwise the dialog would reset and hide itself at the last page, while the job may still
    // be finishing.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(kShowAfterMs);
    progress.setValue(0);

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (job->finished() || job->control().timedOut()) {
            loop.quit();
            return;
        }
        // setValue also shows the dialog once the job has taken longer than kShowAfterMs.
        progress.setValue(job->control().pagesDone());
    });
    bool cancelled = false;
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        job->control().cancel();
        loop.quit();
    });
    poll.start();
    if (!job->finished())
        loop.exec();
    // Tested before the cancelled flag: a job that finished just as the user cancelled still
    // reports its own outcome.
    if (job->finished())
        return job->outcome();
    // Not waited for: the job sees the request at its next look and hands nothing over.
    job->control().cancel();
    return cancelled ? JobOutcome::Cancelled : JobOutcome::TimedOut;
}

JobRunner ProgressRunner(QWidget* owner, const QString& text, std::chrono::milliseconds timeLimit)
{
    // The runner holds the owner as a bare pointer, so it must not be called once that widget is
    // gone.
    return [owner, text, timeLimit](int pageCount, const JobWork& work) {
        return RunWithProgress(owner, text, pageCount, work, timeLimit);
    };
}

} // namespace kestro
