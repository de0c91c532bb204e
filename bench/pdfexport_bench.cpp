// SPDX-License-Identifier: GPL-3.0-or-later
#include "busysheet.h"
#include "platform/gui/fontsubstitutions.h"
#include "print/gui/pdfexport.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// The whole page of the busiest sheet into a PDF in memory: lines, 160 texts, font subsets.
void BM_WritePdf(benchmark::State& state)
{
    InstallJapaneseFontSubstitutions();
    const LabelDocument document = bench::BusySheet();
    const Stock stock = *StockCatalogue().find(document.LabelStyleName);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        if (!WritePdf(document, stock.geometry, output, QStringLiteral("busy")))
            state.SkipWithError("the PDF was not written");
        bytes = output.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
