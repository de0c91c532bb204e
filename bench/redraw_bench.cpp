// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "busysheet.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kestro;

// The main window on a temporary store with the busiest sheet open, a 1 mm grid on and the zoom chosen.
class BusyWindow {
public:
    explicit BusyWindow(int zoomType)
    {
        window.Load();
        window.show();
        window.document() = bench::BusySheet();
        window.settings().MainGridLine = 1;
        window.settings().MainGridLineSpase = 1;
        window.SetZoom(zoomType);
        window.RedrawPreview();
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

std::string ZoomLabel(int zoomType)
{
    return zoomType == 3 ? "200 %" : "100 %";
}

// The whole RedrawPreview of the main window: layout, the sheet picture's image and every drawing step.
void BM_RedrawPreview(benchmark::State& state)
{
    const int zoomType = static_cast<int>(state.range(0));
    BusyWindow busy(zoomType);
    for (auto _ : state)
        busy.window.RedrawPreview();
    state.SetLabel(ZoomLabel(zoomType));
}
BENCHMARK(BM_RedrawPreview)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// What the text entry dialog's "確定" costs after one item was typed: a text never drawn before, then the redraw.
void BM_RedrawAfterTextEdit(benchmark::State& state)
{
    const int zoomType = static_cast<int>(state.range(0));
    BusyWindow busy(zoomType);
    LabelTexts& texts = busy.window.document().Texts[5];
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        texts.setItem(3, QStringLiteral("ラベル 6 項目 4 Backup of the accounting data ＦＤ 3.5inh %1").arg(++edits));
        state.ResumeTiming();
        busy.window.RedrawPreview();
    }
    state.SetLabel(ZoomLabel(zoomType));
}
BENCHMARK(BM_RedrawAfterTextEdit)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace
