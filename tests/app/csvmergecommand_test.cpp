// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/csvmergecommand.h"

#include "dialogs/frmcsvmerge.h"

#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "print/gui/sheetprinter.h"
#include "print/pdftools.h"
#include "settings/usedpositions.h"
#include "support/fakes.h"
#include "support/filebytes.h"
#include "support/memoryprinter.h"
#include "support/modal.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using namespace test;

// A 16-label sheet with its first two items on, every position holding texts of its own.
LabelDocument Template()
{
    // The old texts differ from anything in the CSV, so a template text that slipped into the
    // output would show up in the word checks.
    LabelDocument document = SheetOf(LayoutFamily::A4_FD5_Short);
    for (int label = 1; label <= 16; ++label) {
        EnableItem(document, label, 0, QStringLiteral("Old%1").arg(label));
        EnableItem(document, label, 1, QStringLiteral("Older%1").arg(label), 0, 5);
    }
    document.FileName = QStringLiteral("BOX.DAT");
    return document;
}

// The enabled check matters because click() does nothing on a disabled button. A failed assertion
// leaves this helper but not the handler that called it, so the handler's later steps still run.
void Click(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

QString Text(QWidget* dialog, const char* name)
{
    // A missing label gives a null string, so a comparison with the expected text fails instead of
    // crashing.
    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

class CsvMergeCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_owner.show();
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // Writes box.csv afresh at every call and returns its path. `extra` is appended as raw bytes
    // after the numbered rows, so it must bring its own quoting and line end; csv(20, extra) makes
    // it row 21.
    QString csv(int rows, const QByteArray& extra = {})
    {
        QByteArray bytes;
        for (int row = 1; row <= rows; ++row)
            bytes += QStringLiteral("R%1,箱%1番\r\n").arg(row).toUtf8();
        bytes += extra;
        const QString file = path("box.csv");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        return file;
    }

    void run()
    {
        PrintCsvMergeCommand({&m_owner, document, sheetPrinter, messages, files, lastCsv, store, stocks,
                              [this](const QString& text) { notices << text; }});
    }

    // Stops the job through its progress dialog once it has done `sheets` sheets.
    void stopAfter(int sheets)
    {
        // A zero-interval timer fires whenever the event loop is idle, so it can act while run()
        // is still blocking. It must therefore be started before run(). Until the progress dialog
        // exists and has counted far enough, each tick just returns.
        auto* poll = new QTimer(&m_owner);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, sheets] {
            auto* progress = m_owner.findChild<QProgressDialog*>(QStringLiteral("frmJobProgress"));
            if (!progress || progress->value() < sheets)
                return;
            // Read before the click, since cancelling a QProgressDialog resets its value.
            stoppedAt = progress->value();
            progress->findChild<QPushButton*>()->click();
            // The timer is inside its own timeout handler here, so its deletion has to wait for
            // the event loop.
            poll->deleteLater();
        });
        poll->start(0);
    }

    QTemporaryDir m_dir;
    SettingsStore store{m_dir.filePath(QStringLiteral("config"))};
    StockCatalogue stocks;
    QWidget m_owner;
    LabelDocument document = Template();
    MemoryPrinter printer;
    SheetPrinter sheetPrinter{printer};
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    QString lastCsv;
    int stoppedAt = 0;
    QStringList notices;
};

// The PDF is never written over the CSV file its rows come from, whatever name reaches it.
TEST_F(CsvMergeCommandTest, theExportIsRefusedOverItsOwnCsvFile)
{
    const QString data = csv(3);
    const QByteArray before = FileBytes(data);
    const QString link = path("link.pdf");
    ASSERT_TRUE(QFile::link(data, link));
    for (const QString& pdf : {data, link}) {
        SCOPED_TRACE(pdf.toStdString());
        messages.shown.clear();
        files.answer(data);
        files.answer(pdf);
        OnNextModal([](QDialog* dialog) { Click(dialog, "cmdPdf"); });
        run();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text,
                  pdf + QStringLiteral(": CSV ファイルそのものです. PDF ファイルには別の名前を指定してください."));
        EXPECT_EQ(FileBytes(data), before);
    }
}

