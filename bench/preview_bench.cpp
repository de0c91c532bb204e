// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labeldocument.h"
#include "layout/gui/paintersurface.h"
#include "layout/preview.h"
#include "platform/gui/qtplatform.h"
#include "stocks/stockcatalogue.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kestro;

// The busiest sheet: sixteen labels of ten enabled items each, every item a full line of mixed text.
LabelDocument BusySheet()
{
    // The table has five rows and the index below is (label + item) % 5, so a row added here is
    // never drawn until both that divisor and the one in the benchmark's label text assignment
    // agree.
    static const QString kLines[] = {
        QStringLiteral("ＦＤ０１　業務データ　バックアップ　2026年12月20日　Ver.2.11"),
        QStringLiteral("Backup of the accounting data, disk 1 of 3 (read only)"),
        QStringLiteral("顧客台帳・請求書控え・見積書テンプレート一式"),
        QStringLiteral("  Installer: KESTRO-V 2.11 / Velmora for Win — setup disk"),
        QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ 第３四半期 売上集計表 ABC-123 ｶﾅ混在ﾃｷｽﾄ"),
    };
    static const char* const kFonts[] = {"IPAPGothic", "IPAGothic", "IPAMincho", "IPAPMincho"};

    LabelDocument document;
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    // The loops below run up to LabelCount, so the count has to follow the style name before any
    // item is filled.
    StockCatalogue().updateLabelCount(document);
    document.Options.CuttingLineType = 2;
    for (int label = 0; label < document.LabelCount; ++label) {
        LabelItemSettings& settings = document.ItemSettings[label];
        for (int item = 0; item < kItemsPerLabel; ++item) {
            settings.ItemEnabled[item] = 1;
            // Fonts repeat every four steps and texts every five, so a text meets each font in
            // turn: the first text (sum 0, 5, 10, 15) gets fonts 0, 1, 2 and 3.
            settings.FontName[item] = QString::fromLatin1(kFonts[(label + item) % 4]);
            // Sizes run from 6 to 10 and share the index of the texts, so a given text keeps one
            // size throughout the sheet.
            settings.FontSize[item] = 6.0f + static_cast<float>((label + item) % 5);
            settings.FontStyle[item] = static_cast<std::int16_t>(item % 4);
            settings.FontColor[item] = Rgb(40 * (item % 3), 0, 30 * (label % 4));
            settings.LeftLineStartPoi[item] = 1.5f;
            settings.UpperLineStartPoi[item] = 0.5f + 3.0f * static_cast<float>(item);
            document.Texts[label].setItem(item, kLines[(label + item) % 5]);
        }
    }
    return document;
}

// Arguments: the zoom type (2 for 100 %, 3 for 200 %) and whether every redraw brings texts never drawn before, as
// after opening another file, instead of the sheet redrawn after a change elsewhere.
void BM_DrawPreviewSheet(benchmark::State& state)
{
    const int zoomType = static_cast<int>(state.range(0));
    const bool freshTexts = state.range(1) != 0;
    // Only types 2 and 3 are registered below; another type would be drawn at factor 1.0 until it
    // is given its own here.
    const double zoom = zoomType == 3 ? 2.0 : 1.0;
    LabelDocument document = BusySheet();
    PreviewView view;
    view.ZoomType = zoomType;
    view.ZoomFactor = zoom;
    view.Grid = {1, 1, kSystemButtonFace};

    // Sized and drawn in the screen's pixels, as the sheet view does.
    const QtScreenMetrics screen;
    const Stock stock = *StockCatalogue().find(document.LabelStyleName);
    const SheetSize& sheet = stock.geometry.sheet;
    // The image is made once, outside the timed loop, so its allocation is not measured and each
    // redraw paints over the one before.
    QImage image = MakePreviewImage(screen.pixelSize(sheet.width * zoom, sheet.height * zoom), screen.twipsPerPixelX());
    int generation = 0;
    for (auto _ : state) {
        if (freshTexts) {
            state.PauseTiming();
            const QString mark = QString::number(++generation).rightJustified(6, u'0');
            for (int label = 0; label < document.LabelCount; ++label) {
                // The mark takes the last 6 of an item's 60 characters, so the length stays the
                // same: the third redraw ends every text in 000003.
                for (int item = 0; item < kItemsPerLabel; ++item)
                    document.Texts[label].ItemText[item].replace(54, 6, mark);
            }
            state.ResumeTiming();
        }
        QPainter painter(&image);
        PainterSurface surface(painter, 1.0 / screen.twipsPerPixelX(), kSystemWindow);
        DrawPreviewSheet(surface, document, stock, view);
        // Painting ends inside the timed part, before the pixels are read.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::string(zoomType == 3 ? "200 %" : "100 %") + (freshTexts ? ", new texts" : ""));
}
BENCHMARK(BM_DrawPreviewSheet)
    ->ArgsProduct({{2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace
