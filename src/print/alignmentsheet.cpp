#include "print/alignmentsheet.h"

#include "layout/catalogue.h"
#include "layout/familygeometry.h"
#include "layout/textplacement.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

constexpr double kTickShort = 1.0 * kTwipsPerMillimetre;
constexpr double kTickFive = 1.6 * kTwipsPerMillimetre;
constexpr double kTickZero = 2.6 * kTwipsPerMillimetre;
constexpr double kVernierPitch = 0.9 * kTwipsPerMillimetre; // ten divisions over nine millimetres
constexpr double kInstructionFontSize = 8;
constexpr double kScaleFontSize = 5;

void Text(DrawingSurface& printer, double x, double y, const QString& text)
{
    printer.CurrentX = x;
    printer.CurrentY = y;
    printer.Print(text);
}

// A scale across a label's edge at `edge` (x for a vertical edge, y for a horizontal one), laid out along the other
// axis at `at`: millimetre ticks on one side of the base line, the vernier on the other; the numbers grow to the
// right and down.
void Scale(DrawingSurface& printer, bool vertical, double edge, double at)
{
    const auto line = [&](double along1, double across1, double along2, double across2) {
        if (vertical)
            printer.Line(float(edge + along1), float(at + across1), float(edge + along2), float(at + across2));
        else
            printer.Line(float(at + across1), float(edge + along1), float(at + across2), float(edge + along2));
    };
    const double reach = kAlignmentScaleReach * kTwipsPerMillimetre;
    line(-reach, 0, reach, 0);
    printer.FontSize = kScaleFontSize;
    for (int mm = -kAlignmentScaleReach; mm <= kAlignmentScaleReach; ++mm) {
        const double length = mm == 0 ? kTickZero : mm % 5 == 0 ? kTickFive : kTickShort;
        line(mm * kTwipsPerMillimetre, 0, mm * kTwipsPerMillimetre, -length);
    }
    for (int step = 0; step <= 10; ++step) {
        const double length = step % 5 == 0 ? kTickFive : kTickShort;
        const double along = (step - 5) * kVernierPitch;
        line(along, 0, along, length);
    }
    for (const int mm : {-kAlignmentScaleReach, kAlignmentScaleReach}) {
        const double along = mm * kTwipsPerMillimetre;
        if (vertical)
            Text(printer, edge + along - 60, at - kTickFive - 150,
                 QStringLiteral("%1%2").arg(mm > 0 ? "+" : "").arg(mm));
        else
            Text(printer, at - kTickFive - 260, edge + along - 60,
                 QStringLiteral("%1%2").arg(mm > 0 ? "+" : "").arg(mm));
    }
}

QStringList Instructions(const QString& stock, bool corrected)
{
    if (!corrected)
        return {
            AlignmentTitleText() + QStringLiteral(" - ") + stock,
            QCoreApplication::translate("kestro::AlignmentSheet",
                                        "このラベル用紙は位置の補正を使いません. ラベルの外形だけを印刷しています.")};
    return {
        AlignmentTitleText() + QStringLiteral(" - ") + stock,
        QCoreApplication::translate("kestro::AlignmentSheet", "1. 普通紙に印刷し, ラベル用紙を重ねて光にすかします."),
        QCoreApplication::translate(
            "kestro::AlignmentSheet",
            "2. 左上と右下のラベルの端が目盛りのどこにあるかを 0.1 mm まで読みます (右と下が +)."),
        QCoreApplication::translate("kestro::AlignmentSheet",
                                    "   小数は下の副尺の目盛りが主尺の目盛りと重なる所で読みます."),
        QCoreApplication::translate("kestro::AlignmentSheet",
                                    "3. 読んだ値を [位置の補正] の X と Y に加えて確定します. + はラベルが右か下です."),
        QCoreApplication::translate("kestro::AlignmentSheet", "   × 印は各ラベルの文字の位置の基準です.")};
}

} // namespace

LabelDocument AlignmentDocument(const QString& stock)
{
    LabelDocument document;
    const std::optional<Stock> found = FindStock(stock.trimmed());
    document.LabelStyleName = found ? found->name : QString();
    UpdateLabelCount(document);
    return document;
}

PrintOutcome PrintAlignmentSheet(DrawingSurface& printer, const LabelDocument& document)
{
    const std::optional<Stock> stock = FindStock(document.LabelStyleName);
    if (!stock)
        return PrintOutcome::NotPrinted;
    const StockGeometry& geometry = stock->geometry;
    const bool corrected = geometry.corrected;
    const double dx = corrected ? document.Options.PosCorrectX * kTwipsPerMillimetre : 0.0;
    const double dy = corrected ? document.Options.PosCorrectY * kTwipsPerMillimetre : 0.0;
    const int labels = geometry.labelCount();
    try {
        TouchPrinter(printer);
        printer.DrawWidth = 1;
        printer.DrawStyle = kDrawStyleSolid;
        printer.ForeColor = kBlack;
        printer.FontName = QStringLiteral("ＭＳ ゴシック");
        printer.FontBold = false;
        printer.FontItalic = false;
        for (int label = 1; label <= labels; ++label) {
            const TwipsRect r = LabelRect(geometry, label);
            printer.Line(float(r.left + dx), float(r.top + dy), float(r.right + dx), float(r.bottom + dy), std::nullopt,
                         LineKind::Box);
        }
        if (corrected) {
            const double arm = kAlignmentCrossArm * kTwipsPerMillimetre;
            for (int label = 1; label <= labels; ++label) {
                const TwipsPoint origin = LabelTextOrigin(geometry, label);
                const double x = origin.x + dx;
                const double y = origin.y + dy;
                printer.Line(float(x - arm), float(y), float(x + arm), float(y));
                printer.Line(float(x), float(y - arm), float(x), float(y + arm));
            }
            const TwipsRect first = LabelRect(geometry, 1);
            const TwipsRect last = LabelRect(geometry, labels);
            Scale(printer, true, first.left + dx, first.top + dy + (first.bottom - first.top) * 0.4);
            Scale(printer, false, first.top + dy, first.left + dx + (first.right - first.left) * 0.4);
            Scale(printer, true, last.right + dx, last.top + dy + (last.bottom - last.top) * 0.6);
            Scale(printer, false, last.bottom + dy, last.left + dx + (last.right - last.left) * 0.6);
        }
        // Below the labels where the sheet has room for the instructions, otherwise inside the first label.
        printer.FontSize = kInstructionFontSize;
        const QStringList lines = Instructions(stock->name, corrected);
        const double lineHeight = kInstructionFontSize * 20 * 1.3;
        double lowest = 0;
        for (int label = 1; label <= labels; ++label)
            lowest = std::max(lowest, LabelRect(geometry, label).bottom + dy);
        const TwipsRect first = LabelRect(geometry, 1);
        const bool below = lowest + (lines.size() + 2) * lineHeight <= geometry.sheet.height;
        double y = below ? lowest + lineHeight : first.top + dy + (first.bottom - first.top) * 0.55;
        for (const QString& line : lines) {
            Text(printer, first.left + dx + (below ? 0 : 300), y, line);
            y += lineHeight;
        }
        printer.NewPage();
        printer.EndDoc();
    } catch (const SurfaceError&) {
        return PrintOutcome::PrinterError;
    }
    return PrintOutcome::Printed;
}

} // namespace kestro
