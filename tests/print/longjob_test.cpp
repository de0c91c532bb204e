// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/longjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

namespace kestro {
namespace {

using namespace std::chrono_literals;

TEST(RunPages, drawsEveryPageInOrderAndStopsAtAFailureOrARequestBetweenPages)
{
    const struct {
        const char* name;
        int failAt;   // the page whose drawing fails; -1 for none
        int cancelAt; // the page after which the watcher cancels; -1 for none
        JobOutcome outcome;
        int drawn;
    } cases[] = {
        {"all pages", -1, -1, JobOutcome::Done, 4},
        {"third page fails", 2, -1, JobOutcome::Failed, 3},
        {"cancelled after the first", -1, 0, JobOutcome::Cancelled, 1},
        {"cancelled while the last is drawn", -1, 3, JobOutcome::Cancelled, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JobControl control(4, 10s);
        std::vector<int> drawn;
        const JobOutcome outcome = RunPages(control, [&](int page) {
            drawn.push_back(page);
            if (page == c.cancelAt)
                control.cancel();
            return page != c.failAt;
        });
        EXPECT_EQ(outcome, c.outcome);
        std::vector<int> expected(size_t(c.drawn));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(control.pagesDone(), c.outcome == JobOutcome::Done ? c.drawn : c.drawn - 1);
    }
}

// The limit is on a job that makes no progress, not on a long one: every page done starts it again.
TEST(RunPages, theTimeLimitStartsAgainWithEveryPage)
{
    JobControl steady(5, 300ms);
    EXPECT_EQ(RunPages(steady,
                       [](int) {
                           std::this_thread::sleep_for(150ms);
                           return true;
                       }),
              JobOutcome::Done);

    JobControl stalled(3, 100ms);
    int drawn = 0;
    EXPECT_EQ(RunPages(stalled,
                       [&](int) {
                           ++drawn;
                           std::this_thread::sleep_for(drawn == 1 ? 10ms : 250ms);
                           return true;
                       }),
              JobOutcome::TimedOut);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(stalled.pagesDone(), 1);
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
