// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/csvimport.h"

#include "document/labelfile.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

// ---- Messages ----

QString FileTooLargeText()
{
    return QCoreApplication::translate("kestro::CsvImport", "ファイルが大きすぎます. 読み込めるのは %1 MB までです.");
}
QString NoDataText()
{
    return QCoreApplication::translate("kestro::CsvImport", "ファイルに読み込むデータがありません.");
}
QString FirstLabelOutsideText()
{
    return QCoreApplication::translate("kestro::CsvImport", "開始位置 %1 はラベル用紙にありません (1 から %2 まで).");
}
QString UnstorableText()
{
    return QCoreApplication::translate("kestro::CsvImport",
                                       "%1 行目 %2 列目に、ラベルファイルに保存できない文字「%3」があります.");
}
QString RowsBeyondText()
{
    return QCoreApplication::translate("kestro::CsvImport",
                                       "%1 行目から後の %2 行は、ラベル用紙に入りきらないため読み込みません. "
                                       "すべての行は「印刷」の「CSVファイルから印刷」で、用紙を続けて印刷できます.");
}
QString ColumnsBeyondText()
{
    return QCoreApplication::translate("kestro::CsvImport",
                                       "%1 行目の %2 列目から後は読み込みません (項目は %3 まで).");
}
QString TextCutText()
{
    return QCoreApplication::translate("kestro::CsvImport", "%1 行目 %2 列目は %3 文字を超えるため、後を切り捨てます.");
}
QString UndecodableText()
{
    return QCoreApplication::translate(
        "kestro::CsvImport", "%1 行目 %2 列目に、%3 として読めない文字があります. 文字コードを確かめてください.");
}
QString LineBreakNameText()
{
    return QCoreApplication::translate("kestro::CsvImport", "改行");
}
QString CommaReplacedText()
{
    return QCoreApplication::translate("kestro::CsvImport", "%1 行目 %2 列目の「,」を「%3」に置き換えます.");
}

// Fills %1 and %2 in one pass and leaves %3 alone, so that callers can chain another arg() for
// messages with a third place.
QString Located(const QString& message, qsizetype row, int column)
{
    return message.arg(QString::number(row), QString::number(column));
}

} // namespace

QString CharacterName(QStringView character)
{
    if (character.size() == 1 && (character[0] == u'\r' || character[0] == u'\n'))
        return LineBreakNameText();
    // Half a pair cannot be displayed by itself, so its code is shown in hex: 0xD83D becomes
    // "U+D83D".
    if (character.size() == 1 && character[0].isSurrogate())
        return QStringLiteral("U+%1").arg(character[0].unicode(), 4, 16, QChar(u'0')).toUpper();
    return character.toString();
}

QStringView KeptItemText(QStringView text)
{
    return text.first(std::min<qsizetype>(text.size(), kItemTextLength));
}

std::optional<ItemTextRefusal> RefuseItemText(QStringView kept)
{
    // Tested before the label file's own limits, so that a misread byte is reported as an encoding
    // problem and not as a character that cannot be saved.
    if (kept.contains(QChar::ReplacementCharacter))
        return ItemTextRefusal{ItemTextRefusal::Undecodable, {}};
    if (const auto bad = FirstUnsavableCharacter(kept))
        return ItemTextRefusal{ItemTextRefusal::Unsavable, CharacterName(*bad)};
    return std::nullopt;
}

namespace {

// ---- Planning ----

QString EncodingName(CsvEncoding encoding)
{
    return encoding == CsvEncoding::Cp932 ? QStringLiteral("CP932") : QStringLiteral("UTF-8");
}

// Fills one placement from one row and adds what it finds to the plan. A refusal does not end the
// loop, so the user gets the problems of the whole row at once and not just the first.
void PlanRow(const CsvRow& row, CsvEncoding encoding, CommaReplacement commas, CsvPlacement& placement,
             CsvImportPlan& plan)
{
    const std::optional<QChar> commaReplacement = CommaReplacementCharacter(commas);
    // A short row leaves the remaining texts empty, and ApplyCsvImport writes those blanks over
    // what the label held.
    const int columns = int(std::min<qsizetype>(row.fields.size(), kItemsPerLabel));
    for (int column = 1; column <= columns; ++column) {
        const QString& field = row.fields[column - 1];
        QString replaced;
        // Cut first, so that a comma or an unsavable character beyond the kept length causes
        // neither a replacement warning nor a refusal.
        QStringView text = KeptItemText(field);
        if (commaReplacement && text.contains(u',')) {
            // One character is swapped for one, so the text stays within the length it was cut to.
            // `replaced` owns the characters that `text` views from here on, and so has to live as
            // long as it.
            replaced = text.toString().replace(u',', *commaReplacement);
            text = replaced;
            placement.commasReplaced.set(std::size_t(column - 1));
            plan.warnings << Located(CommaReplacedText(), placement.row, column).arg(*commaReplacement);
        }
        // Works on the text after replacement: with CommaReplacement::Refuse the commas are still
        // there and are refused here.
        if (const auto refusal = RefuseItemText(text))
            plan.refusals << (refusal->kind == ItemTextRefusal::Undecodable
                                  ? Located(UndecodableText(), placement.row, column).arg(EncodingName(encoding))
                                  : Located(UnstorableText(), placement.row, column).arg(refusal->character));
        if (field.size() > kItemTextLength)
            plan.warnings << Located(TextCutText(), placement.row, column).arg(kItemTextLength);
        // A whole field is shared rather than copied: a merge holds every row of a large file.
        placement.texts[column - 1] = text.size() == field.size() && replaced.isEmpty() ? field : text.toString();
    }
    // Names the first column left out: with ten items and a row of 12 fields, that is column 11.
    if (row.fieldCount > kItemsPerLabel)
        plan.warnings << Located(ColumnsBeyondText(), placement.row, kItemsPerLabel + 1).arg(kItemsPerLabel);
}

} // namespace

