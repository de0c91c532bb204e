#pragma once

#include "platform/printer.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace kestro {

// The default printer through QPrinter, built at first use. Qt would silently turn a printer without a system
// printer behind it into a PDF writer, so the printer counts as installed only while the system names it.
class QtPrinterDevice : public PrinterDevice {
public:
    QtPrinterDevice();
    ~QtPrinterDevice() override;

    bool isInstalled() const override;
    QString printerName() const override;
    QPainter* beginJob(const QString& documentName) override;
    void abortJob() override;
    bool showSetup(QWidget* owner, const QString& title) override;

private:
    QPrinter* printer();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

} // namespace kestro
