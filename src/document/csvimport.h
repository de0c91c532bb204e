// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvparser.h"
#include "document/labeldocument.h"

#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace kestro {

// Label texts from a comma-separated file: each row fills one label position, each column one item.

// Files larger than this are refused, after reading no more of them than this.
inline constexpr qint64 kMaxCsvFileBytes = 16 * 1024 * 1024;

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

// The part of a text that an item keeps: its first kItemTextLength characters.
QStringView KeptItemText(QStringView text);

// Why a kept text cannot go into an item: it holds what its source's encoding could not read (decoded as the
// replacement character), or a character the label file cannot carry.
struct ItemTextRefusal {
    enum Kind { Undecodable, Unsavable } kind;
    QString character; // the unsavable character as CharacterName names it; empty when Undecodable
};
std::optional<ItemTextRefusal> RefuseItemText(QStringView kept);

// Puts the planned texts into the document; changes nothing and returns false when the plan is refused. Marking the
// document modified is the caller's, which makes the whole import one step.
bool ApplyCsvImport(const CsvImportPlan& plan, LabelDocument& document);

} // namespace kestro
