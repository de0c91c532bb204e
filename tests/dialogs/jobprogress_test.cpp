// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/jobprogress.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kestro {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The owner stands for the main window: a timer of its thread counts how often that thread got to run.
class JobProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.show();
        QObject::connect(&tick, &QTimer::timeout, [this] { ++ticks; });
        tick.start(20);
    }

    QProgressDialog* progress() { return owner.findChild<QProgressDialog*>(QStringLiteral("frmJobProgress")); }

    // Work that sits in a call that does not return until released, as a print server that stopped answering
    // holds its caller, then hands its result over unless it was told to stop.
    JobWork stuckWork()
    {
        return [this](JobControl& control) {
            while (!release.load())
                std::this_thread::sleep_for(5ms);
            if (control.stopRequested())
                return JobOutcome::Cancelled;
            handedOver.fetch_add(1);
            return JobOutcome::Done;
        };
    }

    void releaseAndWait()
    {
        release.store(true);
        std::this_thread::sleep_for(100ms);
    }

    QWidget owner;
    QTimer tick;
    int ticks = 0;
    bool shownEarly = true;
    std::atomic<bool> release{false};
    std::atomic<int> handedOver{0};
};

TEST_F(JobProgressTest, aLongJobShowsItsPagesWhileTheWindowKeepsRunning)
{
    int shownValue = -1;
    int shownMaximum = -1;
    QTimer::singleShot(900, [&] {
        ASSERT_NE(progress(), nullptr);
        EXPECT_TRUE(progress()->isVisible());
        EXPECT_EQ(progress()->labelText(), QStringLiteral("印刷しています..."));
        shownValue = progress()->value();
        auto* bar = progress()->findChild<QProgressBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), QStringLiteral("%1 / 4 ページ").arg(shownValue));
        shownMaximum = progress()->maximum();
    });
    const JobOutcome outcome = RunWithProgress(
        &owner, QStringLiteral("印刷しています..."), 4,
        [](JobControl& control) {
            for (int page = 0; page < control.pageCount(); ++page) {
                std::this_thread::sleep_for(300ms);
                control.pageDone();
            }
            return JobOutcome::Done;
        },
        10s);
    EXPECT_EQ(outcome, JobOutcome::Done);
    EXPECT_EQ(shownMaximum, 4);
    EXPECT_GE(shownValue, 2);
    EXPECT_LE(shownValue, 3);
    // 1.2 s of work at a tick every 20 ms: a window's thread held by the job would count none or one; a loaded
    // machine still counts far more than this.
    EXPECT_GT(ticks, 10);
}

TEST_F(JobProgressTest, aQuickJobEndsBeforeTheDialogShows)
{
    QTimer::singleShot(150, &owner, [this] { shownEarly = progress() && progress()->isVisible(); });
    EXPECT_EQ(RunWithProgress(
                  &owner, QStringLiteral("x"), 1,
                  [](JobControl&) {
                      std::this_thread::sleep_for(250ms);
                      return JobOutcome::Failed;
                  },
                  10s),
              JobOutcome::Failed);
    EXPECT_FALSE(shownEarly);
}

// Cancel answers at once even while the job sits in a call; the job, when the call returns, hands nothing over.
TEST_F(JobProgressTest, cancelEndsTheWaitAtOnceAndTheJobHandsNothingOver)
{
    Clock::time_point clicked;
    QTimer::singleShot(800, [&] {
        ASSERT_NE(progress(), nullptr);
        auto* cancel = progress()->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        clicked = Clock::now();
        cancel->click();
    });
    EXPECT_EQ(RunWithProgress(&owner, QStringLiteral("x"), 1, stuckWork(), 10s), JobOutcome::Cancelled);
    EXPECT_LT(Clock::now() - clicked, 500ms);
    releaseAndWait();
    EXPECT_EQ(handedOver.load(), 0);
}

TEST_F(JobProgressTest, aJobWithoutProgressIsGivenUpAtTheTimeLimit)
{
    const auto started = Clock::now();
    EXPECT_EQ(RunWithProgress(&owner, QStringLiteral("x"), 1, stuckWork(), 700ms), JobOutcome::TimedOut);
    const auto waited = Clock::now() - started;
    EXPECT_GE(waited, 700ms);
    EXPECT_LT(waited, 3s);
    EXPECT_GT(ticks, 5);
    releaseAndWait();
    EXPECT_EQ(handedOver.load(), 0);
}

} // namespace
} // namespace kestro
