// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtprinter.h"
#include "platform/settingsstore.h"
#include "print/pdftools.h"
#include "support/fakes.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kestro {
namespace {

using namespace test;

// The positions a print used on a sheet, remembered over a restart, through the tests' own print server
// (scripts/printqueue start DIR) and the settings file of a temporary folder that the window and the command line
// share. Every label of the ten-label sheet holds its own word, "P1" to "P10", so a page says which positions it had.
class UsedSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_out = qEnvironmentVariable("KESTRO_PRINT_OUT");
        if (m_out.isEmpty())
            GTEST_SKIP() << "KESTRO_PRINT_OUT is not set: no print server of the tests' own (scripts/printqueue start "
                            "DIR)";
        if (!RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running")))
            GTEST_SKIP() << "the CUPS scheduler is not running";
        if (QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "CUPS has no default printer";
        if (!HasPoppler())
            GTEST_SKIP() << "poppler-utils is not installed";
        InstallJapaneseFontSubstitutions();
        ASSERT_TRUE(m_dir.isValid());
    }

    void TearDown() override
    {
        m_window.reset();
        m_store.reset();
    }

    // A label file of the stock, every label with its word, under a name of its own so that its jobs are told apart.
    QString sheetFile(LayoutFamily family, const char* what)
    {
        LabelDocument document = SheetOf(family);
        for (int label = 1; label <= document.LabelCount; ++label)
            EnableItem(document, label, 0, QStringLiteral("P%1").arg(label));
        const QString path = m_dir.filePath(m_prefix + QLatin1String(what) + QStringLiteral(".dat"));
        EXPECT_TRUE(WriteLabelFile(path, document).saved);
        return path;
    }

    QString csvFile(int rows)
    {
        const QString path = m_dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int row = 1; row <= rows; ++row)
            file.write(QStringLiteral("R%1\r\n").arg(row).toUtf8());
        return path;
    }

    QString config() const { return m_dir.filePath(QStringLiteral("config")); }

    // The list remembered for the stock in the settings file, as another program reads it.
    QString remembered(const LabelDocument& sheet)
    {
        QSettings file(SettingsStore::StoreFilePath(config(), QStringLiteral("Velmora for Win")), QSettings::IniFormat);
        return file.value(QStringLiteral("UsedPositions/") + sheet.LabelStyleName).toString();
    }

    // A start of the program's window with the label file open.
    frmMain& startWindow(const QString& file)
    {
        m_window.reset();
        m_store = std::make_unique<SettingsStore>(config());
        m_window = std::make_unique<frmMain>(
            MainWindowServices{*m_store, m_stocks, messages, files, choosers, screen, device, QString()});
        EXPECT_TRUE(m_window->Load());
        m_window->show();
        m_window->OpenDocumentFile(file);
        return *m_window;
    }

    void quitWindow()
    {
        EXPECT_TRUE(m_window->close());
        m_window.reset();
        m_store.reset();
    }

    // "ラベルを選んで印刷" with `act` on the dialog while it is shown; the confirmation is answered OK.
    void printChosen(const std::function<void(QWidget&)>& act)
    {
        messages.answer(MessageAnswer::Ok);
        QTimer::singleShot(0, [act] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        m_window->findChild<QAction*>(QStringLiteral("mnuPrintSelected"))->trigger();
    }

    static void clickPositions(QWidget& dialog, std::initializer_list<int> positions)
    {
        auto* picker = dialog.findChild<LabelSheetPicker*>(QStringLiteral("picSheet"));
        for (const int position : positions)
            QTest::mouseClick(picker, Qt::LeftButton, {}, picker->centreOf(position - 1));
    }

    int runProgram(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return program.exitCode();
    }

    // The words of every page of the next job of the sheet `file`, once the queue has finished it.
    QList<QStringList> nextJob(const QString& file)
    {
        const QString name = QFileInfo(file).completeBaseName();
        const QString queue = QPrinterInfo::defaultPrinter().printerName();
        for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(100)) {
            for (const QString& found : QDir(m_out).entryList({name + QStringLiteral("*-job_*.pdf")}, QDir::Files)) {
                if (m_seen.contains(found) ||
                    !RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).isEmpty())
                    continue;
                m_seen << found;
                QList<QStringList> pages;
                for (const QList<PdfWord>& page : PdfPageWords(QDir(m_out).filePath(found))) {
                    QStringList words;
                    for (const PdfWord& word : page)
                        words << word.text;
                    words.sort();
                    pages << words;
                }
                return pages;
            }
        }
        ADD_FAILURE() << "no job of " << name.toStdString();
        return {};
    }

    static QStringList Words(const char* prefix, int first, int last)
    {
        QStringList words;
        for (int n = first; n <= last; ++n)
            words << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
        words.sort();
        return words;
    }

    QTemporaryDir m_dir;
    QString m_out;
    QString m_prefix = QStringLiteral("used-%1-").arg(QUuid::createUuid().toString(QUuid::Id128));
    QStringList m_seen;
    StockCatalogue m_stocks;
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    ScriptedChoosers choosers;
    FixedScreen screen;
    QtPrinterDevice device;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<frmMain> m_window;
};

