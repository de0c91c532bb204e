#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kestro {

// What the program was asked to do on its command line.
struct CommandLineRequest {
    // Set when the program ends at once with this status: after the help or the version text, or after an error.
    std::optional<int> exitStatus;
    // The label file to open once the window has started, as Open would after its dialog; empty for none.
    QString file;
};

// Reads the arguments (the program's name first). --help and --version are answered on `out`; an unknown option
// or a surplus argument is reported on `err` and ends the program with status 2.
CommandLineRequest ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kestro
