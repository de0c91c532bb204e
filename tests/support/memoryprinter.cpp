// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memoryprinter.h"

#include "platform/gui/jobpage.h"

namespace kestro::test {

// Turns print jobs into PDF data held in memory. beginJob sets up a buffer, a PDF writer and a
// painter for the caller to draw with, and the caller ending that painter marks the job as
// finished. collect then moves the finished PDF and its name into the spooled lists, while
// abortJob drops a job whose painter is still active.
MemoryPrinter::~MemoryPrinter()
{
    abortJob();
}

void MemoryPrinter::collect()
{
    // An active painter means the PDF is still being written, so the job is left alone.
    if (m_writer && !m_painter.isActive()) {
        m_spooled.append(m_buffer->data());
        m_names.append(m_name);
        m_writer.reset();
        m_buffer.reset();
    }
}

QList<QByteArray> MemoryPrinter::spooled()
{
    collect();
    return m_spooled;
}

QList<QString> MemoryPrinter::spooledNames()
{
    collect();
    return m_names;
}

PrinterPapers MemoryPrinter::DefaultPapers()
{
    const QMarginsF border(5, 5, 5, 5);
    return {{{QStringLiteral("A4"), QStringLiteral("A4"), 210, 297, border},
             {QStringLiteral("JISB5"), QStringLiteral("B5 (JIS)"), 182, 257, border},
             {QStringLiteral("Letter"), QStringLiteral("US Letter"), 215.9, 279.4, border}},
            true,
            10,
            10,
            1000,
            1000,
            border};
}

QPainter* MemoryPrinter::beginJob(const QString& documentName, const PrinterPaper& paper)
{
    // Saves a job that has ended but was not yet collected, because its buffer is replaced below.
    collect();
    abortJob();
    if (!installed || refusesJobs)
        return nullptr;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    m_writer->setResolution(600);
    m_name = documentName;
    jobPapers.append(paper);
    if (!BeginJobPage(m_painter, *m_writer, paper))
        return nullptr;
    return &m_painter;
}

void MemoryPrinter::abortJob()
{
    if (!m_painter.isActive())
        return;
    m_painter.end();
    m_writer.reset();
    m_buffer.reset();
    ++aborted;
}

SpoolOutcome MemoryPrinter::spoolJob(const std::function<bool()>& keepWaiting)
{
    // Asked just once; a false answer gives Stopped whatever spoolAnswer holds.
    const SpoolOutcome outcome = keepWaiting() ? spoolAnswer : SpoolOutcome::Stopped;
    // The PDF must be dropped before collect runs, which would otherwise count the failed job as
    // spooled.
    if (outcome != SpoolOutcome::Spooled && outcome != SpoolOutcome::Waiting) {
        m_writer.reset();
        m_buffer.reset();
    }
    collect();
    return outcome;
}

bool MemoryPrinter::showSetup(QWidget*, const QString& title)
{
    setupTitles.append(title);
    if (!setupChoice)
        return false;
    m_setupPaper = setupChoice;
    return true;
}

} // namespace kestro::test
