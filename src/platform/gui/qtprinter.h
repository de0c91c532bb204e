// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/spoolfolder.h"
#include "platform/printer.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <set>

class QFile;
class QPdfWriter;
class QPrinter;

namespace kestro {

class ExactPageBoxes;

// The default printer through QPrinter, built at first use. Qt would silently turn a printer without a system
// printer behind it into a PDF writer, so the printer counts as installed only while the system names it.
class QtPrinterDevice : public PrinterDevice {
public:
    // The queue of that name instead of the default printer, when one is named.
    explicit QtPrinterDevice(QString queue = QString());
    ~QtPrinterDevice() override;

    // The system's print queues.
    static QStringList QueueNames();

    bool isInstalled() const override;
    QString printerName() const override;
    PrinterPapers papers(const std::function<bool()>& keepWaiting) override;
    std::optional<PrinterPaper> setupPaper(const PrinterPapers& papers) const override;
    QPainter* beginJob(const QString& documentName, const PrinterPaper& paper) override;
    void abortJob() override;
    SpoolOutcome spoolJob(const std::function<bool()>& keepWaiting) override;
    bool showSetup(QWidget* owner, const QString& title) override;

private:
    QPrinter* printer();
    // Back to the printer itself, the job's file removed.
    void dropJobFile();

    QPrinterInfo chosenQueue() const;
    QPrinterInfo currentQueue() const;

    QString m_queue;
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    // The job is drawn into a file in a folder of its own and handed to the queue by spoolJob, not by Qt.
    std::unique_ptr<SpoolFolder> m_spool;
    QString m_jobFile;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<ExactPageBoxes> m_exactBoxes; // between the writer and the file
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_docName;
    QByteArray m_media; // what the job asks the queue for
    std::optional<QPageSize> m_setupPaper;
    // The descriptions read, by queue: they hold for the run, and a job on another thread reads them too, as does
    // a reading in the background that outlives the device if it must.
    struct PaperCache {
        std::mutex lock;
        std::map<QString, PrinterPapers> papers;
        std::set<QString> reading;
    };
    void readInBackground(const QString& queue);
    std::shared_ptr<PaperCache> m_cache = std::make_shared<PaperCache>();
};

} // namespace kestro
