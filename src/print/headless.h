#pragma once

#include <QString>

namespace kestro {

class PrinterDevice;

// The outcome of a command run without a window: the process's exit status and, on failure, the message for
// standard error.
struct HeadlessResult {
    int exitCode = 0;
    QString message;
};

// Reads the label file and writes its sheet as a PDF to `pdfPath`.
HeadlessResult ExportPdfFromFile(const QString& labelFile, const QString& pdfPath);

// Reads the label file and prints its sheet on the printer, without asking. A stock without a catalogue entry,
// which prints no page, is a failure here, where nobody sees the blank result.
HeadlessResult PrintFromFile(const QString& labelFile, PrinterDevice& printer);

} // namespace kestro
