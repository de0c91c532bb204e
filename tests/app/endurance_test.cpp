// SPDX-License-Identifier: GPL-3.0-or-later
// The program under load: the heaviest sheet redrawn through 1,000 zoom changes, and 1,000 Save and Open cycles of
// its file. The memory the process holds may not grow by more than 5 % from the 100th round to the last. The
// figures are printed; run `build/test/tests/app/endurance_test` to see them.
#include "app/frmmain.h"
#include "busysheet.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace kestro {
namespace {

constexpr int kRounds = 1000;
constexpr int kSettledRound = 100;
constexpr double kMaxGrowth = 0.05;

// The resident memory of this process, in bytes. Freed heap goes back to the system first: the allocator keeps freed
// blocks of the size of a sheet picture for reuse (its mmap threshold grows with the largest block freed), which is
// no memory the program holds.
long ResidentBytes()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

class EnduranceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer keeps freed memory aside, so the figures would mean nothing";
#endif
        if (ResidentBytes() == 0)
            GTEST_SKIP() << "no /proc/self/statm to read the memory from";
        window.Load();
        window.show();
        window.document() = bench::BusySheet();
        window.settings().MainGridLine = 1;
        window.settings().MainGridLineSpase = 1;
    }

    // Runs the rounds and checks the growth after the settling rounds.
    void expectNoGrowth(const char* what, const std::function<void(int)>& round)
    {
        long settled = 0;
        for (int i = 0; i < kRounds; ++i) {
            round(i);
            if (i + 1 == kSettledRound)
                settled = ResidentBytes();
        }
        const long last = ResidentBytes();
        const double growth = double(last - settled) / double(settled);
        std::printf("%s: %.1f MB after %d rounds, %.1f MB after %d, growth %+.2f %%\n", what, settled / 1e6,
                    kSettledRound, last / 1e6, kRounds, growth * 100);
        EXPECT_LE(growth, kMaxGrowth);
    }

    QTemporaryDir root;
    SettingsStore store{root.path()};
    StockCatalogue stocks;
    test::ScriptedMessageBox messages;
    test::ScriptedFileDialogs files;
    test::ScriptedChoosers choosers;
    test::FixedScreen screen;
    test::MemoryPrinter printer;
    frmMain window{MainWindowServices{store, stocks, messages, files, choosers, screen, printer, QString()}};
};

TEST_F(EnduranceTest, aThousandZoomChangesWithRedrawsHoldNoMoreMemory)
{
    expectNoGrowth("zoom changes", [&](int i) { window.SetZoom(i % 4); });
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(EnduranceTest, aThousandSaveAndOpenCyclesHoldNoMoreMemory)
{
    const QString path = root.filePath(QStringLiteral("busy.dat"));
    window.document().FilePath = path;
    expectNoGrowth("save and open", [&](int) {
        window.SaveDocument();
        window.OpenDocumentFile(path);
    });
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
} // namespace kestro
