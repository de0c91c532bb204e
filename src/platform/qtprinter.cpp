#include "platform/qtprinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kestro {

QtPrinterDevice::QtPrinterDevice() = default;

QtPrinterDevice::~QtPrinterDevice()
{
    abortJob();
}

QPrinter* QtPrinterDevice::printer()
{
    if (!m_printer) {
        const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        if (chosen.isNull())
            return nullptr;
        m_printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
    }
    return m_printer.get();
}

bool QtPrinterDevice::isInstalled() const
{
    if (m_printer)
        return !QPrinterInfo::printerInfo(m_printer->printerName()).isNull();
    return !QPrinterInfo::defaultPrinter().isNull();
}

QPainter* QtPrinterDevice::beginJob(const QString& documentName)
{
    abortJob();
    if (!isInstalled())
        return nullptr;
    QPrinter* target = printer();
    if (!target)
        return nullptr;
    target->setDocName(documentName);
    target->setFullPage(false);
    if (!m_painter.begin(target))
        return nullptr;
    return &m_painter;
}

void QtPrinterDevice::abortJob()
{
    if (!m_painter.isActive())
        return;
    m_printer->abort();
    m_painter.end();
}

bool QtPrinterDevice::showSetup(QWidget* owner, const QString& title)
{
    QPrinter* target = printer();
    if (!target || m_painter.isActive())
        return false;
    // The setup form: printer, paper and orientation, without page range or copies.
    QPrintDialog dialog(target, owner);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(title);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestro
