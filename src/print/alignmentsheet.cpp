// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/alignmentsheet.h"

#include "base/units.h"
#include "stocks/catalogue.h"
#include "stocks/familygeometry.h"
#include "stocks/textplacement.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kestro {

namespace {

constexpr double kMm = kTwipsPerMillimetre;
constexpr double kTickHalf = 0.9 * kMm;
constexpr double kTickOne = 1.5 * kMm;
constexpr double kTickFive = 2.2 * kMm;
constexpr double kTickZero = 3.4 * kMm;     // longer than a cross, which it must not pass for
constexpr double kVernierPitch = 0.9 * kMm; // ten divisions over nine millimetres
constexpr int kVernierHalf = 5;             // divisions either side of the zero
constexpr double kNumberGap = 0.3 * kMm;
constexpr double kPageMargin = 4 * kMm;
// How far a label's scales and their numbers reach out of it; the instructions keep this far away.
constexpr double kScaleOverhang = kAlignmentScaleReach * kMm + 4 * kMm;
constexpr double kInstructionSizes[] = {8, 7, kAlignmentNumberSize};
constexpr double kLineSpacing = 1.35; // line pitch in font sizes
const QString kFontName = QStringLiteral("ＭＳ ゴシック");

struct Rect {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

Rect Moved(const TwipsRect& r, double dx, double dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The font is fixed-pitch: a half-width character (ASCII, half-width kana) takes half an em, any other a whole one.
double TextWidth(const QString& text, double points)
{
    double ems = 0;
    for (const QChar c : text)
        ems += (c.unicode() < 0x7F || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 0.5 : 1.0;
    return ems * points * kTwipsPerPoint;
}

// The height of a line's character cell, with room for the font's ascent and descent.
double CellHeight(double points)
{
    return points * kTwipsPerPoint * 1.15;
}

void Text(DrawingSurface& printer, double x, double y, const QString& text)
{
    printer.CurrentX = x;
    printer.CurrentY = y;
    printer.Print(text);
}

// A number centred on a point.
void Centred(DrawingSurface& printer, double x, double y, const QString& text)
{
    Text(printer, x - TextWidth(text, printer.FontSize) / 2, y - CellHeight(printer.FontSize) / 2, text);
}

// The lines of a paragraph broken to a width; a line breaks at a blank a few characters back, so as not to split a
// number from its unit, otherwise anywhere, as Japanese text may.
QStringList Wrapped(const QString& paragraph, double width, double points)
{
    QStringList lines;
    QString line;
    for (const QChar c : paragraph) {
        if (!line.isEmpty() && TextWidth(line + c, points) > width) {
            const qsizetype blank = line.lastIndexOf(u' ');
            if (blank > 0 && line.size() - blank <= 8 && c != u' ') {
                lines.append(line.left(blank));
                line = line.mid(blank + 1);
            } else {
                lines.append(line);
                line.clear();
            }
            if (c == u' ')
                continue;
        }
        line += c;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString Signed(double value, int decimals)
{
    const QString digits = QString::number(std::abs(value), 'f', decimals);
    return value > 0 ? u'+' + digits : value < 0 ? u'-' + digits : digits;
}

// A scale across a label's edge: the edge at `edge` on the measured axis (x for a left or right edge), the scale
// laid at `at` on the other axis. Millimetre ticks every half millimetre on one side of the base line with a signed
// number every kAlignmentNumberStep millimetres beyond them, the vernier's ten divisions over nine millimetres on
// the other side, its zero and ends numbered; `before` and `after` are how far it reaches towards smaller and larger
// values, in whole half millimetres. No number stands on a label's outline, which it would hide: on the edge
// measured, and where labels lie close together, on their neighbours'.
void Scale(DrawingSurface& printer, const std::vector<Rect>& outlines, bool measuresX, double edge, double at,
           double before, double after)
{
    const auto line = [&](double along1, double across1, double along2, double across2) {
        if (measuresX)
            printer.Line(float(edge + along1), float(at + across1), float(edge + along2), float(at + across2));
        else
            printer.Line(float(at + across1), float(edge + along1), float(at + across2), float(edge + along2));
    };
    line(-before, 0, after, 0);
    for (int half = int(std::lround(-before / (kMm / 2))); half * kMm / 2 <= after + 1; ++half) {
        const double length = half == 0 ? kTickZero : half % 10 == 0 ? kTickFive : half % 2 == 0 ? kTickOne : kTickHalf;
        line(half * kMm / 2, 0, half * kMm / 2, -length);
    }
    for (int step = -kVernierHalf; step <= kVernierHalf; ++step) {
        const double along = step * kVernierPitch;
        if (along < -before - 1 || along > after + 1)
            continue;
        const double length = step == 0 ? kTickZero : std::abs(step) == kVernierHalf ? kTickFive : kTickOne;
        line(along, 0, along, length);
    }
    printer.FontSize = kAlignmentNumberSize;
    const double cell = CellHeight(kAlignmentNumberSize);
    // A number centred on a point of the scale, (along, across) or (across, along) on the page.
    const auto number = [&](double x, double y, const QString& text) {
        const double half = TextWidth(text, kAlignmentNumberSize) / 2;
        const Rect box{x - half, y - cell / 2, x + half, y + cell / 2};
        for (const Rect& r : outlines) {
            const bool meets = box.left < r.right && box.right > r.left && box.top < r.bottom && box.bottom > r.top;
            const bool inside =
                box.left >= r.left && box.right <= r.right && box.top >= r.top && box.bottom <= r.bottom;
            if (meets && !inside)
                return;
        }
        Centred(printer, x, y, text);
    };
    const double widest = TextWidth(QStringLiteral("+10"), kAlignmentNumberSize);
    for (int mm = -kAlignmentScaleReach; mm <= kAlignmentScaleReach; mm += kAlignmentNumberStep) {
        if (mm == 0 || mm * kMm < -before - 1 || mm * kMm > after + 1)
            continue;
        const QString text = Signed(mm, 0);
        // Two rows (columns beside an upright scale), so that neighbours stand twice a step apart.
        const bool second = (std::abs(mm) / kAlignmentNumberStep) % 2 == 0;
        if (measuresX) {
            const double row = kTickZero + kNumberGap + cell / 2 + (second ? cell : 0);
            number(edge + mm * kMm, at - row, text);
        } else {
            const double column = kTickZero + kNumberGap + widest / 2 + (second ? widest + kNumberGap : 0);
            number(at - column, edge + mm * kMm, text);
        }
    }
    const double digit = TextWidth(QStringLiteral("0"), kAlignmentNumberSize);
    const double beyond = kTickZero + kNumberGap;
    for (const int step : {-kVernierHalf, kVernierHalf}) {
        const double along = step * kVernierPitch;
        if (along < -before - 1 || along > after + 1)
            continue;
        if (measuresX)
            number(edge + along, at + beyond + cell / 2, QString::number(kVernierHalf));
        else
            number(at + beyond + digit / 2, edge + along, QString::number(kVernierHalf));
    }
    // The vernier's zero, beside the edge rather than on it.
    if (measuresX)
        number(edge + kNumberGap + digit / 2, at + beyond + cell / 2, QStringLiteral("0"));
    else
        number(at + beyond + digit / 2, edge + kNumberGap + cell / 2, QStringLiteral("0"));
}

// How far a scale may reach out of its label towards a page edge `room` twips away: whole half millimetres, short
// of the page edge by its outermost number, and nothing when that leaves less than a millimetre.
double Reach(double room)
{
    const double free = room - 1.6 * kMm;
    const double reach = std::min(double(kAlignmentScaleReach), std::floor(free / (kMm / 2)) / 2) * kMm;
    return reach < kMm ? 0 : reach;
}

// A scale's edge and how far the scale reaches towards smaller and larger values.
struct Measured {
    double edge, before, after;
};

// The label edge a scale measures: `outer` when the page, from `low` to `high` on that axis, leaves the whole reach
// on both sides of it, else `inner`, the label's other edge, towards the middle of the page; where neither has room,
// `outer` with the scale cut short.
Measured MeasuredEdge(double outer, double inner, double low, double high)
{
    const double full = kAlignmentScaleReach * kMm;
    for (const double edge : {outer, inner}) {
        if (Reach(edge - low) >= full && Reach(high - edge) >= full)
            return {edge, full, full};
    }
    return {outer, Reach(outer - low), Reach(high - outer)};
}

QStringList Paragraphs(const QString& stock, bool corrected, const LabelDocument& document,
                       const AlignmentDetails& details, double spanX, double spanY)
{
    const PrinterCalibration& c = details.calibration;
    QStringList paragraphs{
        QCoreApplication::translate("kestro::AlignmentSheet", "%1：%2").arg(AlignmentTitleText(), stock.simplified()),
        details.printer.isEmpty()
            ? QCoreApplication::translate("kestro::AlignmentSheet", "出力：PDF ファイル (プリンタの調整なし)")
            : QCoreApplication::translate("kestro::AlignmentSheet", "プリンタ：%1").arg(details.printer),
        corrected ? QCoreApplication::translate("kestro::AlignmentSheet", "位置の補正：X %1 mm, Y %2 mm")
                        .arg(Signed(document.Options.PosCorrectX, 0), Signed(document.Options.PosCorrectY, 0))
                  : QCoreApplication::translate("kestro::AlignmentSheet", "位置の補正：この用紙には使いません"),
    };
    if (!details.printer.isEmpty())
        paragraphs.append(QCoreApplication::translate("kestro::AlignmentSheet",
                                                      "プリンタの調整：ずれ X %1 mm, Y %2 mm / 倍率 X %3 %, Y %4 %")
                              .arg(Signed(c.offsetX / 10.0, 1), Signed(c.offsetY / 10.0, 1),
                                   QString::number(c.scaleX / 10.0, 'f', 1), QString::number(c.scaleY / 10.0, 'f', 1)));
    if (details.page) {
        const PrintedPage& page = *details.page;
        const auto mm = [](double twips) { return QString::number(PaperMillimetresFromTwips(twips), 'f', 2); };
        paragraphs.append(
            QCoreApplication::translate("kestro::AlignmentSheet",
                                        "印刷できない余白 (点線の外)：左 %1 mm, 上 %2 mm, 右 %3 mm, 下 %4 mm")
                .arg(mm(page.printable.left), mm(page.printable.top), mm(page.paperWidth - page.printable.right),
                     mm(page.paperHeight - page.printable.bottom)));
    }
    paragraphs
        << QCoreApplication::translate("kestro::AlignmentSheet", "1. 普通紙に印刷し, ラベル用紙を重ねて光にすかします.")
        << QCoreApplication::translate(
               "kestro::AlignmentSheet",
               "2. 左上と右下のラベルで, 目盛りの 0 の長い線が指すラベルの端が目盛りのどこにあるかを読みます. "
               "目盛りは 0.5 mm ごと, 数字は mm で, 右と下が +, 左と上が - です. 0.1 mm の桁は, 副尺の線が主尺の線と"
               "そろう所が副尺の 0 から何本目かで読みます.");
    if (corrected)
        paragraphs << QCoreApplication::translate(
            "kestro::AlignmentSheet",
            "3. この用紙だけのずれは, 読んだ値を mm 単位に丸めて [その他]→[位置の補正] に加えます (この用紙の"
            "ラベルファイルごとに保存されます). どの用紙でも同じずれは, 0.1 mm 単位で [印刷]→[プリンタの調整] の"
            "「ずれ」に加えます (このプリンタで印刷するすべての用紙に効きます).");
    else
        paragraphs << QCoreApplication::translate(
            "kestro::AlignmentSheet",
            "3. この用紙に位置の補正は効きません. 読んだ値を 0.1 mm 単位で [印刷]→[プリンタの調整] の「ずれ」に"
            "加えます (このプリンタで印刷するすべての用紙に効きます).");
    paragraphs << QCoreApplication::translate(
                      "kestro::AlignmentSheet",
                      "4. (右下の値 - 左上の値) ÷ 距離 × 100 を「倍率」の % に加えます. 距離は二つの目盛りの 0 の"
                      "線の間で, 横 %1 mm, 縦 %2 mm です.")
                      .arg(QString::number(spanX / kMm, 'f', 1), QString::number(spanY / kMm, 'f', 1))
               << QCoreApplication::translate("kestro::AlignmentSheet",
                                              "赤い十字と丸は, 各ラベルの文字の基準の位置です.");
    return paragraphs;
}

struct Block {
    QStringList lines;
    double points;
    double left, top;
};

double BlockHeight(qsizetype lines, double points)
{
    return double(lines) * points * kTwipsPerPoint * kLineSpacing;
}

std::optional<Block> Fit(const QStringList& paragraphs, const Rect& region)
{
    for (const double points : kInstructionSizes) {
        if (region.width() < 20 * points * kTwipsPerPoint)
            continue;
        QStringList lines;
        for (const QString& paragraph : paragraphs)
            lines += Wrapped(paragraph, region.width(), points);
        if (BlockHeight(lines.size(), points) <= region.height())
            return Block{lines, points, region.left, region.top};
    }
    return std::nullopt;
}

// The regions of the page clear of the labels and their scales: below, above, right and left of them all, and
// between the columns; the first that takes the instructions.
std::optional<Block> PlaceOnSheet(const QStringList& paragraphs, const std::vector<Rect>& labels, double width,
                                  double height)
{
    Rect all{width, height, 0, 0};
    for (const Rect& r : labels)
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    const Rect page{kPageMargin, kPageMargin, width - kPageMargin, height - kPageMargin};
    std::vector<Rect> regions{
        {page.left, all.bottom + kScaleOverhang, page.right, page.bottom},
        {page.left, page.top, page.right, all.top - kScaleOverhang},
        {all.right + kScaleOverhang, page.top, page.right, page.bottom},
        {page.left, page.top, all.left - kScaleOverhang, page.bottom},
    };
    for (const Rect& left : labels) {
        double next = width;
        for (const Rect& right : labels) {
            if (right.left >= left.right && right.top < left.bottom && right.bottom > left.top)
                next = std::min(next, right.left);
        }
        if (next < width)
            regions.push_back({left.right + kScaleOverhang, std::max(page.top, left.top), next - kScaleOverhang,
                               std::min(page.bottom, left.bottom)});
    }
    for (const Rect& region : regions) {
        if (region.width() <= 0 || region.height() <= 0)
            continue;
        if (std::optional<Block> block = Fit(paragraphs, region))
            return block;
    }
    return std::nullopt;
}

void Cross(DrawingSurface& printer, double x, double y)
{
    const double arm = kAlignmentCrossArm * kMm;
    const double ring = kAlignmentRingRadius * kMm;
    printer.ForeColor = kAlignmentCrossColour;
    printer.Line(float(x - arm), float(y), float(x + arm), float(y));
    printer.Line(float(x), float(y - arm), float(x), float(y + arm));
    for (int quarter = 0; quarter < 4; ++quarter)
        printer.Circle(float(x), float(y), float(ring), float(1.57 * quarter), float(1.57 * (quarter + 1)));
    printer.ForeColor = kBlack;
}

} // namespace

LabelDocument AlignmentDocument(const Stock& stock)
{
    LabelDocument document;
    document.LabelStyleName = stock.name;
    document.LabelCount = std::int16_t(stock.geometry.labelCount());
    return document;
}

PrintOutcome PrintAlignmentSheet(DrawingSurface& printer, const LabelDocument& document, const Stock& stock,
                                 const AlignmentDetails& details)
{
    const StockGeometry& geometry = stock.geometry;
    const bool corrected = geometry.corrected;
    const double dx = corrected ? document.Options.PosCorrectX * kMm : 0.0;
    const double dy = corrected ? document.Options.PosCorrectY * kMm : 0.0;
    const int labels = geometry.labelCount();
    const double sheetWidth = geometry.sheet.width;
    const double sheetHeight = geometry.sheet.height;
    std::vector<Rect> outlines;
    for (int label = 1; label <= labels; ++label)
        outlines.push_back(Moved(LabelRect(geometry, label), dx, dy));
    const Rect first = outlines.front();
    const Rect last = outlines.back();
    // The page's extent from the printable area's corner, where the job's coordinates start; scales and instructions
    // keep within it.
    const double pageWidth = details.page ? details.page->printable.right - details.page->printable.left : sheetWidth;
    const double pageHeight = details.page ? details.page->printable.bottom - details.page->printable.top : sheetHeight;
    const Measured firstX = MeasuredEdge(first.left, first.right, 0, pageWidth);
    const Measured firstY = MeasuredEdge(first.top, first.bottom, 0, pageHeight);
    const Measured lastX = MeasuredEdge(last.right, last.left, 0, pageWidth);
    const Measured lastY = MeasuredEdge(last.bottom, last.top, 0, pageHeight);
    const QStringList paragraphs = Paragraphs(stock.name, corrected, document, details,
                                              std::abs(lastX.edge - firstX.edge), std::abs(lastY.edge - firstY.edge));
    const std::optional<Block> onSheet = PlaceOnSheet(paragraphs, outlines, pageWidth, pageHeight);
    try {
        TouchPrinter(printer);
        printer.DrawWidth = 1;
        printer.DrawStyle = kDrawStyleSolid;
        printer.ForeColor = kBlack;
        printer.FontName = kFontName;
        printer.FontBold = false;
        printer.FontItalic = false;
        for (const Rect& r : outlines)
            printer.Line(float(r.left), float(r.top), float(r.right), float(r.bottom), std::nullopt, LineKind::Box);
        for (int label = 1; label <= labels; ++label) {
            const TwipsPoint origin = LabelTextOrigin(geometry, label);
            Cross(printer, origin.x + dx, origin.y + dy);
        }
        if (details.page) {
            printer.DrawStyle = kDrawStyleDot;
            printer.Line(0, 0, float(pageWidth), float(pageHeight), std::nullopt, LineKind::Box);
            printer.DrawStyle = kDrawStyleSolid;
        }
        Scale(printer, outlines, true, firstX.edge, first.top + first.height() * 0.4, firstX.before, firstX.after);
        Scale(printer, outlines, false, firstY.edge, first.left + first.width() * 0.4, firstY.before, firstY.after);
        Scale(printer, outlines, true, lastX.edge, last.top + last.height() * 0.6, lastX.before, lastX.after);
        Scale(printer, outlines, false, lastY.edge, last.left + last.width() * 0.6, lastY.before, lastY.after);

        Block block = onSheet.value_or(Block{});
        if (!onSheet) {
            printer.NewPage();
            const Rect page{kPageMargin, kPageMargin, pageWidth - kPageMargin, pageHeight - kPageMargin};
            block = Fit(paragraphs, page).value_or(Block{paragraphs, kInstructionSizes[0], page.left, page.top});
        }
        printer.FontSize = block.points;
        double y = block.top;
        for (const QString& line : block.lines) {
            Text(printer, block.left, y, line);
            y += block.points * kTwipsPerPoint * kLineSpacing;
        }
        printer.NewPage();
        printer.EndDoc();
    } catch (const SurfaceError&) {
        return PrintOutcome::PrinterError;
    }
    return PrintOutcome::Printed;
}

} // namespace kestro
