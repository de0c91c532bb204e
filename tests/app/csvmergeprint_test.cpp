// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtprinter.h"
#include "print/csvmerge.h"
#include "print/gui/sheetprinter.h"
#include "print/longjob.h"
#include "print/pdftools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace kestro {
namespace {

using namespace test;

// Merges printed on the tests' own print server (scripts/printqueue start DIR): its PDF queues write every job into
// $KESTRO_PRINT_OUT as "<document name>-job_<id>.pdf", with the job's options beside it.
class CsvMergePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_out = qEnvironmentVariable("KESTRO_PRINT_OUT");
        if (m_out.isEmpty())
            GTEST_SKIP()
                << "KESTRO_PRINT_OUT is not set: no print server of the tests' own (scripts/printqueue start DIR)";
        if (!RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")))
            GTEST_SKIP() << "the CUPS scheduler is not running";
        if (!QPrinterInfo::availablePrinterNames().contains(QStringLiteral("KestroPDF2")))
            GTEST_SKIP() << "the print server has no second queue";
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        InstallJapaneseFontSubstitutions();
        ASSERT_TRUE(m_dir.isValid());
    }

    // A sheet named after the test, so that its jobs are told apart from any other's; one label to a sheet when
    // `oneLabel`, else 16.
    QString sheetFile(bool oneLabel)
    {
        LabelDocument document = SheetOf(oneLabel ? LayoutFamily::Hisago_OP952 : LayoutFamily::A4_FD5_Short);
        for (int label = 1; label <= document.LabelCount; ++label)
            EnableItem(document, label, 0, QString());
        const QString path = m_dir.filePath(m_name + QStringLiteral(".dat"));
        EXPECT_TRUE(WriteLabelFile(path, document).saved);
        return path;
    }

    QString csvFile(int rows)
    {
        const QString path = m_dir.filePath(QStringLiteral("box.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int row = 1; row <= rows; ++row)
            file.write(QStringLiteral("R%1\r\n").arg(row).toUtf8());
        return path;
    }

    // The ids of the jobs the queue has had, finished or not.
    static QStringList JobsOf(const QString& queue)
    {
        const QString listed = RunTool(QStringLiteral("lpstat"),
                                       {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
        QStringList jobs;
        static const QRegularExpression job(QStringLiteral(R"(^(\S+)-(\d+)\s)"), QRegularExpression::MultilineOption);
        for (auto it = job.globalMatch(listed); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == queue)
                jobs << m.captured(2);
        }
        return jobs;
    }

    // The file a job wrote under a name matching `pattern`, once it is whole: the queues have nothing left to do.
    QString printedFile(const QString& pattern)
    {
        for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(100)) {
            const QStringList files = QDir(m_out).entryList({pattern});
            if (!files.isEmpty() &&
                RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), QStringLiteral("KestroPDF2")}).isEmpty())
                return QDir(m_out).filePath(files.first());
        }
        return QString();
    }

    int runProgram(const QStringList& arguments, QString& err)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), arguments);
        EXPECT_TRUE(program.waitForFinished(120000));
        err = QString::fromUtf8(program.readAllStandardError());
        return program.exitCode();
    }

    QTemporaryDir m_dir;
    QString m_out;
    QString m_name = QStringLiteral("merge-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
};

// --printer sends the merge to the queue named, as one job of one page a sheet; a queue the server does not have is
// refused with the queues it has, and nothing is printed.
TEST_F(CsvMergePrintTest, thePrinterOptionSendsTheMergeToTheQueueNamedAsOneJob)
{
    const QString sheet = sheetFile(false);
    const QString csv = csvFile(20);
    QString err;
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("KestroPDF2"),
                          QStringLiteral("--csv"), csv, sheet},
                         err),
              0)
        << err.toStdString();
    // Other tests print beside this one: the job is the one written out under this sheet's name.
    const QString printed = printedFile(m_name + QStringLiteral("*.pdf"));
    ASSERT_FALSE(printed.isEmpty());
    static const QRegularExpression jobId(QStringLiteral(R"(-job_(\d+)\.pdf$)"));
    const QString job = jobId.match(printed).captured(1);
    EXPECT_TRUE(JobsOf(QStringLiteral("KestroPDF2")).contains(job)) << printed.toStdString();
    EXPECT_FALSE(JobsOf(QStringLiteral("KestroPDF")).contains(job)) << printed.toStdString();
    EXPECT_EQ(PdfPageCount(printed), 2);
    QStringList words;
    for (const QList<PdfWord>& page : PdfPageWords(printed))
        for (const PdfWord& word : page)
            words << word.text;
    EXPECT_EQ(words.size(), 20);
    EXPECT_EQ(words.value(16), QStringLiteral("R17"));

    QFile::remove(printed);
    EXPECT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--printer"), QStringLiteral("NoSuchQueue"),
                          QStringLiteral("--csv"), csv, sheet},
                         err),
              2);
    EXPECT_TRUE(err.contains(QStringLiteral("プリンタ \"NoSuchQueue\" はありません.")) &&
                err.contains(QStringLiteral("KestroPDF2")))
        << err.toStdString();
    QThread::msleep(1000);
    EXPECT_TRUE(QDir(m_out).entryList({m_name + QStringLiteral("*.pdf")}).isEmpty());
}

// A job of 1,000 sheets stopped after some of them: the queue never sees it, so it never writes it out.
TEST_F(CsvMergePrintTest, aMergeStoppedHalfWaySendsNothingToTheQueue)
{
    LabelDocument document;
    WorkingCopies working;
    ClearDocument(document, working);
    ASSERT_EQ(ReadLabelFile(sheetFile(true), document).outcome, LabelFileRead::Success);
    const StockCatalogue stocks;
    stocks.updateLabelCount(document);
    const CsvReadResult read = ReadCsvFile(csvFile(1000), CsvEncoding::Detect, CsvRowsKept::All);
    ASSERT_TRUE(read.ok());
    const auto plan =
        std::make_shared<const CsvMergePlan>(PlanCsvMerge(stocks.find(document.LabelStyleName), read.table, 1, {}));
    ASSERT_EQ(plan->sheetCount, 1000);

    auto device = std::make_shared<QtPrinterDevice>();
    auto printer = std::make_shared<SheetPrinter>(*device);
    const auto found = std::make_shared<PrintOutcome>(PrintOutcome::Printed);
    const auto job = BackgroundJob::Start(
        [device, printer, plan, document, found, name = m_name](JobControl& control) {
            *found = printer->PrintCsvMerge(document, *plan, name, &control);
            return JobOutcome::Done;
        },
        plan->sheetCount, kPrintTimeLimit);
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired() && job->control().pagesDone() < 10;)
        QThread::msleep(1);
    job->control().cancel();
    job->wait();
    ASSERT_TRUE(job->finished());
    EXPECT_EQ(*found, PrintOutcome::Cancelled);
    EXPECT_LT(job->control().pagesDone(), 1000);
    // A job that reached the queue would be written there under its name within moments; other tests print beside.
    QThread::msleep(2000);
    EXPECT_TRUE(QDir(m_out).entryList({m_name + QStringLiteral("*")}).isEmpty());
}

} // namespace
} // namespace kestro
