// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmstockimport.h"
#include "dialogs/frmstocks.h"
#include "stocks/stockfile.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/scriptedmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedMessageBox;

// Tests the list of user-defined stocks, its edit form and the import of template files, together
// with the stocks file and the catalogue behind them. The list dialog works on its own copy of the
// stocks, and the file changes only when the user confirms or updates. Questions, file choices and
// nested forms are answered by script: a test queues the answers or sets a callback first, then
// clicks, because the answer is needed during the click. Most checks compare dialog.stocks(), the
// pending list, with what ReadStocksFile finds on disk.
class StocksDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        UserStockDefinition d;
        d.name = QStringLiteral("わたしの用紙");
        // Writes one stock to the file, so a list opened on `library` starts with a single row.
        ASSERT_EQ(library.Save({d}).error, std::nullopt);
    }

    StocksDialogServices services(const QString& sheetStock = {})
    {
        return {messages, files,
                [this](QWidget* owner, std::vector<UserStockDefinition>& stocks) {
                    // chooseTemplates is looked up when an import runs, not when the services are
                    // built, so a test may set it after opening the list. Left empty, it counts as
                    // a cancelled import.
                    ImportTemplatesInto(owner, stocks, messages, files, [this](frmStockImport& dialog) {
                        return chooseTemplates ? chooseTemplates(dialog) : int(QDialog::Rejected);
                    });
                },
                sheetStock};
    }

    QByteArray fileBytes() const
    {
        QFile file(library.path());
        // A file that is missing or cannot be opened gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A template file in the form of the open label-template format's own, one sheet per part.
    QString writeTemplates(const QStringList& parts)
    {
        // Each part becomes an A4 sheet of two by three labels, 90 × 40 mm in steps of 95 × 45 mm.
        // With the brand "Test", part S2 is later listed as "Test S2".
        QByteArray xml = "<?xml version=\"1.0\"?>\n<Glabels-templates>\n";
        for (const QString& part : parts)
            xml += "  <Template brand=\"Test\" part=\"" + part.toUtf8() +
                   "\" size=\"A4\" _description=\"Sheet\">\n"
                   "    <Label-rectangle id=\"0\" width=\"90mm\" height=\"40mm\" round=\"0\">\n"
                   "      <Layout nx=\"2\" ny=\"3\" x0=\"10mm\" y0=\"10mm\" dx=\"95mm\" dy=\"45mm\"/>\n"
                   "    </Label-rectangle>\n  </Template>\n";
        xml += "</Glabels-templates>\n";
        const QString path = m_dir.filePath(QStringLiteral("test-templates.xml"));
        // Closed when the function returns, which writes out its buffer before anyone opens the
        // path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        return path;
    }

    // Ticks every sheet of the import dialog and takes them.
    static int TakeAll(frmStockImport& import)
    {
        auto* grid = import.findChild<QTableWidget*>(QStringLiteral("grdTemplates"));
        // Ticks the rows from code, so it does not look at whether a user could tick them; it is
        // meant for files in which each sheet can be taken.
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->item(row, 0)->setCheckState(Qt::Checked);
        // The result a confirmed dialog would give, returned without pressing its button.
        return int(QDialog::Accepted);
    }

    static QPushButton* Button(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }

    QTemporaryDir m_dir;
    StockCatalogue catalogue;
    // Built from catalogue and m_dir, which have to be declared above it.
    UserStockLibrary library{catalogue, m_dir.filePath(QStringLiteral("stocks.xml"))};
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    std::function<int(frmStockImport&)> chooseTemplates;
};

