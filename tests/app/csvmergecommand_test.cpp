// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/csvmergecommand.h"

#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "print/pdftools.h"
#include "print/sheetprinter.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/modal.h"
#include "support/scriptedmessagebox.h"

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
    LabelDocument document = SheetOf(LayoutFamily::A4_FD5_Short);
    for (int label = 1; label <= 16; ++label) {
        EnableItem(document, label, 0, QStringLiteral("Old%1").arg(label));
        EnableItem(document, label, 1, QStringLiteral("Older%1").arg(label), 0, 5);
    }
    document.FileName = QStringLiteral("BOX.DAT");
    return document;
}

void Click(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

QString Text(QWidget* dialog, const char* name)
{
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
        PrintCsvMergeCommand({&m_owner, document, sheetPrinter, messages, files, lastCsv,
                              [this](const QString& text) { notices << text; }});
    }

    // Stops the job through its progress dialog once it has done `sheets` sheets.
    void stopAfter(int sheets)
    {
        auto* poll = new QTimer(&m_owner);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, sheets] {
            auto* progress = m_owner.findChild<QProgressDialog*>(QStringLiteral("frmJobProgress"));
            if (!progress || progress->value() < sheets)
                return;
            stoppedAt = progress->value();
            progress->findChild<QPushButton*>()->click();
            poll->deleteLater();
        });
        poll->start(0);
    }

    QTemporaryDir m_dir;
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

// The preview shows the sheets one by one with the rows on each; the export writes them all as one PDF and leaves
// the document as it was.
TEST_F(CsvMergeCommandTest, thePreviewShowsEverySheetAndThePdfHoldsThemAll)
{
    if (!HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    const LabelDocument before = document;
    files.answer(csv(300));
    const QString pdf = path("box.pdf");
    files.answer(pdf);
    OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmCsvMerge"));
        EXPECT_EQ(Text(dialog, "lblSummary"),
                  QStringLiteral("300 行を、ラベル用紙 19 枚 (ラベル 300 枚) に印刷します."));
        EXPECT_EQ(Text(dialog, "lblSheet"), QStringLiteral("1 / 19 枚目 (1 行目から 16 行目)"));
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
    OnNextModal([](QDialog* dialog) { Click(dialog, "cmdPdf"); });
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
    OnNextModal([](QDialog* dialog) { Click(dialog, "cmdPrint"); });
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

} // namespace
} // namespace kestro
