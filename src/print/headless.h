#pragma once

#include <QString>

namespace kestro {

class PrinterDevice;
class SettingsStore;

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
};

// Which positions a command without a window puts out, as a list such as "1-4,7" (empty for all of them), and how
// many copies.
struct HeadlessSelection {
    QString labels;
    int copies = 1;
};

// Reads the label file and writes its sheet as a PDF to `pdfPath`. A list of positions that the sheet does not have
// fails with kUsageErrorStatus, before anything is written. The sheet starts from the built-in settings, which keep
// what a damaged file cannot give; such a file is put out with kDamagedFileStatus and the warning that names its
// first damaged line. Every message about a file names it.
HeadlessResult ExportPdfFromFile(const QString& labelFile, const QString& pdfPath,
                                 const HeadlessSelection& selection = {});

// Reads the label file and prints its sheet on the printer, without asking. A stock without a catalogue entry,
// which prints no page, is a failure here, where nobody sees the blank result; a list of positions that the sheet
// does not have fails with kUsageErrorStatus before the printer is touched. A damaged file is printed as
// ExportPdfFromFile exports it. A job a stopped queue holds succeeds with kJobWaitingText in its message; a printing
// system that does not answer fails after kPrintTimeLimit.
HeadlessResult PrintFromFile(const QString& labelFile, PrinterDevice& printer, const HeadlessSelection& selection = {});

// The alignment sheet of a stock named as the stock list shows it, with the position correction registered as the
// default. A stock that the catalogue does not have fails with kUsageErrorStatus.
HeadlessResult ExportAlignmentForStock(const QString& stock, const QString& pdfPath, const SettingsStore& store);
HeadlessResult PrintAlignmentForStock(const QString& stock, PrinterDevice& printer, const SettingsStore& store);

} // namespace kestro
