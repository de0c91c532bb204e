#include "busysheet.h"
#include "document/labelfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// The busiest sheet read from its file and saved again, as Open followed by Save does it. Argument: 0 for a folder
// in memory (the program's own work), 1 for the temporary folder, where the save also waits for the disk's sync.
void BM_ReadWriteLabelFile(benchmark::State& state)
{
    const bool onDisk = state.range(0) != 0;
    const QString memory = QStringLiteral("/dev/shm");
    if (!onDisk && !QDir(memory).exists()) {
        state.SkipWithError("no folder in memory");
        return;
    }
    QTemporaryDir folder(onDisk ? QDir::tempPath() + QStringLiteral("/bench") : memory + QStringLiteral("/bench"));
    const QString path = folder.filePath(QStringLiteral("busy.dat"));
    LabelDocument document = bench::BusySheet();
    if (!WriteLabelFile(path, document).saved) {
        state.SkipWithError("the label file was not written");
        return;
    }
    for (auto _ : state) {
        if (ReadLabelFile(path, document).outcome != LabelFileRead::Success || !WriteLabelFile(path, document).saved) {
            state.SkipWithError("the label file was not read or written");
            break;
        }
    }
    state.SetLabel(onDisk ? "on disk" : "in memory");
}
void BM_ReadOnly(benchmark::State& state)
{
    QTemporaryDir folder(QStringLiteral("/dev/shm/bench"));
    const QString path = folder.filePath(QStringLiteral("busy.dat"));
    LabelDocument document = bench::BusySheet();
    WriteLabelFile(path, document);
    for (auto _ : state)
        ReadLabelFile(path, document);
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMicrosecond);
void BM_WriteOnly(benchmark::State& state)
{
    QTemporaryDir folder(QStringLiteral("/dev/shm/bench"));
    const QString path = folder.filePath(QStringLiteral("busy.dat"));
    LabelDocument document = bench::BusySheet();
    for (auto _ : state)
        WriteLabelFile(path, document);
}
BENCHMARK(BM_WriteOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWriteLabelFile)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace
