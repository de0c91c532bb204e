#include "platform/qtprinter.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <utility>

namespace kestro {

namespace {

// The key under which Qt's CUPS engine takes extra job options, name and value alternating.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

QtPrinterDevice::QtPrinterDevice(QString queue)
    : m_queue(std::move(queue))
{
}

QStringList QtPrinterDevice::QueueNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QPrinterInfo QtPrinterDevice::chosenQueue() const
{
    return m_queue.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(m_queue);
}

QtPrinterDevice::~QtPrinterDevice()
{
    abortJob();
}

QPrinter* QtPrinterDevice::printer()
{
    if (!m_printer) {
        const QPrinterInfo chosen = chosenQueue();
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
    return !chosenQueue().isNull();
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
    if (m_printer->abort()) {
        m_painter.end();
        return;
    }
    // Qt's CUPS engine cannot abort and spools the page when the painter ends; a copy count of 0 makes the
    // scheduler refuse the job instead. The printer keeps its options for the next job.
    QPrintEngine* engine = m_printer->printEngine();
    const QVariant options = engine->property(kCupsOptionsKey);
    engine->setProperty(kCupsOptionsKey, options.toStringList() << QStringLiteral("copies") << QStringLiteral("0"));
    m_painter.end();
    engine->setProperty(kCupsOptionsKey, options);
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
    // It sets the printer up rather than print, so its button confirms.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestro
