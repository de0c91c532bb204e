// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "print/csvmerge.h"

#include <QString>
#include <QStringList>

namespace kestro {

class PrinterDevice;
class SettingsStore;
class StockCatalogue;

// The exit status of a command given in a way the program does not take, such as an option it does not know or a
// list of label positions that the sheet does not have.
inline constexpr int kUsageErrorStatus = 2;

// The exit status of a sheet put out from a damaged label file, as the window shows it after its warning: the
// message is the warning, and a script can tell that the sheet may not be what the file was meant to hold.
inline constexpr int kDamagedFileStatus = 3;

// The outcome of a command run without a window: the process's exit status and, on failure, the message for
// standard error.
struct HeadlessResult {
    int exitCode = 0;
    QString message;
    QStringList warnings; // what was left out or cut, for standard error also on success
};

// Which positions a command without a window puts out, as a list such as "1-4,7" (empty for all of them) or, for a
// print, those not yet used on the stock's last sheet (`next`), and how many copies.
struct HeadlessSelection {
    QString labels;
    int copies = 1;
    bool next = false;
};

// The commands below look the stocks up in `stocks`, the program's catalogue.

// Reads the label file and writes its sheet as a PDF to `pdfPath`. A list of positions that the sheet does not have
// fails with kUsageErrorStatus, before anything is written. The sheet starts from the built-in settings, which keep
// what a damaged file cannot give; such a file is put out with kDamagedFileStatus and the warning that names its
// first damaged line. Every message about a file names it.
HeadlessResult ExportPdfFromFile(const StockCatalogue& stocks, const QString& labelFile, const QString& pdfPath,
                                 const HeadlessSelection& selection = {});

// Reads the label file and prints its sheet on the printer, without asking. A stock without a catalogue entry,
// which prints no page, is a failure here, where nobody sees the blank result; a list of positions that the sheet
// does not have fails with kUsageErrorStatus before the printer is touched. A damaged file is printed as
// ExportPdfFromFile exports it. A job a stopped queue holds succeeds with JobWaitingText() in its message; a printing
// system that does not answer fails after kPrintTimeLimit. Every page is drawn through the printer's calibration
// from the store. A job of chosen positions (a list or `next`) that has been sent leaves what it used of the stock's
// last sheet in the store; the whole sheet goes on a new one and leaves it as it was.
HeadlessResult PrintFromFile(const StockCatalogue& stocks, const QString& labelFile, PrinterDevice& printer,
                             SettingsStore& store, const HeadlessSelection& selection = {});

// A comma-separated file merged over the sheet of a label file: its path, the position of the first sheet its first
// row goes to (1-based, or with `next` after the last one used on the stock's last sheet), its encoding and what a
// comma inside quotes becomes. With fromImages, csvPath is a folder whose disk images give a row each
// (ReadImageFolder, the first layout); those that cannot be read are told as warnings and left out.
struct HeadlessCsvMerge {
    QString csvPath;
    bool fromImages = false;
    int firstLabel = 1;
    bool next = false;
    CsvEncoding encoding = CsvEncoding::Detect;
    CommaReplacement commas = CommaReplacement::Refuse;
};

// Reads the label file and the comma-separated file and writes every sheet of the merge as one PDF. A file that does
// not read as comma-separated rows, or rows the sheets cannot take, fail with kUsageErrorStatus and the rows and
// columns at fault, before anything is written; a stop leaves no PDF, and an earlier file of that name as it was.
HeadlessResult ExportCsvMergeFromFile(const StockCatalogue& stocks, const QString& labelFile,
                                      const HeadlessCsvMerge& merge, const QString& pdfPath,
                                      const MergeProgress& progress = {});

// The same merge as one print job, under the same refusals, through the printer's calibration from the store; a
// stop sends nothing to the printer. A job that has been sent leaves what it used of its last sheet in the store.
HeadlessResult PrintCsvMergeFromFile(const StockCatalogue& stocks, const QString& labelFile,
                                     const HeadlessCsvMerge& merge, PrinterDevice& printer, SettingsStore& store,
                                     const MergeProgress& progress = {});

// A print queue asked for that the system does not have: kUsageErrorStatus, with the queues there are.
HeadlessResult UnknownPrinter(const QString& queue, const QStringList& queues);

// The alignment sheet of a stock named as LookUpStock takes it, with the position correction registered as the
// default. A name that is unknown or names several stocks fails with kUsageErrorStatus.
HeadlessResult ExportAlignmentForStock(const StockCatalogue& stocks, const QString& stock, const QString& pdfPath,
                                       const SettingsStore& store);
HeadlessResult PrintAlignmentForStock(const StockCatalogue& stocks, const QString& stock, PrinterDevice& printer,
                                      const SettingsStore& store);

} // namespace kestro
