#include "platform/qtprinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace kestro {

namespace {

// The key under which Qt's CUPS engine takes extra job options, name and value alternating.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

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
    // The program prints its copies as pages of one job; a count or range left on the printer would multiply them.
    target->setCopyCount(1);
    target->setPrintRange(QPrinter::AllPages);
    // Several pages to a sheet, which the setup's properties offer, would shrink the sheet off its labels.
    QPrintEngine* engine = target->printEngine();
    QStringList options = engine->property(kCupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String("number-up") || options[i] == QLatin1String("number-up-layout"))
            options.remove(i, 2);
        else
            i += 2;
    }
    engine->setProperty(kCupsOptionsKey, options);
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
    // The setup form: printer, paper and orientation (under its properties), without page range or copies, so
    // the button that unfolds those options is left out.
    QPrintDialog dialog(target, owner);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(title);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    const QString unfoldOptions = QCoreApplication::translate("QPrintDialog", "&Options >>");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == unfoldOptions)
            button->hide();
    }
    // It sets the printer up rather than print, so its button confirms.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestro
