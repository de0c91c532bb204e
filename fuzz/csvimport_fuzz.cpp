// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes through the CSV reader in every encoding and plans and applies what it reads, checking the
// bounds the reader promises and that an import never leaves an item text of another width.
#include "document/csvimport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace kestro;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckTable(const CsvTable& table)
{
    Check(table.encoding != CsvEncoding::Detect);
    Check(table.rows.size() == std::size_t(std::min<qsizetype>(table.rowCount, kLabelPositions)));
    for (const CsvRow& row : table.rows) {
        Check(row.fieldCount >= 1);
        Check(row.fields.size() == std::min(row.fieldCount, kItemsPerLabel));
        for (const QString& field : row.fields)
            Check(field.size() <= kMaxCsvFieldBytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    for (const CsvEncoding encoding : {CsvEncoding::Detect, CsvEncoding::Utf8, CsvEncoding::Cp932}) {
        const CsvReadResult read = ParseCsv(bytes, encoding);
        if (!read.ok()) {
            Check(read.table.rows.empty() && read.table.rowCount == 0);
            continue;
        }
        CheckTable(read.table);
        LabelDocument document;
        document.LabelCount = kMaxLabelCount;
        const int firstLabel = size == 0 ? 1 : 1 + data[0] % kMaxLabelCount;
        const CsvImportPlan plan = PlanCsvImport(document, read.table, firstLabel);
        Check(plan.refused() || !plan.placements.empty());
        Check(ApplyCsvImport(plan, document) == !plan.refused());
        for (const LabelTexts& label : document.Texts)
            for (const QString& text : label.ItemText)
                Check(text.size() == kItemTextLength);
    }
    return 0;
}
