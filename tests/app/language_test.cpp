// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/modal.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kestro {
namespace {

// One run of the program in a language, over a store of its own in a temporary folder.
struct ProgramRun {
    // Only the parts the window needs are plain members, built before this body runs. The store
    // and the window are made here because the store needs the path of `root` and the window's
    // services are put together from the store. The checks are EXPECT because gtest's ASSERT
    // macros return from the function, which a constructor does not allow.
    explicit ProgramRun(UiLanguage language)
        : language(language)
    {
        EXPECT_TRUE(root.isValid());
        store = std::make_unique<SettingsStore>(root.path());
        window = std::make_unique<frmMain>(
            MainWindowServices{*store, stocks, messages, files, choosers, screen, printer, QString()});
        EXPECT_TRUE(window->Load());
        window->show();
        window->activateWindow();
        // Showing and activating only ask the window system for it. The wait runs the event loop
        // until the window is active, so that a test starts with a window ready for input.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Finds a command by its object name rather than its caption, so the same test steps work in
    // either language. The result is null for an unknown name, and callers that go on to use it at
    // once rely on the name being right.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }

    // Types a first line through the text entry dialog and confirms it, as a user would.
    void enterText(const QString& text)
    {
        // The steps for the dialog are set up before the command is triggered, because a modal
        // dialog keeps `trigger()` from returning until it is closed. The text is captured by
        // value as the steps run later, from inside that call.
        test::OnNextModal([text](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("txtItemEdit0"))->setText(text);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")), Qt::LeftButton);
        });
        action("mnuInputGrid")->trigger();
    }

    // Ends the run; the settings file as shutdown left it.
    QByteArray close()
    {
        // The window goes first, then the store, and the file is read only after both are gone.
        // Afterwards both pointers are null, so `action()` and `enterText()` must not be called
        // again. The bytes are returned by value because the temporary folder goes with this
        // object.
        EXPECT_TRUE(window->close());
        window.reset();
        const QString path = SettingsStore::StoreFilePath(root.path(), QStringLiteral("Velmora for Win"));
        store.reset();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // Members are built in the order they are declared and destroyed in reverse. Being first, the
    // language is in place before anything else here exists and lasts until all of it is gone.
    const InterfaceLanguage language;
    QTemporaryDir root;
    StockCatalogue stocks;
    test::ScriptedMessageBox messages;
    test::ScriptedFileDialogs files;
    test::ScriptedChoosers choosers;
    test::FixedScreen screen;
    test::MemoryPrinter printer;
    // Declared after everything the window is given, with the window last, so a test that stops
    // early without `close()` still destroys the window before the store and the store before its
    // folder.
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<frmMain> window;
};

// An English-speaking user sees the menus, the commands, their keys and the messages in English.
TEST(EnglishInterface, menusCommandsAndMessagesAreEnglish)
{
    ProgramRun run(UiLanguage::English);
    QStringList menus;
    for (QAction* menu : run.window->menuBar()->actions())
        menus << menu->text();
    // Comparing whole lists checks the order and the number of the menus as well as their words.
    EXPECT_EQ(menus, QStringList({QStringLiteral("&File"), QStringLiteral("&Input"), QStringLiteral("&Options"),
                                  QStringLiteral("&Print"), QStringLiteral("&Help")}));
    // Captions are compared exactly, with the mnemonic's ampersand and the leading space of the
    // zoom item. An empty shortcut means the command must have none.
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"mnuFileOpen", "&Open Label File...", "Ctrl+O"}, {"mnuFileExit", "E&xit Velmora", ""},
        {"mnuInputGrid", "Enter &Items...", "Ctrl+I"},    {"mnuOtherZoomItem1", " &75%", "F6"},
        {"mnuPrintPdf", "&Export as PDF...", ""},         {"mnuHelpAbout", "&About...", ""},
    };
    for (const auto& item : items) {
        QAction* action = run.action(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QLatin1String(item.caption));
        EXPECT_EQ(action->shortcut().toString(), QLatin1String(item.shortcut));
    }
    EXPECT_EQ(run.action("mnuFileOpen")->toolTip(), QStringLiteral("Opens a label file"));
    EXPECT_EQ(run.window->windowTitle(), QStringLiteral("Untitled - Velmora for Win"));

    // A change is named in the undo command, and leaving the sheet unsaved asks in English.
    run.enterText(QStringLiteral("ABC"));
    EXPECT_EQ(run.action("mnuInputUndo")->text(), QStringLiteral("&Undo: Enter Items"));
    EXPECT_EQ(run.window->windowTitle(), QStringLiteral("Untitled - Velmora for Win (Modified)"));
    // The answer is scripted before the command, since the question comes up while `trigger()` is
    // still running.
    run.messages.answer(MessageAnswer::No);
    run.action("mnuFileNewFile")->trigger();
    ASSERT_EQ(run.messages.shown.size(), 1);
    EXPECT_EQ(run.messages.shown[0].text, QStringLiteral("The data has changed. Save it?"));

