#include "app/frmmain.h"
#include "layout/catalogue.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kestro;

// The whole RedrawPreview of the main window: layout, the sheet picture's image and every drawing step, on the
// busiest sheet (sixteen labels of ten enabled full-length items, solid cutting lines, a 1 mm grid).
void BM_RedrawPreview(benchmark::State& state)
{
    QTemporaryDir root;
    SettingsStore store(root.path());
    test::ScriptedMessageBox messages;
    test::ScriptedFileDialogs files;
    test::ScriptedChoosers choosers;
    test::FixedScreen screen;
    test::MemoryPrinter printer;
    frmMain window(MainWindowServices{store, messages, files, choosers, screen, printer, QString()});
    window.Load();
    window.show();

    LabelDocument& document = window.document();
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    UpdateLabelCount(document);
    document.Options.CuttingLineType = 2;
    window.settings().MainGridLine = 1;
    window.settings().MainGridLineSpase = 1;
    for (int label = 0; label < document.LabelCount; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            document.Texts[label].setItem(
                item, QStringLiteral("ラベル%1 項目%2 Backup of the accounting data ＦＤ 3.5inh 2026/12/20")
                          .arg(label + 1)
                          .arg(item + 1));
        }
    }
    window.SetZoom(static_cast<int>(state.range(0)));
    for (auto _ : state)
        window.RedrawPreview();
    state.SetLabel(state.range(0) == 3 ? "200 %" : "100 %");
}
BENCHMARK(BM_RedrawPreview)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
