// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QString>

#include <functional>

class QWidget;

namespace kestro {

class FileDialogService;
class MessageBoxService;
class SettingsStore;
class SheetPrinter;
class StockCatalogue;

struct CsvMergeServices {
    QWidget* owner;
    const LabelDocument& document;
    SheetPrinter& printer;
    MessageBoxService& messages;
    FileDialogService& fileDialogs;
    QString& lastCsvFileName; // where the open dialog starts, and what it chose last
    SettingsStore& store;     // the positions used on the stock's last sheet
    const StockCatalogue& stocks;
    std::function<void(const QString& text)> showNotice; // the passing word after a print
};

// "CSVファイルから印刷": a comma-separated file chosen and read whole, the preview of the sheets it makes of the
// document's sheet from after the positions used on the stock's last sheet, then one print job of one page a sheet
// (after the question every print asks), which leaves what it used of its last sheet in the store, or one PDF. Work of
// more than about a second shows its progress and can be stopped: a stopped job sends nothing to the printer and a
// stopped export writes nothing, leaving an earlier file as it was, and the preview stays open for another try. The
// document is not changed.
void PrintCsvMergeCommand(const CsvMergeServices& services);

// "フォルダのイメージから印刷": a folder chosen (starting from `lastFolder`, which keeps the one chosen), its disk
// images read one label each off the window's thread behind a progress dialog that stops the read, then the same
// preview and jobs as the merge of a comma-separated file, the images that could not be read listed among what is
// not printed.
void PrintImageFolderMergeCommand(const CsvMergeServices& services, QString& lastFolder);

} // namespace kestro
