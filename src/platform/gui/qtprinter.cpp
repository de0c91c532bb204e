// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qtprinter.h"

#include "base/units.h"
#include "platform/gui/cupsqueue.h"
#include "platform/gui/jobpage.h"
#include "platform/pdfpagebox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <thread>
#include <utility>

namespace kestro {

namespace {

// The key under which Qt's CUPS engine takes extra job options, name and value alternating.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);
constexpr int kBackgroundReadMs = 10000;

double PointsPer(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return PointsFromMillimetres(1);
    case QPageLayout::Point:
        return 1;
    case QPageLayout::Inch:
        return kPointsPerInch;
    case QPageLayout::Pica:
        return 12;
    case QPageLayout::Didot:
        return 1.07;
    case QPageLayout::Cicero:
        return 12.84;
    }
    return 1;
}

// The size as defined, not as Qt rounds it to its unit of choice.
PrinterPaper PaperOf(const QPageSize& size)
{
    const double millimetres = MillimetresFromPoints(PointsPer(QPageLayout::Unit(size.definitionUnits())));
    return {size.key(),
            size.name(),
            size.definitionSize().width() * millimetres,
            size.definitionSize().height() * millimetres,
            {}};
}

// The media option CUPS takes: the driver's name of a listed size, else the dimensions of a custom one in
// hundredths of a millimetre, the unit the printing system keeps sizes in.
QByteArray MediaOption(const PrinterPaper& paper)
{
    if (!paper.custom())
        return paper.key.toUtf8();
    return "Custom." + QByteArray::number(paper.width, 'f', 2) + 'x' + QByteArray::number(paper.height, 'f', 2) + "mm";
}

} // namespace

QtPrinterDevice::QtPrinterDevice(QString queue)
    : m_queue(std::move(queue))
{
    // Read ahead, so that the first question before a print knows the paper without waiting for the printer.
    readInBackground(m_queue);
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

QPrinterInfo QtPrinterDevice::currentQueue() const
{
    return m_printer ? QPrinterInfo::printerInfo(m_printer->printerName()) : chosenQueue();
}

void QtPrinterDevice::readInBackground(const QString& queue)
{
    {
        const std::lock_guard lock(m_cache->lock);
        if (!m_cache->reading.insert(queue).second)
            return;
    }
    std::thread([cache = m_cache, queue] {
        const QDeadlineTimer deadline(kBackgroundReadMs);
        bool answered = false;
        std::optional<PrinterPapers> read = ReadQueuePapers(
            queue, [&deadline] { return !deadline.hasExpired(); }, answered);
        const std::lock_guard lock(cache->lock);
        cache->reading.erase(queue);
        if (read)
            cache->papers[queue] = std::move(*read);
    }).detach();
}

PrinterPapers QtPrinterDevice::papers(const std::function<bool()>& keepWaiting)
{
    // Named without asking Qt, whose questions to the printing system wait as long as it takes to answer.
    const QString name = m_printer ? m_printer->printerName() : m_queue;
    {
        const std::lock_guard lock(m_cache->lock);
        if (const auto known = m_cache->papers.find(name); known != m_cache->papers.end())
            return known->second;
    }
    // Not to be waited for: read for the next question, nothing known now.
    if (!keepWaiting()) {
        readInBackground(name);
        return {};
    }
    bool answered = false;
    if (std::optional<PrinterPapers> described = ReadQueuePapers(name, keepWaiting, answered)) {
        const std::lock_guard lock(m_cache->lock);
        return m_cache->papers[name] = std::move(*described);
    }
    // Without a description, Qt's list of the queue's sizes without a border, and no custom size; nothing when the
    // printing system did not answer in time.
    PrinterPapers papers;
    if (!answered)
        return papers;
    for (const QPageSize& size : currentQueue().supportedPageSizes()) {
        const PrinterPaper paper = PaperOf(size);
        // A job is portrait: a size listed sideways is not the sheet's.
        if (paper.width <= paper.height)
            papers.sizes.append(paper);
    }
    return papers;
}

std::optional<PrinterPaper> QtPrinterDevice::setupPaper(const PrinterPapers& papers) const
{
    if (!m_setupPaper)
        return std::nullopt;
    for (const PrinterPaper& paper : papers.sizes) {
        if (paper.key == m_setupPaper->key())
            return paper;
    }
    PrinterPaper custom = PaperOf(*m_setupPaper);
    custom.key.clear();
    custom.border = papers.customBorder;
    return custom;
}

QPainter* QtPrinterDevice::beginJob(const QString& documentName, const PrinterPaper& paper)
{
    abortJob();
    if (!isInstalled())
        return nullptr;
    QPrinter* target = printer();
    if (!target)
        return nullptr;
    // The program prints its copies as pages of one job, one page to a sheet: a range, page set or several pages to a
    // sheet left on the printer by its setup would drop or shrink them, and a count of copies is never handed over
    // (spoolJob); the job's paper, orientation and scale are the program's, whatever the setup's properties would
    // make of them.
    QPrintEngine* engine = target->printEngine();
    QStringList options = engine->property(kCupsOptionsKey).toStringList();
    static const QStringList kNotForLabels = {QStringLiteral("number-up"),
                                              QStringLiteral("number-up-layout"),
                                              QStringLiteral("page-ranges"),
                                              QStringLiteral("page-set"),
                                              QStringLiteral("media"),
                                              QStringLiteral("PageSize"),
                                              QStringLiteral("PageRegion"),
                                              QStringLiteral("print-scaling"),
                                              QStringLiteral("fit-to-page"),
                                              QStringLiteral("fitplot"),
                                              QStringLiteral("scaling"),
                                              QStringLiteral("landscape"),
                                              QStringLiteral("orientation-requested")};
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (kNotForLabels.contains(options[i]))
            options.remove(i, 2);
        else
            i += 2;
    }
    engine->setProperty(kCupsOptionsKey, options);
    // The page is drawn here on the paper exactly as the driver sizes it, and handed to the queue by spoolJob: Qt's
    // printer engine would take its own figures for a named size and round the border to whole points.
    m_docName = documentName;
    m_media = MediaOption(paper);
    m_spool = std::make_unique<SpoolFolder>(QStringLiteral("job.pdf"));
    if (!m_spool->isValid()) {
        m_spool.reset();
        return nullptr;
    }
    m_jobFile = m_spool->filePath();
    m_file = std::make_unique<QFile>(m_jobFile);
    if (!m_file->open(QIODevice::WriteOnly)) {
        dropJobFile();
        return nullptr;
    }
    m_exactBoxes = std::make_unique<ExactPageBoxes>(*m_file, PagePoints(paper));
    m_writer = std::make_unique<QPdfWriter>(m_exactBoxes.get());
    m_writer->setTitle(documentName);
    m_writer->setResolution(target->resolution());
    if (!BeginJobPage(m_painter, *m_writer, paper)) {
        dropJobFile();
        return nullptr;
    }
    return &m_painter;
}

