#include "busysheet.h"
#include "document/labelfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// The busiest sheet read from its file and saved again, as Open followed by Save does it.
void BM_ReadWriteLabelFile(benchmark::State& state)
{
    QTemporaryDir folder;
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
}
BENCHMARK(BM_ReadWriteLabelFile)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
