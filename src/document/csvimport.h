// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace kestro {

// Label texts from a comma-separated file: each row fills one label position, each column one item.

enum class CsvEncoding { Detect, Utf8, Cp932 };

// Files larger than this are refused, after reading no more of them than this.
inline constexpr qint64 kMaxCsvFileBytes = 16 * 1024 * 1024;

// Of a field, only this many bytes are decoded: more than any item text takes in either encoding (three bytes at
// most per character), so all that is lost is a tail that would be cut anyway.
inline constexpr qsizetype kMaxCsvFieldBytes = 1024;
static_assert(kMaxCsvFieldBytes / 3 > kItemTextLength);

struct CsvRow {
    QStringList fields; // the first kItemsPerLabel fields, each from at most its first kMaxCsvFieldBytes bytes
    int fieldCount = 0; // all fields of the row, kept or not
};

// How many rows a read keeps: an import takes no more than a sheet, so that a large file costs little memory; a merge
// takes them all.
enum class CsvRowsKept { OneSheet, All };

// A file as read. The rows beyond those kept are only counted.
struct CsvTable {
    std::vector<CsvRow> rows;                 // the first kLabelPositions rows, or all of them
    qsizetype rowCount = 0;                   // all rows of the file
    CsvEncoding encoding = CsvEncoding::Utf8; // the one the texts were decoded with, never Detect
    QStringList leftOut; // "NAME: why" for what its source could not make a row of, told first among a merge's warnings
};

struct CsvReadResult {
    CsvTable table;
    QString error; // what to show when the file could not be read; empty on success

    bool ok() const { return error.isEmpty(); }
};

// Reads comma-separated rows: fields in double quotes may hold commas, line breaks and doubled quotes; rows end with
// CR LF or LF, the last one with or without. A quote inside an unquoted field is taken as it stands. Detect picks
// UTF-8 for a file with a UTF-8 byte order mark or one that is valid UTF-8 as a whole, else CP932; a UTF-8 byte order
// mark is skipped. Fails with a message naming row and column for a quoted field that is never closed or is followed
// by anything but a comma or a line end.
CsvReadResult ParseCsv(QByteArrayView bytes, CsvEncoding encoding, CsvRowsKept kept = CsvRowsKept::OneSheet);

// ParseCsv on a file's content; fails with the system's description when the file cannot be read, and with a message
// of its own when it is larger than kMaxCsvFileBytes.
CsvReadResult ReadCsvFile(const QString& path, CsvEncoding encoding, CsvRowsKept kept = CsvRowsKept::OneSheet);

// What a comma inside a quoted field, which a label file cannot hold, becomes: the import is refused, or the comma is
// replaced by a full-width comma or an ideographic comma.
enum class CommaReplacement { Refuse, FullWidth, Ideographic };

// The character that takes the comma's place; nothing for Refuse.
std::optional<QChar> CommaReplacementCharacter(CommaReplacement commas);

// What one row will put into one label position: all ten items, those without a column blank, texts cut to 60.
struct CsvPlacement {
    int row = 0;   // 1-based row of the file
    int label = 0; // 0-based label position
    std::array<QString, kItemsPerLabel> texts;
    std::bitset<kItemsPerLabel> commasReplaced; // the items whose commas were replaced
};

struct CsvImportPlan {
    std::vector<CsvPlacement> placements;
    QStringList refusals; // any one of them stops the import
    QStringList warnings; // what will be left out or cut

    bool refused() const { return !refusals.isEmpty(); }
};

// Plans the rows of the table into the document's label positions from firstLabel (1-based, in the sheet's order),
// without changing anything: rows beyond the label count, columns beyond the tenth and texts beyond 60 characters
// are left out with a warning, and commas replaced as `commas` says with a warning each; a character the label file
// cannot hold (a comma that is not replaced or a line break in a quoted field among them) or the encoding could not
// read, an empty file and a first label outside the sheet refuse the import.
CsvImportPlan PlanCsvImport(const LabelDocument& document, const CsvTable& table, int firstLabel,
                            CommaReplacement commas = CommaReplacement::Refuse);

// Every row of the table by the same rules, from position firstLabel (1-based) of a sheet of `labelCount` labels on,
// over as many sheets as the rows need: a placement's label counts on from sheet to sheet (label / labelCount is its
// sheet). Nothing is left out for want of room.
CsvImportPlan PlanCsvMergeRows(const CsvTable& table, int firstLabel, int labelCount, CommaReplacement commas);

// A refused character as messages name it: "改行" for a line break, U+XXXX for half a surrogate pair, else itself.
QString CharacterName(QStringView character);

// Puts the planned texts into the document; changes nothing and returns false when the plan is refused. Marking the
// document modified is the caller's, which makes the whole import one step.
bool ApplyCsvImport(const CsvImportPlan& plan, LabelDocument& document);

} // namespace kestro