// The preview shows the sheets one by one with the rows on each; the export writes them all as one PDF and leaves
// the document as it was.
TEST_F(CsvMergeCommandTest, thePreviewShowsEverySheetAndThePdfHoldsThemAll)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    const LabelDocument before = document;
    // Answers are queued in the order the command asks: first the CSV to open, then the PDF to
    // save.
    files.answer(csv(300));
    const QString pdf = path("box.pdf");
    files.answer(pdf);
    OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmCsvMerge"));
        EXPECT_EQ(Text(dialog, "lblSummary"),
                  QStringLiteral("300 行を、ラベル用紙 19 枚 (ラベル 300 枚) に印刷します."));
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("1 / 19 枚目 (1 行目から 16 行目)"));
        // Starting at label 5 leaves 16 - 4 = 12 places on the first sheet, so the second holds
        // rows 13 to 28. The total stays at 19 sheets, as 4 skipped places and 300 rows fill 304 /
        // 16 = 19 exactly.
        dialog->findChild<QSpinBox*>(QStringLiteral("spnFirstLabel"))->setValue(5);
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("1 / 19 枚目 (1 行目から 12 行目)"));
        auto* picture = dialog->findChild<QLabel*>(QStringLiteral("picSheet"));
        const QImage first = picture->pixmap().toImage();
        Click(dialog, "cmdNext");
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("2 / 19 枚目 (13 行目から 28 行目)"));
        EXPECT_NE(picture->pixmap().toImage(), first);
        Click(dialog, "cmdPdf");
    });
    run();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(files.saved.size(), 1);
    EXPECT_EQ(PdfPageCount(pdf), 19);
    const QList<QList<PdfWord>> pages = PdfPageWords(pdf);
    ASSERT_EQ(pages.size(), 19);
    // Twelve rows of two texts each make 24 words; the four skipped labels must add none, although
    // the template has texts on them.
    EXPECT_EQ(pages[0].size(), 24);
    EXPECT_EQ(pages[0].front().text, QStringLiteral("R1"));
    EXPECT_EQ(pages[18].back().text, QStringLiteral("箱300番"));
    for (int label = 0; label < kLabelPositions; ++label)
        EXPECT_EQ(document.Texts[label].ItemText, before.Texts[label].ItemText);
    EXPECT_FALSE(document.Modified);
}

// A comma in a quoted field refuses the merge, naming its place, until the user chooses what replaces it.
TEST_F(CsvMergeCommandTest, aCommaRefusesTheMergeUntilItsReplacementIsChosen)
{
    files.answer(csv(20, "\"a,b\",c\r\n"));
    OnNextModal([](QDialog* dialog) {
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        auto* pdf = dialog->findChild<QPushButton*>(QStringLiteral("cmdPdf"));
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstMessages"));
        EXPECT_FALSE(print->isEnabled());
        EXPECT_FALSE(pdf->isEnabled());
        EXPECT_EQ(list->item(0)->text(),
                  QStringLiteral("21 行目 1 列目に、ラベルファイルに保存できない文字「,」があります."));
        // The sheets that cannot print still show their rows.
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("1 / 2 枚目 (1 行目から 16 行目)"));
        EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("picSheet"))->pixmap().toImage(),
                  MergeSheetPicture(Template(), ProductOf(Template()), 0.5));
        dialog->findChild<QComboBox*>(QStringLiteral("cmbCommas"))->setCurrentIndex(2);
        EXPECT_TRUE(print->isEnabled());
        EXPECT_TRUE(pdf->isEnabled());
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("21 行目 1 列目の「,」を「、」に置き換えます."));
        Click(dialog, "cmdNext");
        Click(dialog, "cmdPrint");
    });
    messages.answer(MessageAnswer::Ok);
    run();
    ASSERT_EQ(printer.spooled().size(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));
    const QString spooled = path("spooled.pdf");
    QFile out(spooled);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(printer.spooled().front());
    out.close();
    if (!HasPoppler())
        return;
    EXPECT_EQ(PdfPageCount(spooled), 2);
    QStringList words;
    for (const PdfWord& word : PdfPageWords(spooled).value(1))
        words << word.text;
    EXPECT_EQ(words, (QStringList{"R17", "箱17番", "R18", "箱18番", "R19", "箱19番", "R20", "箱20番", "a、b", "c"}));
}