CsvReadResult ReadCsvFile(const QString& path, CsvEncoding encoding, CsvRowsKept kept)
{
    QFile file(path);
    if (QString error; !OpenRegularFile(file, error))
        return {{}, error};
    // Read in pieces rather than by the reported size, which a growing file does not keep to.
    QByteArray bytes;
    QByteArray piece(64 * 1024, '\0');
    for (;;) {
        const qint64 length = file.read(piece.data(), piece.size());
        if (length < 0)
            return {{}, file.errorString()};
        if (length == 0)
            break;
        // Checked before appending, so the buffer never grows past the limit; a file of exactly 16
        // MB, 256 full pieces, is still accepted.
        if (bytes.size() + length > kMaxCsvFileBytes)
            return {{}, FileTooLargeText().arg(kMaxCsvFileBytes / (1024 * 1024))};
        bytes.append(piece.constData(), length);
    }
    return ParseCsv(bytes, encoding, kept);
}

std::optional<QChar> CommaReplacementCharacter(CommaReplacement commas)
{
    switch (commas) {
    case CommaReplacement::Refuse:
        break;
    case CommaReplacement::FullWidth:
        return QChar(u'，');
    case CommaReplacement::Ideographic:
        return QChar(u'、');
    }
    return std::nullopt;
}

namespace {

// Rows go to consecutive positions: with firstPosition 2 the first row becomes row 1, label 2.
// `rows` must not exceed table.rows.size(), which both callers see to.
void PlanCsvRows(const CsvTable& table, qsizetype rows, int firstPosition, CommaReplacement commas, CsvImportPlan& plan)
{
    plan.placements.reserve(plan.placements.size() + std::size_t(rows));
    for (qsizetype i = 0; i < rows; ++i) {
        CsvPlacement placement{int(i) + 1, firstPosition + int(i), {}, {}};
        PlanRow(table.rows[std::size_t(i)], table.encoding, commas, placement, plan);
        plan.placements.push_back(std::move(placement));
    }
}

// Refuses a first label outside the sheet and a file without rows.
bool CanStart(const CsvTable& table, int firstLabel, int labelCount, CsvImportPlan& plan)
{
    if (firstLabel < 1 || firstLabel > labelCount) {
        plan.refusals << FirstLabelOutsideText().arg(firstLabel).arg(labelCount);
        return false;
    }
    if (table.rowCount == 0) {
        plan.refusals << NoDataText();
        return false;
    }
    return true;
}

} // namespace

CsvImportPlan PlanCsvImport(const LabelDocument& document, const CsvTable& table, int firstLabel,
                            CommaReplacement commas)
{
    CsvImportPlan plan;
    const int labelCount = std::min<int>(document.LabelCount, kLabelPositions);
    if (!CanStart(table, firstLabel, labelCount, plan))
        return plan;
    // Rows that were kept and also fit. With 24 labels, a start at 20 and 10 rows, 24 - 20 + 1 = 5
    // fit, and the warning says that 5 rows from row 6 on are left out.
    const qsizetype fitting =
        std::min({table.rowCount, qsizetype(labelCount - firstLabel + 1), qsizetype(table.rows.size())});
    PlanCsvRows(table, fitting, firstLabel - 1, commas, plan);
    if (table.rowCount > fitting)
        plan.warnings << RowsBeyondText().arg(fitting + 1).arg(table.rowCount - fitting);
    return plan;
}

CsvImportPlan PlanCsvMergeRows(const CsvTable& table, int firstLabel, int labelCount, CommaReplacement commas)
{
    CsvImportPlan plan;
    // Labels are not wrapped at the end of a sheet: with 12 labels and a start at 11, three rows
    // get labels 10, 11 and 12, the last being the first position of sheet 12 / 12 = 1, counted
    // from 0.
    if (CanStart(table, firstLabel, labelCount, plan))
        PlanCsvRows(table, qsizetype(table.rows.size()), firstLabel - 1, commas, plan);
    return plan;
}

bool ApplyCsvImport(const CsvImportPlan& plan, LabelDocument& document)
{
    if (plan.refused())
        return false;
    // The label is used as an index without a check, so the plan has to come from PlanCsvImport,
    // whose labels end with the sheet; those of a merge can run past it.
    for (const CsvPlacement& placement : plan.placements)
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[placement.label].setItem(item, placement.texts[item]);
    return true;
}

} // namespace kestro
