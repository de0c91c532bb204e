// SPDX-License-Identifier: GPL-3.0-or-later
#include "busysheet.h"
#include "document/labelfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

const QString kMemory = QStringLiteral("/dev/shm");

// The busiest sheet saved in a folder of its own: in memory for the program's own work, or in the temporary folder,
// where the save also waits for the disk's sync.
struct SavedSheet {
    explicit SavedSheet(bool onDisk)
        : folder(onDisk ? QDir::tempPath() + QStringLiteral("/bench") : kMemory + QStringLiteral("/bench"))
        , path(folder.filePath(QStringLiteral("busy.dat")))
        , document(bench::BusySheet())
    {
    }

    bool ready(benchmark::State& state) const
    {
        if (!folder.isValid()) {
            state.SkipWithError("no folder for the file");
            return false;
        }
        if (!WriteLabelFile(path, document).saved) {
            state.SkipWithError("the label file was not written");
            return false;
        }
        return true;
    }

    QTemporaryDir folder;
    QString path;
    LabelDocument document;
};

// The file read and saved again, as Open followed by Save does it. Argument: 0 in memory, 1 on disk.
void BM_ReadWriteLabelFile(benchmark::State& state)
{
    const bool onDisk = state.range(0) != 0;
    SavedSheet sheet(onDisk);
    if (!sheet.ready(state))
        return;
    for (auto _ : state) {
        if (ReadLabelFile(sheet.path, sheet.document).outcome != LabelFileRead::Success ||
            !WriteLabelFile(sheet.path, sheet.document).saved) {
            state.SkipWithError("the label file was not read or written");
            break;
        }
    }
    state.SetLabel(onDisk ? "on disk" : "in memory");
}
BENCHMARK(BM_ReadWriteLabelFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The two halves of the above in memory, to tell where the time goes. Argument: 0 reads, 1 writes.
void BM_LabelFileHalf(benchmark::State& state)
{
    SavedSheet sheet(false);
    if (!sheet.ready(state))
        return;
    const bool write = state.range(0) != 0;
    for (auto _ : state) {
        if (write)
            benchmark::DoNotOptimize(WriteLabelFile(sheet.path, sheet.document));
        else
            benchmark::DoNotOptimize(ReadLabelFile(sheet.path, sheet.document));
    }
    state.SetLabel(write ? "write" : "read");
}
BENCHMARK(BM_LabelFileHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
