// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/printer.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>

namespace kestro::test {

// A printer whose jobs become PDF documents in memory, each on the paper it asked for with the origin moved in by
// the border as the platform's printer does: a job ended by its painter counts as spooled, an aborted one is
// dropped. It can be made absent, or refuse to start a job. Its setup records the title and is cancelled, or, with
// a paper to choose, chooses it.
class MemoryPrinter : public PrinterDevice {
public:
    ~MemoryPrinter() override;

    bool installed = true;
    bool refusesJobs = false;
    QString name = QStringLiteral("Memory");
    QList<QString> setupTitles;
    // A4, JIS B5 and Letter by their drivers' names, and custom sizes from 10 to 1000 mm, all with a border of 5 pt.
    PrinterPapers paperList = DefaultPapers();
    std::optional<PrinterPaper> setupChoice;
    // The paper each job asked for, in order.
    QList<PrinterPaper> jobPapers;
    int aborted = 0;
    // What the queue makes of an ended job; a job that is not Spooled or Waiting does not count as spooled.
    SpoolOutcome spoolAnswer = SpoolOutcome::Spooled;

    // The jobs handed to the spooler so far, as PDF files.
    QList<QByteArray> spooled();
    // The document names of the spooled jobs.
    QList<QString> spooledNames();

    static PrinterPapers DefaultPapers();

    bool isInstalled() const override { return installed; }
    QString printerName() const override { return name; }
    PrinterPapers papers(const std::function<bool()>&) override { return paperList; }
    std::optional<PrinterPaper> setupPaper(const PrinterPapers&) const override { return m_setupPaper; }
    QPainter* beginJob(const QString& documentName, const PrinterPaper& paper) override;
    void abortJob() override;
    SpoolOutcome spoolJob(const std::function<bool()>& keepWaiting) override;
    bool showSetup(QWidget* owner, const QString& title) override;

private:
    void collect();

    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    QString m_name;
    QList<QByteArray> m_spooled;
    QList<QString> m_names;
    std::optional<PrinterPaper> m_setupPaper;
};

} // namespace kestro::test
