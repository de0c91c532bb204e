// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/userstock.h"

#include "document/labelfile.h"
#include "platform/filemessage.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Checks sheets the user has defined and turns them into stocks for the catalogue, going from
// hundredths of a millimetre to twips. CheckUserStock stops at the first fault and returns the
// form field together with a message ready to show. StockOf and InstallUserStocks check nothing
// themselves, so a definition has to pass CheckUserStock before it reaches them. The check and the
// conversion both take the paper from PaperSizeOf, so they agree on its size.
double Twips(int hundredths)
{
    return TwipsFromHundredthMillimetres(hundredths);
}

// The two-argument arg() fills both places in one pass, so a \"%1\" or \"%2\" inside the label or
// the text is left as it is.
StockFault Fault(StockField field, const QString& label, const QString& text)
{
    return {field, QCoreApplication::translate("kestro::UserStock", "「%1」: %2").arg(label, text)};
}

std::optional<StockFault> CheckName(const QString& name, const std::vector<QString>& takenNames)
{
    const QString field = QCoreApplication::translate("kestro::UserStock", "名前");
    // Tested before the blanks at either end, so a name of blanks alone is reported as missing.
    if (name.trimmed().isEmpty())
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "名前を入力してください."));
    if (name != name.trimmed())
        return Fault(
            StockField::Name, field,
            QCoreApplication::translate("kestro::UserStock",
                                        "名前の前後に空白は使えません. ラベルファイルには空白を除いて保存されます."));
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A name of
    // exactly the maximum length passes.
    if (name.size() > kMaxUserStockNameLength)
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "名前は %1 文字までにしてください.")
                         .arg(kMaxUserStockNameLength));
    // A control character would be lost on the way through the stocks file, and a label file could no longer name it.
    if (const auto control = std::ranges::find_if(name, [](QChar c) { return c.category() == QChar::Other_Control; });
        control != name.end())
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "名前に制御文字 (%1) は使えません.")
                         .arg(EscapedControls(QString(*control))));
    // The character goes into the message as it stands, which is why control characters are sorted
    // out above, where they are shown escaped.
    if (const std::optional<QString> character = FirstUnsavableCharacter(name))
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "「%1」はラベルファイルに保存できない文字です.")
                         .arg(*character));
    if (FindLabelStyle(name))
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "この名前は組み込みのラベル用紙の名前です."));
    // The comparison is exact, so names that differ only in case count as different. When an
    // existing stock is edited, its own name must not be in takenNames, or it would be refused as
    // its own duplicate.
    if (std::ranges::find(takenNames, name) != takenNames.end())
        return Fault(StockField::Name, field,
                     QCoreApplication::translate("kestro::UserStock", "この名前のユーザー定義の用紙がすでにあります."));
    return std::nullopt;
}

} // namespace

// For a named paper the definition's paperWidth and paperHeight are ignored and may hold anything;
// only Custom leaves the switch and reads them.
PaperSize PaperSizeOf(const UserStockDefinition& definition)
{
    switch (definition.paper) {
    case PaperKind::A4:
        return {21000, 29700};
    case PaperKind::B5:
        // This is the JIS B5 size, 182 × 257 mm, not the smaller ISO one.
        return {18200, 25700};
    case PaperKind::Letter:
        return {21590, 27940};
    case PaperKind::Custom:
        break;
    }
    return {definition.paperWidth, definition.paperHeight};
}

