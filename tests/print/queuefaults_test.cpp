// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/printcommands.h"
#include "dialogs/jobprogress.h"
#include "document/labelfile.h"
#include "platform/gui/qtprinter.h"
#include "print/gui/sheetprinter.h"
#include "print/printserver.h"
#include "support/documents.h"
#include "support/scriptedmessagebox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace kestro {
namespace {

using namespace std::chrono_literals;
using test::ScriptedMessageBox;

// A print server of the test's own (scripts/printqueue), whose default queue is rejected, disabled or whose
// scheduler is stopped with SIGSTOP, as a failing print server would be. The machine's CUPS is never touched.
class QueueFaultTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (::geteuid() != 0)
            return;
        s_server = std::make_unique<QTemporaryDir>();
        QProcess start;
        start.start(QStringLiteral(KESTRO_PRINTQUEUE), {QStringLiteral("start"), s_server->path()});
        if (!start.waitForFinished(60000) || start.exitCode() != 0) {
            s_error = QString::fromLocal8Bit(start.readAllStandardError()).trimmed();
            s_server.reset();
            return;
        }
        for (const QString& line : QString::fromLocal8Bit(start.readAllStandardOutput()).split(u'\n')) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0)
                qputenv(line.left(equals).toLatin1().constData(), line.mid(equals + 1).toLocal8Bit());
        }
    }

    static void TearDownTestSuite()
    {
        if (!s_server)
            return;
        QProcess::execute(QStringLiteral(KESTRO_PRINTQUEUE), {QStringLiteral("stop"), s_server->path()});
        s_server.reset();
    }

    void SetUp() override
    {
        if (::geteuid() != 0)
            KESTRO_WITHOUT_PRINT_SERVER("a print server of the test's own needs root");
        if (!s_server)
            KESTRO_WITHOUT_PRINT_SERVER("the test's print server did not start: " << s_error.toStdString());
        ASSERT_TRUE(m_files.isValid());
        m_labelFile = m_files.filePath(QStringLiteral("sheet.dat"));
        ASSERT_TRUE(WriteLabelFile(m_labelFile, m_document).saved);
        m_owner.show();
        QObject::connect(&m_tick, &QTimer::timeout, [this] { ++m_ticks; });
        m_tick.start(20);
    }

    void TearDown() override
    {
        if (!s_server)
            return;
        resume();
        Run(QStringLiteral("cupsaccept"), {kQueue});
        Run(QStringLiteral("cupsenable"), {kQueue});
        Run(QStringLiteral("cancel"), {QStringLiteral("-a"), kQueue});
    }

    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    static qint64 SchedulerPid()
    {
        QFile pid(s_server->filePath(QStringLiteral("cupsd.pid")));
        return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
    }
    void stopAnswering()
    {
        ASSERT_EQ(::kill(pid_t(SchedulerPid()), SIGSTOP), 0);
        m_stopped = true;
    }
    void resume()
    {
        if (m_stopped)
            ::kill(pid_t(SchedulerPid()), SIGCONT);
        m_stopped = false;
    }

    // Every job the server has had, finished ones included.
    static int JobCount()
    {
        return int(Run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")})
                       .split(u'\n', Qt::SkipEmptyParts)
                       .size());
    }

    // Prints once the job given up before has let go of the printer; true when that came within the time.
    bool printsAgain()
    {
        QElapsedTimer waited;
        waited.start();
        while (m_printer.PrintLabelSheet(m_document, *StockCatalogue().find(m_document.LabelStyleName),
                                         QStringLiteral("again")) != PrintOutcome::Printed) {
            if (waited.hasExpired(150000))
                return false;
            QTest::qWait(500);
        }
        // The job given up let go of the printer on its way out; let it finish that way.
        QTest::qWait(200);
        return true;
    }

    struct CommandLineRun {
        int exitCode;
        QString standardError;
        qint64 milliseconds;
    };
    CommandLineRun printFromCommandLine()
    {
        QProcess program;
        QElapsedTimer clock;
        clock.start();
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QStringLiteral("--print"), m_labelFile});
        EXPECT_TRUE(program.waitForFinished(120000));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()), clock.elapsed()};
    }

    bool printCommand(std::chrono::milliseconds limit)
    {
        messages.answer(MessageAnswer::Ok);
        return PrintCommandWithConfirmation(m_printer, m_document, StockCatalogue().find(m_document.LabelStyleName),
                                            messages, ProgressRunner(&m_owner, PrintingText(), limit),
                                            QStringLiteral("job"));
    }

    void expectPrinterErrorOnce()
    {
        ASSERT_EQ(messages.shown.size(), 2);
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("プリンタに問題があります."));
        EXPECT_EQ(messages.shown[1].title, QStringLiteral("KESTRO-V"));
    }

    static inline const QString kQueue = QStringLiteral("KestroPDF");
    static inline std::unique_ptr<QTemporaryDir> s_server;
    static inline QString s_error;

    QTemporaryDir m_files;
    QString m_labelFile;
    LabelDocument m_document = test::BuiltInDocument();
    QtPrinterDevice m_device;
    SheetPrinter m_printer{m_device};
    ScriptedMessageBox messages;
    QWidget m_owner;
    QTimer m_tick;
    int m_ticks = 0;
    bool m_stopped = false;
};

