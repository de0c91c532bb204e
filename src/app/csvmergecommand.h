// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QString>

#include <functional>

class QWidget;

namespace kestro {

class FileDialogService;
class MessageBoxService;
class SheetPrinter;

struct CsvMergeServices {
    QWidget* owner;
    const LabelDocument& document;
    SheetPrinter& printer;
    MessageBoxService& messages;
    FileDialogService& fileDialogs;
    QString& lastCsvFileName;                            // where the open dialog starts, and what it chose last
    std::function<void(const QString& text)> showNotice; // the passing word after a print
};

// "CSVファイルから印刷": a comma-separated file chosen and read whole, the preview of the sheets it makes of the
// document's sheet, then one print job of one page a sheet (after the question every print asks) or one PDF. Work of
// more than about a second shows its progress and can be stopped: a stopped job sends nothing to the printer and a
// stopped export writes nothing, leaving an earlier file as it was. The document is not changed.
void PrintCsvMergeCommand(const CsvMergeServices& services);

} // namespace kestro