TEST_F(StocksDialogTest, copyAndDeleteChangeTheListOnlyAndCancelKeepsTheFile)
{
    frmStocks dialog(nullptr, library, services());
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstStocks"));
    ASSERT_EQ(list->count(), 1);
    Button(dialog, "cmdCopy")->click();
    EXPECT_EQ(list->currentRow(), 1); // the copy, below its original
    list->setCurrentRow(0);
    // The second copy also goes directly below the original and pushes the first down to row 2.
    // The plain copy name is taken by then, so the new one gets "(2)", and the numbered copy
    // stands above the plain one.
    Button(dialog, "cmdCopy")->click();
    ASSERT_EQ(dialog.stocks().size(), 3u);
    EXPECT_EQ(dialog.stocks()[1].name, QStringLiteral("わたしの用紙 のコピー (2)"));
    EXPECT_EQ(dialog.stocks()[2].name, QStringLiteral("わたしの用紙 のコピー"));
    list->setCurrentRow(0);
    messages.answer(MessageAnswer::Ok);
    Button(dialog, "cmdDelete")->click();
    ASSERT_EQ(dialog.stocks().size(), 2u);
    // The row that moved up into the deleted one's place becomes current.
    EXPECT_EQ(list->currentRow(), 0);
    messages.answer(MessageAnswer::Ok); // drop the changes
    Button(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.saved());
    // Two copies and a deletion were dropped, so the file still holds just the original.
    EXPECT_EQ(ReadStocksFile(library.path()).stocks.size(), 1u);
    EXPECT_TRUE(catalogue.find(QStringLiteral("わたしの用紙")));

    frmStocks again(nullptr, library, services());
    messages.answer(MessageAnswer::Ok);
    Button(again, "cmdDelete")->click();
    // The only stock is gone, and with no row left there is nothing to edit.
    EXPECT_FALSE(Button(again, "cmdEdit")->isEnabled());
    // Unlike cmdCancel, this writes the empty list, and the stock disappears from the catalogue as
    // well as from the file.
    Button(again, "cmdUpdate")->click();
    EXPECT_TRUE(again.saved());
    EXPECT_TRUE(ReadStocksFile(library.path()).stocks.empty());
    EXPECT_FALSE(catalogue.find(QStringLiteral("わたしの用紙")));
}

TEST_F(StocksDialogTest, theFormShowsANamedPapersSizeAndAnEditKeepsTheStockAtItsPlace)
{
    frmStocks dialog(nullptr, library, services());
    // Called with the form in place of a modal run; the value it returns decides whether the list
    // takes over the edit.
    dialog.runForm = [](frmStockEdit& form) {
        auto* paper = form.findChild<QComboBox*>(QStringLiteral("cmbPaper"));
        auto* width = form.findChild<QDoubleSpinBox*>(QStringLiteral("spnPaperWidth"));
        paper->setCurrentIndex(1);
        EXPECT_DOUBLE_EQ(width->value(), 182);
        EXPECT_FALSE(width->isEnabled());
        // This entry is the custom paper, whose size the user may type.
        paper->setCurrentIndex(3);
        EXPECT_TRUE(width->isEnabled());
        width->setValue(200);
        form.findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
        return form.result();
    };
    Button(dialog, "cmdEdit")->click();
    ASSERT_EQ(dialog.stocks().size(), 1u);
    EXPECT_EQ(dialog.stocks()[0].paper, PaperKind::Custom);
    // Sizes are held in hundredths of a millimetre, so 200 mm is 20000. The height was never
    // typed: 257 mm stays from the 182 mm wide paper chosen just before.
    EXPECT_EQ(PaperSizeOf(dialog.stocks()[0]).width, 20000);
    EXPECT_EQ(PaperSizeOf(dialog.stocks()[0]).height, 25700);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StocksDialogTest, readingATemplateFileTakesTheTickedSheetsAndTellsWhatItTook)
{
    frmStocks dialog(nullptr, library, services());
    files.answer(QStringLiteral(KESTRO_SOURCE_DIR "/fuzz/corpus/templates/two-brands-templates.xml"));
    chooseTemplates = [](frmStockImport& import) {
        auto* grid = import.findChild<QTableWidget*>(QStringLiteral("grdTemplates"));
        EXPECT_EQ(grid->rowCount(), 11);
        for (int row = 0; row < grid->rowCount(); ++row) {
            // Column 0 holds the check box and column 1 the part name.
            const QString part = grid->item(row, 1)->text();
            // Only the sheets that can be taken can be ticked.
            EXPECT_EQ(bool(grid->item(row, 0)->flags() & Qt::ItemIsUserCheckable),
                      !part.startsWith(QStringLiteral("A-R")) && part != QStringLiteral("A-999") &&
                          part != QStringLiteral("B-ROLL") && part != QStringLiteral("G-MIX") &&
                          part != QStringLiteral("G-CD"))
                << part.toStdString();
            if (part == QStringLiteral("B-30") || part == QStringLiteral("G-2L"))
                grid->item(row, 0)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    };
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened[0].filterPattern, QStringLiteral("*-templates.xml *.xml"));
    // The stock from SetUp plus the two sheets ticked; rows left unticked are not taken.
    ASSERT_EQ(dialog.stocks().size(), 3u);
    EXPECT_EQ(dialog.stocks()[1].name, QStringLiteral("Beta B-30"));
    EXPECT_EQ(dialog.stocks()[2].name, QStringLiteral("Gamma G-2L"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("2 件の用紙を一覧に加えました.")));
    // The first of the imported stocks becomes current, so the user sees where they start.
    EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("lstStocks"))->currentRow(), 1);

    // A file that is no template file is told and changes nothing.
    files.answer(library.path());
    // The stocks file itself serves as the wrong file here.
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("テンプレートのファイルを読み込めません.")));
    EXPECT_EQ(dialog.stocks().size(), 3u);
}