void QtPrinterDevice::dropJobFile()
{
    m_writer.reset();
    m_exactBoxes.reset();
    m_file.reset();
    if (m_jobFile.isEmpty())
        return;
    QFile::remove(m_jobFile);
    m_jobFile.clear();
    m_spool.reset();
}

SpoolOutcome QtPrinterDevice::spoolJob(const std::function<bool()>& keepWaiting)
{
    if (m_jobFile.isEmpty() || m_painter.isActive())
        return SpoolOutcome::Refused;
    m_writer.reset();
    // A file that could not be written whole is no job to send.
    const bool written = m_exactBoxes->finish() && m_file->flush();
    m_file->close();
    if (!written) {
        dropJobFile();
        return SpoolOutcome::Refused;
    }
    // The job's paper as it is, never fitted to another; what Qt's own hand-over would have asked for; then the
    // options of the printer setup.
    CupsOptions options{{"media", m_media}, {"print-scaling", "none"}, {"fit-to-page", "false"}};
    switch (m_printer->duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    const QStringList extra = m_printer->printEngine()->property(kCupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < extra.size(); i += 2)
        options.emplace_back(extra[i].toUtf8(), extra[i + 1].toUtf8());
    // The queue's own name, without an instance.
    const QString queue = m_printer->printerName().section(u'/', 0, 0);
    const SpoolOutcome outcome = SpoolToCupsQueue(queue, m_jobFile, m_docName, options, keepWaiting);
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
    const QPageSize shown = target->pageLayout().pageSize();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The paper is the user's choice once it was changed there (or chosen before): a setup opened only to pick the
    // printer leaves every job on its stock's paper.
    const QPageSize confirmed = target->pageLayout().pageSize();
    if (m_setupPaper || !confirmed.isEquivalentTo(shown))
        m_setupPaper = confirmed;
    readInBackground(target->printerName());
    return true;
}

} // namespace kestro
