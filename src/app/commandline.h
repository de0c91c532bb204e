// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/headless.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kestro {

class StockCatalogue;

// What the program does once its command line is read.
enum class CommandLineAction {
    OpenWindow,      // the main window, with `file` opened in it when one is named
    ExportPdf,       // `file` as a PDF at `pdfPath`, with no window
    Print,           // `file` on the default printer, with no window and no question
    ExportAlignment, // the alignment sheet of `stock` as a PDF at `pdfPath`
    PrintAlignment,  // the alignment sheet of `stock` on the default printer
    ImportStocks,    // the sheets of the template file `file` added to the user's stocks
};

// What the program was asked to do on its command line.
struct CommandLineRequest {
    // Set when the program ends at once with this status: after the help or the version text, or after an error.
    std::optional<int> exitStatus;
    // The label file to open or put out; empty for none. Paths are absolute.
    QString file;
    CommandLineAction action = CommandLineAction::OpenWindow;
    QString pdfPath;
    QString stock; // as the user named it: LookUpStock takes it
    HeadlessSelection selection;
    // Set for --csv: the sheets of a merge of the file's rows over FILE's sheet instead of the one sheet.
    std::optional<HeadlessCsvMerge> merge;
    // The print queue for --print and --print-alignment; empty for the default one.
    QString printer;
};

// The program's name in the usage line and in its messages, whatever path it was started by.
inline const QString kProgramName = QStringLiteral("kestro-v");

// The arguments as texts, or nothing when one of them is not UTF-8 (such as a file name in the code page of an old
// disk): no file could be read or written by the name given, so the argument is refused on `err`, with its bytes.
std::optional<QStringList> DecodeArguments(int argc, const char* const argv[], QTextStream& err);

// Reads the arguments (the program's name first). --help, --version and --list-stocks are answered on `out`; an
// unknown option, a surplus or missing argument, an option given twice, or an option that does not fit the others is
// reported on `err` and ends the program with kUsageErrorStatus. What the user typed is echoed with its control
// characters escaped. --list-stocks lists the stocks of `stocks` after reading the user's stocks file into it.
CommandLineRequest ReadCommandLine(const QStringList& arguments, StockCatalogue& stocks, QTextStream& out,
                                   QTextStream& err);

} // namespace kestro