// Enter on a stock opens its form; leaving the form with Esc or ｷｬﾝｾﾙ comes back to the list as it was, and the
// Enter never reaches the list's "確定".
TEST_F(StocksDialogTest, enterEditsAStockAndLeavingTheFormWithEscOrCancelKeepsTheListOpenAndTheFileAsItWas)
{
    const QByteArray before = fileBytes();
    const std::function<void(frmStockEdit&)> leaves[] = {
        [](frmStockEdit& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](frmStockEdit& form) { form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); },
    };
    for (const auto& leave : leaves) {
        messages.shown.clear();
        frmStocks dialog(nullptr, library, services());
        dialog.show();
        // The copy is current afterwards, so Return opens the form on row 1. It also gives the
        // list an unsaved change that a stray confirmation would write to the file.
        Button(dialog, "cmdCopy")->click(); // a change that only 確定 may write
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstStocks"));
        list->setFocus();
        int forms = 0;
        dialog.runForm = [&](frmStockEdit& form) {
            ++forms;
            // Changes the name before leaving, so that an edit taken over by mistake would show in
            // the list.
            form.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("TESTESC"));
            leave(form);
            return form.result();
        };
        QTest::keyClick(list, Qt::Key_Return);
        // Exactly one: Return must open the form, and its key event must not open it again after
        // the form is left.
        EXPECT_EQ(forms, 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.saved());
        ASSERT_EQ(dialog.stocks().size(), 2u);
        EXPECT_EQ(dialog.stocks()[1].name, QStringLiteral("わたしの用紙 のコピー"));
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(messages.shown.isEmpty());
        // The unsaved copy makes closing ask a question, which needs its answer ready. Dropping
        // the change leaves the file as it was for the next round.
        messages.answer(MessageAnswer::Ok);
        dialog.reject();
    }
}

