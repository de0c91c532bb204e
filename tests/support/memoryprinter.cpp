// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memoryprinter.h"

#include <QPageLayout>
#include <QPageSize>

namespace kestro::test {

MemoryPrinter::~MemoryPrinter()
{
    abortJob();
}

void MemoryPrinter::collect()
{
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

QPainter* MemoryPrinter::beginJob(const QString& documentName)
{
    collect();
    abortJob();
    if (!installed || refusesJobs)
        return nullptr;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    m_writer->setResolution(600);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5)));
    m_name = documentName;
    if (!m_painter.begin(m_writer.get()))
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
    const SpoolOutcome outcome = keepWaiting() ? spoolAnswer : SpoolOutcome::Stopped;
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
    return false;
}

} // namespace kestro::test
