// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace kestro {

enum class JobOutcome {
    Done,
    Failed,
    Cancelled, // stopped on request: nothing of it was handed over
    TimedOut,  // no progress within the time limit: told as a failure, and nothing more of it is handed over
};

// What a long job and whoever watches it share across threads: its progress in pages, a request to stop and a time
// limit that starts again with every page done.
class JobControl {
public:
    JobControl(int pageCount, std::chrono::milliseconds timeLimit);

    int pageCount() const { return m_pageCount; }
    int pagesDone() const { return m_pagesDone.load(); }
    void cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }
    bool timedOut() const;

    // The job's side: whether to stop now (cancelled or out of time), and one more page done.
    bool stopRequested() const { return cancelled() || timedOut(); }
    void pageDone();
    // Between pages: one more page done and true, or false, with nothing counted, when the job is to stop.
    bool pageDoneUnlessStopped();

private:
    const int m_pageCount;
    const std::chrono::milliseconds m_timeLimit;
    std::atomic<int> m_pagesDone{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::chrono::steady_clock::rep> m_deadline; // the current limit, in the steady clock's ticks
};

// A job's work on its thread: reports pages done to the control, looks at stopRequested() between steps and in
// every wait, and returns Cancelled when it stopped on request.
using JobWork = std::function<JobOutcome(JobControl&)>;

// Runs a job's work off the window's thread and returns once it ended, was cancelled or ran out of time; the window
// supplies one with a progress dialog.
using JobRunner = std::function<JobOutcome(int pageCount, const JobWork& work)>;

// A job running on a thread of its own. Nobody waits for the thread beyond the time limit: a job stuck in a call
// that does not return (a print server that stopped answering) is told to stop, its result counts as TimedOut, and
// the thread ends by itself once the call returns, holding what its work captured until then.
class BackgroundJob {
public:
    static std::shared_ptr<BackgroundJob> Start(JobWork work, int pageCount, std::chrono::milliseconds timeLimit);

    JobControl& control() { return m_control; }
    bool finished() const { return m_finished.load(); }
    // The outcome once finished; TimedOut while the job is out of time and still running.
    JobOutcome outcome() const;
    // Waits until the job has finished or is out of time (or cancelled), then gives outcome().
    JobOutcome wait();

private:
    BackgroundJob(int pageCount, std::chrono::milliseconds timeLimit);

    JobControl m_control;
    std::atomic<bool> m_finished{false};
    std::atomic<JobOutcome> m_outcome{JobOutcome::Failed};
};

} // namespace kestro