// Imported stocks are in the list until 確定 or 更新 writes it; the message says so with the information icon, and
// closing the list otherwise asks first.
TEST_F(StocksDialogTest, importedStocksAreKeptByDecisionAndClosingWithoutItAsksBeforeDroppingThem)
{
    const QByteArray before = fileBytes();
    chooseTemplates = TakeAll;
    frmStocks dialog(nullptr, library, services());
    dialog.show();
    files.answer(writeTemplates({QStringLiteral("S2"), QStringLiteral("S3")}));
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("2 件の用紙を一覧に加えました. [確定] か [更新] で保存されます."));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);

    // Cancel answers the question whether to drop the changes, so the list stays open with the
    // three stocks.
    messages.answer(MessageAnswer::Cancel);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.stocks().size(), 3u);
    EXPECT_EQ(fileBytes(), before);

    // Confirming writes without a question; the count of two messages at the end of the test
    // covers this as well.
    Button(dialog, "cmdDecision")->click();
    EXPECT_FALSE(dialog.isVisible());
    const StocksFileRead read = ReadStocksFile(library.path());
    ASSERT_EQ(read.stocks.size(), 3u);
    EXPECT_EQ(read.stocks[2].name, QStringLiteral("Test S3"));
    EXPECT_EQ(read.stocks[2].paper, PaperKind::A4);

    // Nothing changed, nothing asked.
    frmStocks again(nullptr, library, services());
    // Opened on the saved stocks and left alone, so cmdCancel closes it at once. No answer is
    // queued because none may be needed.
    again.show();
    Button(again, "cmdCancel")->click();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(messages.shown.size(), 2);
}

// 削除 asks, naming the stock, and says so when the open sheet uses it; Cancel keeps it.
TEST_F(StocksDialogTest, deleteAsksNamingTheStockAndSaysWhenTheOpenSheetUsesIt)
{
    frmStocks dialog(nullptr, library, services(QStringLiteral("わたしの用紙")));
    Button(dialog, "cmdCopy")->click();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstStocks"));
    const QString inUse = QStringLiteral("開いているラベルシートはこの用紙を使っています.");
    const struct {
        int row;
        MessageAnswer answer;
        const char16_t* name;
        bool usedBySheet;
        std::size_t left;
    } cases[] = {
        {0, MessageAnswer::Cancel, u"わたしの用紙", true, 2},
        {1, MessageAnswer::Ok, u"わたしの用紙 のコピー", false, 1},
        {0, MessageAnswer::Ok, u"わたしの用紙", true, 0},
    };
    // The cases build on one another. The list starts as original and copy: cancelling leaves 2,
    // deleting the copy leaves 1, and deleting the original leaves 0, so their order matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        list->setCurrentRow(c.row);
        const qsizetype shown = messages.shown.size();
        messages.answer(c.answer);
        Button(dialog, "cmdDelete")->click();
        ASSERT_EQ(messages.shown.size(), shown + 1);
        const auto& box = messages.shown.last();
        EXPECT_TRUE(box.text.startsWith(
            QStringLiteral("ユーザー定義の用紙「%1」を削除しますか?").arg(QString::fromUtf16(c.name))))
            << box.text.toStdString();
        // The copy's name begins with the name of the stock in use, so the dialog has to compare
        // whole names to leave the notice out.
        EXPECT_EQ(box.text.contains(inUse), c.usedBySheet);
        EXPECT_EQ(box.icon, MessageIcon::Question);
        EXPECT_EQ(dialog.stocks().size(), c.left);
    }
}

// Tab goes through the form's fields in the order they are laid out, then to its buttons.
TEST_F(StocksDialogTest, theFormsTabOrderFollowsItsFieldsAsLaidOut)
{
    frmStockEdit form(nullptr, {}, {}, messages);
    const char* const expected[] = {"txtName",        "cmbPaper",  "spnPaperWidth", "spnPaperHeight", "spnLabelWidth",
                                    "spnLabelHeight", "spnCorner", "spnColumns",    "spnRows",        "spnX0",
                                    "spnY0",          "spnDx",     "spnDy",         "chkRuledLines",  "chkCuttingLines",
                                    "cmdDecision",    "cmdCancel"};
    QStringList order;
    QWidget* widget = form.findChild<QWidget*>(QStringLiteral("txtName"));
    // Follows the focus chain directly, so the form need not be shown. The chain is a ring and
    // txtName itself meets the conditions below, so the inner loop ends.
    for (std::size_t step = 0; step < std::size(expected); ++step) {
        order << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        // Passes over widgets that Tab does not reach, those without a name, and Qt's own inner
        // parts, such as the line edit inside a spin box, whose names begin with "qt_".
        while (!(widget->focusPolicy() & Qt::TabFocus) || widget->objectName().isEmpty() ||
               widget->objectName().startsWith(QLatin1String("qt_")));
    }
    QStringList wanted;
    for (const char* name : expected)
        wanted << QLatin1String(name);
    EXPECT_EQ(order, wanted);
}

