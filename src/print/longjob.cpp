// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/longjob.h"

#include <thread>

namespace kestro {

namespace {

// Runs work on a detached thread that shares its state with the watcher through atomics, without a
// lock. Start launches the work, wait() polls until it has finished or run out of time, and
// outcome() turns the flags into a result. The deadline is kept as a bare tick count so that an
// atomic can hold it, and each page done moves it on by the full limit.
std::chrono::steady_clock::rep DeadlineAfter(std::chrono::milliseconds limit)
{
    return (std::chrono::steady_clock::now() + limit).time_since_epoch().count();
}

} // namespace

JobControl::JobControl(int pageCount, std::chrono::milliseconds timeLimit)
    : m_pageCount(pageCount)
    , m_timeLimit(timeLimit)
    , m_deadline(DeadlineAfter(timeLimit))
{
}

bool JobControl::timedOut() const
{
    return std::chrono::steady_clock::now().time_since_epoch().count() >= m_deadline.load();
}

void JobControl::pageDone()
{
    m_pagesDone.fetch_add(1);
    m_deadline.store(DeadlineAfter(m_timeLimit));
}

bool JobControl::pageDoneUnlessStopped()
{
    if (stopRequested())
        return false;
    pageDone();
    return true;
}

BackgroundJob::BackgroundJob(int pageCount, std::chrono::milliseconds timeLimit)
    : m_control(pageCount, timeLimit)
{
}

std::shared_ptr<BackgroundJob> BackgroundJob::Start(JobWork work, int pageCount, std::chrono::milliseconds timeLimit)
{
    // std::make_shared cannot reach the private constructor.
    std::shared_ptr<BackgroundJob> job(new BackgroundJob(pageCount, timeLimit));
    // The thread holds the job and its work, so both outlive whoever stopped waiting for them.
    std::thread([job, work = std::move(work)]() mutable {
        const JobOutcome outcome = work(job->m_control);
        work = nullptr;
        job->m_outcome.store(outcome);
        // Stored after the outcome, so that whoever sees finished() true reads the real result and
        // not the initial Failed.
        job->m_finished.store(true);
    }).detach();
    return job;
}

JobOutcome BackgroundJob::outcome() const
{
    if (finished())
        return m_outcome.load();
    // A job still running within its limit reads as Failed, so this value is no verdict before
    // wait() has returned.
    return m_control.timedOut() ? JobOutcome::TimedOut : JobOutcome::Failed;
}

JobOutcome BackgroundJob::wait()
{
    using namespace std::chrono_literals;
    while (!finished() && !m_control.timedOut())
        std::this_thread::sleep_for(10ms);
    return outcome();
}

} // namespace kestro
