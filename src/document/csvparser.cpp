// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/csvparser.h"

#include "base/cp932.h"

#include <QCoreApplication>

#include <algorithm>

namespace kestro {

namespace {

// ---- Messages ----

QString UnclosedQuoteText()
{
    return QCoreApplication::translate("kestro::CsvImport", "%1 行目 %2 列目の「\"」が閉じられていません.");
}
QString TextAfterQuoteText()
{
    return QCoreApplication::translate("kestro::CsvImport",
                                       "%1 行目 %2 列目の閉じた「\"」の後に、「,」でも改行でもない文字があります.");
}

QString Located(const QString& message, qsizetype row, int column)
{
    return message.arg(QString::number(row), QString::number(column));
}

// ---- Parsing ----

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

CsvEncoding DetectEncoding(QByteArrayView bytes)
{
    // The mark decides even if later bytes are not valid UTF-8. Pure ASCII counts as UTF-8 too.
    return bytes.startsWith(kUtf8Bom) || bytes.isValidUtf8() ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
}

// The structure bytes (comma, quote, CR, LF) are ASCII, which neither encoding uses inside a multi-byte character,
// so the rows are split on the bytes and only the fields that are kept are decoded.
class CsvParser {
public:
    // Just a view is stored, so the bytes have to outlive the parser.
    CsvParser(QByteArrayView bytes, CsvEncoding encoding, CsvRowsKept kept)
        : m_bytes(bytes)
        , m_encoding(encoding)
        , m_kept(kept)
    {
    }

    QString parse(CsvTable& table)
    {
        // A line end after the last row leaves nothing to read and so adds no row, while a blank
        // line in between counts as a row with one empty field.
        while (m_position < m_bytes.size()) {
            ++table.rowCount;
            // Rows past the limit are still parsed, to count them and to find quote errors in
            // them.
            const bool keep = m_kept == CsvRowsKept::All || table.rows.size() < std::size_t(kLabelPositions);
            CsvRow row;
            if (!parseRow(table.rowCount, keep, row))
                return m_error;
            if (keep)
                table.rows.push_back(std::move(row));
        }
        return {};
    }

private:
    bool atLineEnd() const
    {
        // Needs a byte at m_position. A CR without an LF behind it is ordinary field content.
        const char c = m_bytes[m_position];
        return c == '\n' || (c == '\r' && m_position + 1 < m_bytes.size() && m_bytes[m_position + 1] == '\n');
    }

    // The end of the data is tested first because the other tests read the byte at m_position.
    bool atFieldEnd() const { return m_position == m_bytes.size() || m_bytes[m_position] == ',' || atLineEnd(); }

    // On success m_position is left at the start of the next row or at the end of the data. A file
    // ending in "a," gives two fields, the second one empty.
    bool parseRow(qsizetype rowNumber, bool keep, CsvRow& row)
    {
        for (int column = 1;; ++column) {
            const bool keepField = keep && column <= kItemsPerLabel;
            QByteArray quoted;
            QByteArrayView field;
            if (m_position < m_bytes.size() && m_bytes[m_position] == '"') {
                if (!parseQuoted(keepField, quoted)) {
                    m_error = Located(UnclosedQuoteText(), rowNumber, column);
                    return false;
                }
                if (!atFieldEnd()) {
                    m_error = Located(TextAfterQuoteText(), rowNumber, column);
                    return false;
                }
                // This is a view of `quoted`, which therefore has to be declared outside this
                // branch.
                field = quoted;
            } else {
                const qsizetype start = m_position;
                while (!atFieldEnd())
                    ++m_position;
                field = m_bytes.sliced(start, m_position - start);
            }
            if (keepField)
                row.fields.append(decode(field.first(std::min(field.size(), kMaxCsvFieldBytes))));
            row.fieldCount = column;
            if (m_position == m_bytes.size())
                return true;
            if (m_bytes[m_position] != ',') {
                // The field ended here at neither a comma nor the end of the data, so a CR is
                // known to have its LF behind it.
                m_position += m_bytes[m_position] == '\r' ? 2 : 1;
                return true;
            }
            ++m_position;
        }
    }

    // Reads a field from its opening quote on; false when the quote is never closed.
    bool parseQuoted(bool keep, QByteArray& content)
    {
        ++m_position;
        for (;;) {
            const qsizetype quote = m_bytes.indexOf('"', m_position);
            if (quote < 0)
                return false;
            // content never exceeds kMaxCsvFieldBytes, so the room left is never negative; once it
            // is 0, the search for the closing quote simply goes on.
            if (keep)
                content.append(
                    m_bytes.sliced(m_position, std::min(quote - m_position, kMaxCsvFieldBytes - content.size())));
            m_position = quote + 1;
            // Two quotes in a row stand for one quote character: for "a""b" the loop appends a,
            // then a quote, then b, and returns at the last quote.
            if (m_position == m_bytes.size() || m_bytes[m_position] != '"')
                return true;
            if (keep && content.size() < kMaxCsvFieldBytes)
                content.append('"');
            ++m_position;
        }
    }

    QString decode(QByteArrayView field) const
    {
        return m_encoding == CsvEncoding::Utf8 ? QString::fromUtf8(field) : cp932::Decode(field);
    }

    QByteArrayView m_bytes;
    CsvEncoding m_encoding;
    CsvRowsKept m_kept;
    qsizetype m_position = 0;
    QString m_error;
};

} // namespace

CsvReadResult ParseCsv(QByteArrayView bytes, CsvEncoding encoding, CsvRowsKept kept)
{
    CsvReadResult result;
    result.table.encoding = encoding == CsvEncoding::Detect ? DetectEncoding(bytes) : encoding;
    // Skipped under UTF-8 only: a file read as CP932 on request keeps these bytes as part of its
    // first field.
    if (result.table.encoding == CsvEncoding::Utf8 && bytes.startsWith(kUtf8Bom))
        bytes = bytes.sliced(kUtf8Bom.size());
    result.error = CsvParser(bytes, result.table.encoding, kept).parse(result.table);
    // Rows read before the error are dropped; the encoding stays available to the caller.
    if (!result.ok())
        result.table = CsvTable{{}, 0, result.table.encoding, {}};
    return result;
}

} // namespace kestro