    // A refused comma says why.
    test::OnNextModal([](QDialog* dialog) {
        // The refused entry leaves the dialog open, so the Cancel click is needed to close it and
        // let `trigger()` return.
        dialog->findChild<QLineEdit*>(QStringLiteral("txtItemEdit0"))->setText(QStringLiteral("A,B"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    run.action("mnuInputGrid")->trigger();
    // The list still holds the question about saving from before, so the refusal is the second
    // message, at index 1.
    ASSERT_EQ(run.messages.shown.size(), 2);
    EXPECT_EQ(run.messages.shown[1].text,
              QStringLiteral("An item cannot hold a \",\": label files keep the items apart with commas."));
    run.close();
}

// Every dialog a menu command opens carries that command's own words as its title.
TEST(EnglishInterface, dialogTitlesMatchTheirMenuCommands)
{
    ProgramRun run(UiLanguage::English);
    // The titles are the Japanese source texts, which together with the context form the key of a
    // translation. One context may serve several commands: the merge dialog has one title for CSV
    // files and another for images.
    const struct {
        const char* command;
        const char* context;
        const char* title;
    } dialogs[] = {
        {"mnuInputGrid", "kestro::frmTextEdit", "項目の入力"},
        {"mnuInputCsv", "kestro::frmCsvImport", "CSVファイルから読み込む"},
        {"mnuOtherItem", "kestro::frmItemSetting", "項目の設定"},
        {"mnuOtherCorrect", "kestro::frmPosCorrect", "位置の補正"},
        {"mnuOtherGridLine", "kestro::frmGridSetting", "グリッドの設定"},
        {"mnuOtherStocks", "kestro::frmStocks", "ユーザー定義の用紙"},
        {"mnuPrintSelected", "kestro::frmLabelSelect", "ラベルを選んで印刷"},
        {"mnuPrintCsv", "kestro::frmCsvMerge", "CSVファイルから印刷"},
        {"mnuPrintImages", "kestro::frmCsvMerge", "フォルダのイメージから印刷"},
        {"mnuPrintCalibration", "kestro::frmPrinterCalibration", "プリンタの調整"},
    };
    for (const auto& dialog : dialogs) {
        QAction* action = run.action(dialog.command);
        ASSERT_NE(action, nullptr) << dialog.command;
        // Works on a copy, as `remove` changes the string it is called on. "Enter &Items..."
        // becomes "Enter Items", the form a title has.
        const QString command = QString(action->text()).remove(QLatin1Char('&')).remove(QLatin1String("..."));
        // No dialog is opened; the title is looked up directly. When a translation is missing,
        // `translate` gives back the Japanese source text, which differs from the English command
        // and so fails here.
        EXPECT_EQ(QCoreApplication::translate(dialog.context, dialog.title), command) << dialog.command;
    }
    run.close();
}

// What the program writes does not depend on the language: the same session under either language leaves the same
// label file byte for byte, and the same settings but for where the dialogs were, which follows their sizes.
TEST(EnglishInterface, settingsAndLabelFilesAreTheSameInEitherLanguage)
{
    // Both runs save to this one path, outside their own folders, so that the path noted in the
    // settings is the same for both. The second run overwrites the file, which is why each run's
    // bytes are read within its own pass.
    const QTemporaryDir sheets;
    const QString path = sheets.filePath(QStringLiteral("sheet.dat"));
    QByteArray settings[2];
    QByteArray labels[2];
    for (const UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
        const int i = language == UiLanguage::English ? 1 : 0;
        ProgramRun run(language);
        run.enterText(QStringLiteral("ABC"));
        run.files.answer(path);
        run.action("mnuFileSave")->trigger();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        labels[i] = file.readAll();
        // The session is saved by now, so closing has no changes to ask about. `split` returns
        // copies, so the loop does not depend on the temporary that `close()` returned.
        for (const QByteArray& line : run.close().split('\n')) {
            if (!line.startsWith("TextEditPos=") && !line.startsWith("ItemSettingPos="))
                settings[i] += line + '\n';
        }
    }
    // Two empty files would also be equal, so the comparison counts only once the first is known
    // to hold something. The check for the recent file does the same for the settings.
    EXPECT_FALSE(labels[0].isEmpty());
    EXPECT_EQ(labels[1].toStdString(), labels[0].toStdString());
    EXPECT_TRUE(settings[0].contains("RecentFile1=")) << "the session reached the settings";
    EXPECT_EQ(settings[1].toStdString(), settings[0].toStdString());
}

} // namespace
} // namespace kestro