TEST_F(UsedSheetTest, positionsPrintedOnASheetAreUsedAtTheNextPrintOnItsStockAfterARestart)
{
    const LabelDocument ten = SheetOf(LayoutFamily::Kokuyo_KJ8666);
    const QString sheet = sheetFile(LayoutFamily::Kokuyo_KJ8666, "ten");

    // Positions 1 to 3 in the window: 4 to 10 clicked as used.
    startWindow(sheet);
    printChosen([](QWidget& dialog) {
        clickPositions(dialog, {4, 5, 6, 7, 8, 9, 10});
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 1, 3)});
    EXPECT_EQ(remembered(ten), QStringLiteral("1-3"));
    quitWindow();

    // After a restart the picker starts with them used and says so; the job fills the rest, which uses the sheet up.
    startWindow(sheet);
    QString said;
    printChosen([&](QWidget& dialog) {
        said = dialog.findChild<QLabel*>(QStringLiteral("lblUsedBefore"))->text();
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    EXPECT_EQ(said, QStringLiteral("前回の印刷で使用済み: 1–3"));
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 4, 10)});
    EXPECT_EQ(remembered(ten), QString());
    quitWindow();

    // The command line's numbers update what is remembered, and "next" goes on after it.
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--labels"), QStringLiteral("1-3"), sheet}), 0);
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 1, 3)});
    EXPECT_EQ(remembered(ten), QStringLiteral("1-3"));
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--labels"), QStringLiteral("next"), sheet}), 0);
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 4, 10)});
    EXPECT_EQ(remembered(ten), QString());

    // Twelve rows from "next" after 1 to 3: 4 to 10 of that sheet, then 1 to 5 of a new one, which is remembered.
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--labels"), QStringLiteral("1-3"), sheet}), 0);
    nextJob(sheet);
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--csv"), csvFile(12), QStringLiteral("--start"),
                          QStringLiteral("next"), sheet}),
              0);
    EXPECT_EQ(nextJob(sheet), (QList<QStringList>{Words("R", 1, 7), Words("R", 8, 12)}));
    EXPECT_EQ(remembered(ten), QStringLiteral("1-5"));

    // Another stock keeps its own.
    const LabelDocument six = SheetOf(LayoutFamily::A4_FD35_TopMargin);
    const QString other = sheetFile(LayoutFamily::A4_FD35_TopMargin, "six");
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--labels"), QStringLiteral("2"), other}), 0);
    EXPECT_EQ(nextJob(other), QList<QStringList>{Words("P", 2, 2)});
    EXPECT_EQ(remembered(six), QStringLiteral("2"));
    EXPECT_EQ(remembered(ten), QStringLiteral("1-5"));
    ASSERT_EQ(runProgram({QStringLiteral("--print"), QStringLiteral("--labels"), QStringLiteral("next"), other}), 0);
    EXPECT_EQ(nextJob(other), (QList<QStringList>{QStringList{QStringLiteral("P1")} + Words("P", 3, 6)}));

    // The whole sheet, an export and the alignment sheet change nothing that is remembered.
    ASSERT_EQ(runProgram({QStringLiteral("--print"), sheet}), 0);
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 1, 10)});
    ASSERT_EQ(runProgram({QStringLiteral("--export-pdf"), m_dir.filePath(QStringLiteral("out.pdf")),
                          QStringLiteral("--labels"), QStringLiteral("1-2"), sheet}),
              0);
    ASSERT_EQ(runProgram({QStringLiteral("--print-alignment"), ten.LabelStyleName}), 0);
    startWindow(sheet);
    messages.answer(MessageAnswer::Ok);
    m_window->findChild<QAction*>(QStringLiteral("mnuPrintPrint"))->trigger();
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 1, 10)});
    files.answer(m_dir.filePath(QStringLiteral("chosen.pdf")));
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdPdf"))->click();
    });
    m_window->findChild<QAction*>(QStringLiteral("mnuPrintSelected"))->trigger();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("chosen.pdf"))));
    EXPECT_EQ(remembered(ten), QStringLiteral("1-5"));

    // A new sheet forgets them: positions 1 and 2 of it are what is remembered then.
    printChosen([](QWidget& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("cmdNewSheet"))->click();
        clickPositions(dialog, {3, 4, 5, 6, 7, 8, 9, 10});
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    });
    EXPECT_EQ(nextJob(sheet), QList<QStringList>{Words("P", 1, 2)});
    EXPECT_EQ(remembered(ten), QStringLiteral("1-2"));
    quitWindow();
}

} // namespace
} // namespace kestro
