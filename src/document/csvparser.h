// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace kestro {

// Comma-separated rows as the label texts take them: the fields an item can hold, decoded.

enum class CsvEncoding { Detect, Utf8, Cp932 };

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

} // namespace kestro
