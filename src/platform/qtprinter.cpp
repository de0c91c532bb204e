// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtprinter.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPageLayout>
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

QString QtPrinterDevice::printerName() const
{
    return m_printer ? m_printer->printerName() : chosenQueue().printerName();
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
    // The page starts at the corner of the printable area: the margins are the device's own minimum for the paper
    // now chosen (from its description), never Qt's default ones, which would move the whole page.
    target->setFullPage(false);
    QPageLayout layout = target->pageLayout();
    layout.setUnits(QPageLayout::Point);
    target->setPageMargins(layout.minimumMargins(), QPageLayout::Point);
    // The program prints its copies as pages of one job, one page to a sheet: a count, range, page set or several
    // pages to a sheet left on the printer by its setup would multiply, drop or shrink them.
    target->setCopyCount(1);
    QPrintEngine* engine = target->printEngine();
    QStringList options = engine->property(kCupsOptionsKey).toStringList();
    static const QStringList kNotForLabels = {QStringLiteral("number-up"), QStringLiteral("number-up-layout"),
                                              QStringLiteral("page-ranges"), QStringLiteral("page-set")};
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (kNotForLabels.contains(options[i]))
            options.remove(i, 2);
        else
            i += 2;
    }
    engine->setProperty(kCupsOptionsKey, options);
    // A name without ".pdf" keeps Qt's printer engine, with the queue's paper and margins, writing its PDF there
    // instead of handing it to the queue.
    m_spool = std::make_unique<SpoolFolder>(QStringLiteral("job.prn"));
    if (!m_spool->isValid()) {
        m_spool.reset();
        return nullptr;
    }
    m_jobFile = m_spool->filePath();
    target->setOutputFileName(m_jobFile);
    if (!m_painter.begin(target)) {
        dropJobFile();
        return nullptr;
    }
    return &m_painter;
}

void QtPrinterDevice::dropJobFile()
{
    if (m_jobFile.isEmpty())
        return;
    m_printer->setOutputFileName(QString());
    QFile::remove(m_jobFile);
    m_jobFile.clear();
    m_spool.reset();
}

SpoolOutcome QtPrinterDevice::spoolJob(const std::function<bool()>& keepWaiting)
{
    if (m_jobFile.isEmpty() || m_painter.isActive())
        return SpoolOutcome::Refused;
    // What Qt's own hand-over would have asked for, then the options of the printer setup.
    CupsOptions options{{"media", m_printer->pageLayout().pageSize().key().toUtf8()}};
    if (m_printer->copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(m_printer->copyCount()));
        if (m_printer->collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool portrait = m_printer->pageLayout().orientation() == QPageLayout::Portrait;
    switch (m_printer->duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        options.emplace_back("landscape", "");
    const QStringList extra = m_printer->printEngine()->property(kCupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < extra.size(); i += 2)
        options.emplace_back(extra[i].toUtf8(), extra[i + 1].toUtf8());
    // The queue's own name, without an instance.
    const QString queue = m_printer->printerName().section(u'/', 0, 0);
    const SpoolOutcome outcome = SpoolToCupsQueue(queue, m_jobFile, m_printer->docName(), options, keepWaiting);
    dropJobFile();
    return outcome;
}

void QtPrinterDevice::abortJob()
{
    // The job drawn so far is only a file: ending the painter sends nothing.
    if (m_painter.isActive())
        m_painter.end();
    dropJobFile();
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