// A name with a control character is refused in the form, naming the character; nothing is taken.
TEST_F(StocksDialogTest, theFormRefusesANameWithAControlCharacter)
{
    frmStocks dialog(nullptr, library, services());
    dialog.runForm = [](frmStockEdit& form) {
        // The literal is split after \x1b because a hex escape takes in the hex digits that
        // follow, and B is one of them.
        form.findChild<QLineEdit*>(QStringLiteral("txtName"))
            ->setText(QStringLiteral("A\x1b"
                                     "B"));
        form.findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
        // The refused form was not accepted, so its result tells the list to add nothing.
        return form.result();
    };
    Button(dialog, "cmdAdd")->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("制御文字 (\\x1b)")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(dialog.stocks().size(), 1u);
}

// Two programs, one stocks file: while this list is open, another program imports two sheets; the list's own change
// is then made to what the file holds, and the other program's sheets stay.
TEST_F(StocksDialogTest, aSaveKeepsTheSheetsAnotherProgramWroteMeanwhile)
{
    QTemporaryDir config;
    // Lies below a folder of its own, at the place where the other program looks once
    // XDG_CONFIG_HOME points to that folder.
    UserStockLibrary shared(catalogue, config.filePath(QStringLiteral("Velmora for Win/stocks.xml")));
    UserStockDefinition s1;
    s1.name = QStringLiteral("S1");
    ASSERT_EQ(shared.Save({s1}).error, std::nullopt);
    // Has to be opened before the other program runs, so that this list knows only S1.
    frmStocks dialog(nullptr, shared, services());
    dialog.show();

    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Lets the program start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    other.setProcessEnvironment(environment);
    other.start(QStringLiteral(KESTRO_V_EXECUTABLE),
                {QStringLiteral("--import-stocks"), writeTemplates({QStringLiteral("S2"), QStringLiteral("S3")})});
    ASSERT_TRUE(other.waitForFinished(20000));
    // A failed import would make the later comparison of names meaningless, so the test stops here
    // with the program's own error output.
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    Button(dialog, "cmdCopy")->click();
    Button(dialog, "cmdDecision")->click();
    EXPECT_FALSE(dialog.isVisible());
    std::vector<QString> names;
    for (const UserStockDefinition& d : ReadStocksFile(shared.path()).stocks)
        names.push_back(d.name);
    // The sheets from the file come first and this list's copy is added at the end, although the
    // dialog had the copy directly below S1.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("S1"), QStringLiteral("Test S2"), QStringLiteral("Test S3"),
                                           QStringLiteral("S1 のコピー")}));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    // The save also brings the other program's sheets into this program's catalogue.
    EXPECT_TRUE(catalogue.find(QStringLiteral("Test S2")));
}

// A save that fails says so once, naming the stocks file once, and leaves the list open with its changes.
TEST_F(StocksDialogTest, aFailedSaveNamesTheFileOnceAndKeepsTheListOpen)
{
    frmStocks dialog(nullptr, library, services());
    dialog.show();
    Button(dialog, "cmdCopy")->click();
    // A folder with something in it takes the file's name, so the save can neither open nor
    // replace it. Unlike a permission, this also stops a user with full rights.
    ASSERT_TRUE(QFile::remove(library.path()));
    ASSERT_TRUE(QDir().mkpath(library.path() + QStringLiteral("/inside")));
    Button(dialog, "cmdDecision")->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text.count(QStringLiteral("stocks.xml")), 1) << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(dialog.isVisible());
    // The copy is still pending, so the user can try to save again without repeating the work.
    EXPECT_EQ(dialog.stocks().size(), 2u);
    EXPECT_FALSE(dialog.saved());
}

} // namespace
} // namespace kestro