// Qt hands a job to such a queue and never hears that it was refused: the print must not pass for done.
TEST_F(QueueFaultTest, aQueueThatDoesNotAcceptJobsIsThePrinterErrorAndNoJobExists)
{
    Run(QStringLiteral("cupsreject"), {kQueue});
    const int before = JobCount();
    EXPECT_TRUE(printCommand(kPrintTimeLimit));
    expectPrinterErrorOnce();

    const CommandLineRun run = printFromCommandLine();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("プリンタに問題があります.")))
        << run.standardError.toStdString();
    EXPECT_EQ(JobCount(), before);
}

// A disabled queue takes the job and holds it: that is no failure, but the user hears that it waits.
TEST_F(QueueFaultTest, aStoppedQueueHoldsTheJobAndSaysThatItWaits)
{
    Run(QStringLiteral("cupsdisable"), {kQueue});
    const int before = JobCount();
    EXPECT_TRUE(printCommand(kPrintTimeLimit));
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, JobWaitingText());
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Velmora for Win"));

    const CommandLineRun run = printFromCommandLine();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(JobWaitingText())) << run.standardError.toStdString();
    EXPECT_EQ(JobCount(), before + 2);
    EXPECT_EQ(Run(QStringLiteral("lpstat"), {QStringLiteral("-o"), kQueue}).split(u'\n', Qt::SkipEmptyParts).size(), 2);
}

// A scheduler that stops answering holds the job for minutes inside the printing system; the window keeps running,
// the printer error comes at the time limit, and the job given up never reaches the queue.
TEST_F(QueueFaultTest, aServerThatStopsAnsweringIsGivenUpAtTheTimeLimitWithTheWindowRunning)
{
    const int before = JobCount();
    stopAnswering();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(printCommand(2s));
    const qint64 waited = clock.elapsed();
    expectPrinterErrorOnce();
    EXPECT_GE(waited, 2000);
    EXPECT_LT(waited, 8000);
    EXPECT_GT(m_ticks, 20); // a held window thread counts none or one

    resume();
    ASSERT_TRUE(printsAgain());
    EXPECT_EQ(JobCount(), before + 1);
}

TEST_F(QueueFaultTest, cancelWhileTheServerDoesNotAnswerEndsAtOnceAndPrintsNothing)
{
    const int before = JobCount();
    stopAnswering();
    QTimer::singleShot(1000, &m_owner, [this] {
        auto* progress = m_owner.findChild<QProgressDialog*>(QStringLiteral("frmJobProgress"));
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(progress->isVisible());
        progress->findChild<QPushButton*>()->click();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(printCommand(kPrintTimeLimit));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(messages.shown.size(), 1);

    resume();
    ASSERT_TRUE(printsAgain());
    EXPECT_EQ(JobCount(), before + 1);
}

TEST_F(QueueFaultTest, printFromTheCommandLineIsBoundedByTheTimeLimit)
{
    stopAnswering();
    const CommandLineRun run = printFromCommandLine();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("プリンタに問題があります.")))
        << run.standardError.toStdString();
    EXPECT_GE(run.milliseconds, kPrintTimeLimit.count());
    EXPECT_LT(run.milliseconds, kPrintTimeLimit.count() + 10000);
}

} // namespace
} // namespace kestro
