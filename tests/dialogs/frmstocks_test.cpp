// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmstockimport.h"
#include "dialogs/frmstocks.h"
#include "settings/stockfile.h"
#include "support/fakes.h"
#include "support/modal.h"
#include "support/scriptedmessagebox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestro {
namespace {

using test::ScriptedFileDialogs;
using test::ScriptedMessageBox;

class StocksDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        UserStockDefinition d;
        d.name = QStringLiteral("わたしの用紙");
        ASSERT_EQ(library.Save({d}), std::nullopt);
    }
    void TearDown() override { SetUserStocks({}); }

    StocksDialogServices services()
    {
        return {messages, files, [this](QWidget* owner, std::vector<UserStockDefinition>& stocks) {
                    ImportTemplatesInto(owner, stocks, messages, files, [this](frmStockImport& dialog) {
                        return chooseTemplates ? chooseTemplates(dialog) : int(QDialog::Rejected);
                    });
                }};
    }

    static QPushButton* Button(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }

    QTemporaryDir m_dir;
    UserStockLibrary library{m_dir.filePath(QStringLiteral("stocks.xml"))};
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
    Button(dialog, "cmdCopy")->click();
    ASSERT_EQ(dialog.stocks().size(), 3u);
    EXPECT_EQ(dialog.stocks()[1].name, QStringLiteral("わたしの用紙 のコピー (2)"));
    EXPECT_EQ(dialog.stocks()[2].name, QStringLiteral("わたしの用紙 のコピー"));
    list->setCurrentRow(0);
    Button(dialog, "cmdDelete")->click();
    ASSERT_EQ(dialog.stocks().size(), 2u);
    EXPECT_EQ(list->currentRow(), 0);
    Button(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.saved());
    EXPECT_EQ(ReadStocksFile(library.path()).stocks.size(), 1u);
    EXPECT_TRUE(FindStock(QStringLiteral("わたしの用紙")));

    frmStocks again(nullptr, library, services());
    Button(again, "cmdDelete")->click();
    EXPECT_FALSE(Button(again, "cmdEdit")->isEnabled());
    Button(again, "cmdUpdate")->click();
    EXPECT_TRUE(again.saved());
    EXPECT_TRUE(ReadStocksFile(library.path()).stocks.empty());
    EXPECT_FALSE(FindStock(QStringLiteral("わたしの用紙")));
}

TEST_F(StocksDialogTest, theFormShowsANamedPapersSizeAndAnEditKeepsTheStockAtItsPlace)
{
    frmStocks dialog(nullptr, library, services());
    dialog.runForm = [](frmStockEdit& form) {
        auto* paper = form.findChild<QComboBox*>(QStringLiteral("cmbPaper"));
        auto* width = form.findChild<QDoubleSpinBox*>(QStringLiteral("spnPaperWidth"));
        paper->setCurrentIndex(1);
        EXPECT_DOUBLE_EQ(width->value(), 182);
        EXPECT_FALSE(width->isEnabled());
        paper->setCurrentIndex(3);
        EXPECT_TRUE(width->isEnabled());
        width->setValue(200);
        form.findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
        return form.result();
    };
    Button(dialog, "cmdEdit")->click();
    ASSERT_EQ(dialog.stocks().size(), 1u);
    EXPECT_EQ(dialog.stocks()[0].paper, PaperKind::Custom);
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
            const QString part = grid->item(row, 1)->text();
            // Only the sheets that can be taken can be ticked.
            EXPECT_EQ(bool(grid->item(row, 0)->flags() & Qt::ItemIsUserCheckable),
                      !part.startsWith(QStringLiteral("A-R")) && part != QStringLiteral("A-999") &&
                          part != QStringLiteral("B-A3") && part != QStringLiteral("B-ROLL") &&
                          part != QStringLiteral("G-MIX") && part != QStringLiteral("G-CD"))
                << part.toStdString();
            if (part == QStringLiteral("B-30") || part == QStringLiteral("G-2L"))
                grid->item(row, 0)->setCheckState(Qt::Checked);
        }
        return int(QDialog::Accepted);
    };
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened[0].filterPattern, QStringLiteral("*-templates.xml *.xml"));
    ASSERT_EQ(dialog.stocks().size(), 3u);
    EXPECT_EQ(dialog.stocks()[1].name, QStringLiteral("Beta B-30"));
    EXPECT_EQ(dialog.stocks()[2].name, QStringLiteral("Gamma G-2L"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("2 件の用紙を取り込みました.")));
    EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("lstStocks"))->currentRow(), 1);

    // A file that is no template file is told and changes nothing.
    files.answer(library.path());
    Button(dialog, "cmdImport")->click();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("テンプレートのファイルを読み込めません.")));
    EXPECT_EQ(dialog.stocks().size(), 3u);
}

} // namespace
} // namespace kestro