// The order matters: sizes and counts are known to be positive before the pitch and edge tests use
// them, so columns - 1 and rows - 1 cannot be negative there.
std::optional<StockFault> CheckUserStock(const UserStockDefinition& d, const std::vector<QString>& takenNames)
{
    if (auto fault = CheckName(d.name, takenNames))
        return fault;
    const PaperSize paper = PaperSizeOf(d);
    const QString paperRange =
        QCoreApplication::translate("kestro::UserStock", "10 mm から 500 mm までにしてください.");
    // The named papers lie between 18200 and 29700 on every side, so only a Custom paper can fail
    // these two range tests.
    if (paper.width < kMinPaperSide || paper.width > kMaxPaperSide)
        return Fault(StockField::PaperWidth, QCoreApplication::translate("kestro::UserStock", "用紙の幅"), paperRange);
    if (paper.height < kMinPaperSide || paper.height > kMaxPaperSide)
        return Fault(StockField::PaperHeight, QCoreApplication::translate("kestro::UserStock", "用紙の高さ"),
                     paperRange);
    const QString positive = QCoreApplication::translate("kestro::UserStock", "0 より大きくしてください.");
    if (d.labelWidth <= 0)
        return Fault(StockField::LabelWidth, QCoreApplication::translate("kestro::UserStock", "ラベルの幅"), positive);
    if (d.labelHeight <= 0)
        return Fault(StockField::LabelHeight, QCoreApplication::translate("kestro::UserStock", "ラベルの高さ"),
                     positive);
    // Doubling in 64 bits avoids both overflow and the rounding of a halved odd side. A 7000 ×
    // 7200 label accepts a radius of 3500, while 3501 gives 7002 and is refused.
    if (d.cornerRadius < 0 || 2 * qint64(d.cornerRadius) > std::min(d.labelWidth, d.labelHeight))
        return Fault(StockField::CornerRadius, QCoreApplication::translate("kestro::UserStock", "角の半径"),
                     QCoreApplication::translate("kestro::UserStock", "0 からラベルの短い辺の半分までにしてください."));
    if (d.columns < 1)
        return Fault(StockField::Columns, QCoreApplication::translate("kestro::UserStock", "列数"),
                     QCoreApplication::translate("kestro::UserStock", "1 以上にしてください."));
    if (d.rows < 1)
        return Fault(StockField::Rows, QCoreApplication::translate("kestro::UserStock", "行数"),
                     QCoreApplication::translate("kestro::UserStock", "1 以上にしてください."));
    // Multiplied in 64 bits because two large counts could overflow an int and slip under the
    // limit. The fault is put on the rows even when the columns are the larger number.
    if (qint64(d.columns) * d.rows > kMaxUserStockLabels)
        return Fault(
            StockField::Rows, QCoreApplication::translate("kestro::UserStock", "行数"),
            QCoreApplication::translate("kestro::UserStock",
                                        "ラベルは 1 枚に %1 枚までです (列数 × 行数). ラベルファイルが持てる数です.")
                .arg(kMaxUserStockLabels));
    // The pitch matters only from the second column on, so a single column accepts any dx. A pitch
    // equal to the label width is allowed: the labels then touch without overlapping.
    if (d.columns > 1 && d.dx < d.labelWidth)
        return Fault(
            StockField::Dx, QCoreApplication::translate("kestro::UserStock", "横の間隔"),
            QCoreApplication::translate("kestro::UserStock", "ラベルが重なります. ラベルの幅以上にしてください."));
    if (d.rows > 1 && d.dy < d.labelHeight)
        return Fault(
            StockField::Dy, QCoreApplication::translate("kestro::UserStock", "縦の間隔"),
            QCoreApplication::translate("kestro::UserStock", "ラベルが重なります. ラベルの高さ以上にしてください."));
    const QString offPaper = QCoreApplication::translate("kestro::UserStock", "ラベルが用紙からはみ出します.");
    if (d.x0 < 0)
        return Fault(StockField::X0, QCoreApplication::translate("kestro::UserStock", "左端からの位置"), offPaper);
    if (d.y0 < 0)
        return Fault(StockField::Y0, QCoreApplication::translate("kestro::UserStock", "上端からの位置"), offPaper);
    // This is the right edge of the last column. The default sheet gives 3500 + 1 × 7000 + 7000 =
    // 17500, within A4's 21000; an edge exactly on the paper's edge passes. With several columns
    // the fault is put on the pitch, with one on the start position, since dx then plays no part.
    if (d.x0 + qint64(d.columns - 1) * d.dx + d.labelWidth > paper.width)
        return Fault(d.columns > 1 ? StockField::Dx : StockField::X0,
                     d.columns > 1 ? QCoreApplication::translate("kestro::UserStock", "横の間隔")
                                   : QCoreApplication::translate("kestro::UserStock", "左端からの位置"),
                     offPaper + QCoreApplication::translate("kestro::UserStock", " 右端の列が用紙の幅を越えています."));
    // The same test downwards: the defaults give 4050 + 2 × 7200 + 7200 = 25650, within 29700.
    if (d.y0 + qint64(d.rows - 1) * d.dy + d.labelHeight > paper.height)
        return Fault(d.rows > 1 ? StockField::Dy : StockField::Y0,
                     d.rows > 1 ? QCoreApplication::translate("kestro::UserStock", "縦の間隔")
                                : QCoreApplication::translate("kestro::UserStock", "上端からの位置"),
                     offPaper +
                         QCoreApplication::translate("kestro::UserStock", " 下端の行が用紙の高さを越えています."));
    return std::nullopt;
}

Stock StockOf(const UserStockDefinition& d)
{
    const PaperSize paper = PaperSizeOf(d);
    // Only the paper is rounded to whole twips, A4 becoming 11906 × 16838; the other lengths keep
    // their fractions, so no rounding error builds up from label to label. With one column or row
    // the pitch becomes 0, whatever dx or dy still holds.
    StockGeometry geometry{{int(std::lround(Twips(paper.width))), int(std::lround(Twips(paper.height)))},
                           d.columns,
                           d.rows,
                           Twips(d.x0),
                           Twips(d.y0),
                           d.columns > 1 ? Twips(d.dx) : 0.0,
                           d.rows > 1 ? Twips(d.dy) : 0.0,
                           Twips(d.labelWidth),
                           Twips(d.labelHeight),
                           Twips(d.cornerRadius)};
    geometry.ruledLines = d.ruledLines;
    geometry.cuttingLines = d.cuttingLines;
    geometry.corrected = !d.ruledLines && !d.cuttingLines;
    return {d.name, geometry, std::nullopt, std::nullopt};
}

// An empty list is handed on as an empty list of user stocks.
void InstallUserStocks(StockCatalogue& catalogue, const std::vector<UserStockDefinition>& definitions)
{
    std::vector<Stock> stocks;
    stocks.reserve(definitions.size());
    for (const UserStockDefinition& definition : definitions)
        stocks.push_back(StockOf(definition));
    catalogue.setUserStocks(std::move(stocks));
}

} // namespace kestro