// A sheet number can be typed, Enter there prints nothing, and a page button that Alt+N or Alt+B turn off at the last
// or first sheet hands the focus to the other one, never to Print.
TEST_F(CsvMergeCommandTest, aSheetNumberCanBeTypedAndThePageKeysKeepTheFocus)
{
    files.answer(csv(40));
    OnNextModal([](QDialog* dialog) {
        // Mnemonics reach only the active window.
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* number = dialog->findChild<QSpinBox*>(QStringLiteral("spnSheet"));
        ASSERT_NE(number, nullptr);
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("3"));
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("3 / 3 枚目 (33 行目から 40 行目)"));
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());

        auto* previous = dialog->findChild<QPushButton*>(QStringLiteral("cmdPrevious"));
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        previous->setFocus();
        const struct {
            Qt::Key key;
            const char16_t* shown;
            QPushButton* focused;
        } steps[] = {
            {Qt::Key_B, u"2 / 3 枚目 (17 行目から 32 行目)", previous},
            {Qt::Key_B, u"1 / 3 枚目 (1 行目から 16 行目)", next},
            {Qt::Key_N, u"2 / 3 枚目 (17 行目から 32 行目)", next},
            {Qt::Key_N, u"3 / 3 枚目 (33 行目から 40 行目)", previous},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(QString::fromUtf16(step.shown).toStdString());
            QTest::keyClick(QApplication::focusWidget(), step.key, Qt::AltModifier);
            // A mnemonic presses its button for a moment before it clicks.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Text(dialog, "lblSheet") == QString::fromUtf16(step.shown); }));
            EXPECT_EQ(QApplication::focusWidget(), step.focused);
        }
    });
    run();
    EXPECT_TRUE(printer.spooled().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Stopped half-way, an export writes nothing and leaves the earlier file whole; a print sends nothing. A sheet of one
// label makes a long job of 20,000 rows.
TEST_F(CsvMergeCommandTest, aJobStoppedHalfWayWritesAndSendsNothing)
{
    document = SheetOf(LayoutFamily::Hisago_OP952);
    EnableItem(document, 1, 0, QString());
    const QString pdf = path("box.pdf");
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier file");
    }
    files.answer(csv(20000));
    files.answer(pdf);
    // The stopped job leaves the preview open for another try.
    OnNextModal([](QDialog* dialog) {
        Click(dialog, "cmdPdf");
        EXPECT_TRUE(dialog->isVisible());
    });
    stopAfter(10);
    run();
    EXPECT_GE(stoppedAt, 10);
    EXPECT_LT(stoppedAt, 20000);
    // The job sees the stop at its next page and throws its temporary file away.
    for (QDeadlineTimer deadline(10000);
         !deadline.hasExpired() && QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size() > 2;)
        QThread::msleep(10);
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier file"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"box.csv", "box.pdf"}));
    EXPECT_TRUE(messages.shown.isEmpty());

    files.answer(csv(20000));
    OnNextModal([](QDialog* dialog) {
        Click(dialog, "cmdPrint");
        EXPECT_TRUE(dialog->isVisible());
    });
    messages.answer(MessageAnswer::Ok);
    stopAfter(10);
    run();
    EXPECT_GE(stoppedAt, 10);
    EXPECT_LT(stoppedAt, 20000);
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired() && printer.aborted == 0;)
        QThread::msleep(10);
    EXPECT_TRUE(printer.spooled().isEmpty());
    EXPECT_EQ(printer.aborted, 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

LabelPositions Positions(int first, int last) // 1-based
{
    LabelPositions positions;
    for (int position = first; position <= last; ++position)
        positions.set(std::size_t(position - 1));
    return positions;
}

// The merge goes on after the positions the last print used on the stock's sheet and says so; once sent it keeps what
// its own last sheet used. An export keeps nothing, and "新しいシートを使う" starts the first sheet at 1.
TEST_F(CsvMergeCommandTest, aMergeGoesOnAfterThePositionsUsedBeforeAndKeepsItsLastSheet)
{
    const Stock stock = ProductOf(document);
    KeepUsedAfterPrint(store, stock, {}, {Positions(4, 16), 1});
    const auto startsAt = [](QDialog* dialog) {
        return dialog->findChild<QSpinBox*>(QStringLiteral("spnFirstLabel"))->value();
    };
    int start = 0;
    files.answer(csv(20));
    OnNextModal([&](QDialog* dialog) {
        start = startsAt(dialog);
        EXPECT_EQ(Text(dialog, "lblUsedBefore"), QStringLiteral("前回の印刷で使用済み: 1–3"));
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("1 / 2 枚目 (1 行目から 13 行目)"));
        Click(dialog, "cmdPrint");
    });
    messages.answer(MessageAnswer::Ok);
    run();
    EXPECT_EQ(start, 4);
    ASSERT_EQ(printer.spooled().size(), 1);
    EXPECT_EQ(ReadUsedPositions(store, stock), Positions(1, 7)); // rows 14 to 20 on a new sheet

    files.answer(csv(5));
    files.answer(path("box.pdf"));
    OnNextModal([&](QDialog* dialog) {
        start = startsAt(dialog);
        Click(dialog, "cmdPdf");
    });
    run();
    EXPECT_EQ(start, 8);
    EXPECT_TRUE(QFile::exists(path("box.pdf")));
    EXPECT_EQ(ReadUsedPositions(store, stock), Positions(1, 7));

    bool noticeShown = true;
    files.answer(csv(2));
    OnNextModal([&](QDialog* dialog) {
        Click(dialog, "cmdNewSheet");
        start = startsAt(dialog);
        noticeShown = dialog->findChild<QLabel*>(QStringLiteral("lblUsedBefore"))->isVisible();
        Click(dialog, "cmdPrint");
    });
    messages.answer(MessageAnswer::Ok);
    run();
    EXPECT_EQ(start, 1);
    EXPECT_FALSE(noticeShown);
    EXPECT_EQ(ReadUsedPositions(store, stock), Positions(1, 2));
}

} // namespace
} // namespace kestro
