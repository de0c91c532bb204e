// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/longjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kestro {
namespace {

using namespace std::chrono_literals;

// The limit is on a job that makes no progress, not on a long one: every page done starts it again.
TEST(JobControl, theTimeLimitStartsAgainWithEveryPageDone)
{
    JobControl control(4, 300ms);
    for (int page = 0; page < 4; ++page) {
        std::this_thread::sleep_for(150ms);
        EXPECT_FALSE(control.stopRequested()) << page;
        control.pageDone();
    }
    EXPECT_EQ(control.pagesDone(), 4);
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(control.timedOut());
    EXPECT_TRUE(control.stopRequested());
    EXPECT_FALSE(control.cancelled());
}

TEST(JobControl, aCancelIsAStopRequestAndNoTimeOut)
{
    JobControl control(2, 10s);
    EXPECT_FALSE(control.stopRequested());
    EXPECT_TRUE(control.pageDoneUnlessStopped());
    control.cancel();
    EXPECT_TRUE(control.cancelled());
    EXPECT_TRUE(control.stopRequested());
    EXPECT_FALSE(control.timedOut());
    EXPECT_FALSE(control.pageDoneUnlessStopped());
    EXPECT_EQ(control.pagesDone(), 1);
}

// A job stuck in a call that does not return is given up at the time limit; when the call returns at last, the
// job sees that it was given up and hands nothing over, and its thread ends by itself.
TEST(BackgroundJob, aStuckJobIsGivenUpAtTheLimitAndHandsNothingOverWhenItReturns)
{
    std::atomic<bool> release{false};
    std::atomic<int> handedOver{0};
    const auto started = std::chrono::steady_clock::now();
    const auto job = BackgroundJob::Start(
        [&](JobControl& control) {
            while (!release.load())
                std::this_thread::sleep_for(5ms);
            if (control.stopRequested())
                return JobOutcome::Cancelled;
            handedOver.fetch_add(1);
            return JobOutcome::Done;
        },
        1, 200ms);
    EXPECT_EQ(job->wait(), JobOutcome::TimedOut);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(job->finished());

    release.store(true);
    for (int i = 0; i < 200 && !job->finished(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(job->finished());
    EXPECT_EQ(handedOver.load(), 0);
}

TEST(BackgroundJob, aJobThatEndsInTimeGivesItsOwnOutcome)
{
    for (const JobOutcome outcome : {JobOutcome::Done, JobOutcome::Failed, JobOutcome::Cancelled}) {
        const auto job = BackgroundJob::Start([outcome](JobControl&) { return outcome; }, 1, 10s);
        EXPECT_EQ(job->wait(), outcome);
        EXPECT_TRUE(job->finished());
    }
}

} // namespace
} // namespace kestro
