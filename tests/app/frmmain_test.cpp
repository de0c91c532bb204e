#include "app/frmmain.h"
#include "document/labelfile.h"
#include "base/cp932.h"
#include "layout/catalogue.h"
#include "settings/settingsstore.h"
#include "support/busyprobe.h"
#include "support/fakes.h"
#include "support/memoryprinter.h"
#include "support/scriptedmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kestro {
namespace {

using test::FixedScreen;
using test::ScriptedFileDialogs;
using test::ScriptedMessageBox;

// One program run against a store in a temporary folder that outlives the run, so a second run is a restart.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    frmMain& start(const QString& windowsFolder = QString())
    {
        EXPECT_TRUE(load(windowsFolder));
        m_window->show();
        // Shortcuts reach only the active window.
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    // Builds the window and runs its start-up; false when the user ended the program there.
    bool load(const QString& windowsFolder = QString())
    {
        m_window.reset();
        m_store = std::make_unique<SettingsStore>(m_root.path());
        m_window =
            std::make_unique<frmMain>(MainWindowServices{*m_store, messages, files, screen, printer, windowsFolder});
        return m_window->Load();
    }

    // Closes the window as the close box would; true when it really closed.
    bool closeWindow()
    {
        const bool closed = m_window->close();
        if (closed) {
            m_window.reset();
            m_store.reset();
        }
        return closed;
    }

    QString stored(const QString& key)
    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        const QVariant value = ini.value(QStringLiteral("Settings/") + key);
        return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    }

    QMap<QString, QString> storedAll()
    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        QMap<QString, QString> all;
        ini.beginGroup(QStringLiteral("Settings"));
        for (const QString& key : ini.allKeys())
            all.insert(key, ini.value(key).toString());
        return all;
    }

    template <typename T = QAction> T* find(const char* name)
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    int checkedZoomItem()
    {
        int checked = -1;
        for (int i = 0; i < 4; ++i) {
            if (find(QStringLiteral("mnuOtherZoomItem%1").arg(i).toLatin1().constData())->isChecked()) {
                EXPECT_EQ(checked, -1) << "two zoom items carry the check mark";
                checked = i;
            }
        }
        return checked;
    }

    QTemporaryDir m_root;
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    FixedScreen screen;
    test::MemoryPrinter printer;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<frmMain> m_window;
};

TEST_F(MainWindowTest, firstStartCentresA7000By6000WindowAt75Percent)
{
    frmMain& window = start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win"));
    // 6795 × 5310 centred on 19200 × 14400 twips, then 7000 × 6000, at 15 twips per pixel.
    EXPECT_EQ(window.geometry(), QRect(414, 303, 467, 400));
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(checkedZoomItem(), 1);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 0.75);
    EXPECT_EQ(window.document().LabelCount, 6);
    EXPECT_FALSE(window.document().Modified);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, menusCarryTheirCaptionsAndShortcuts)
{
    start();
    const struct {
        const char* name;
        const char16_t* caption;
        const char* shortcut;
    } items[] = {
        {"mnuFileNewFile", u"ラベルファイルを新規に作成する(&N)", ""},
        {"mnuFileOpen", u"ラベルファイルを開く(&O)...", "Ctrl+O"},
        {"mnuFileSave", u"ラベルファイルの上書き保存(&S)...", "Ctrl+S"},
        {"mnuFileUpdate", u"名前を付けてラベルファイルの保存(&A)...", "Ctrl+A"},
        {"mnuFileExit", u"Velmora の終了(&X)", ""},
        {"mnuInputGrid", u"項目の入力(&I)...", "Ctrl+I"},
        {"mnuOtherItem", u"項目の設定(&S)...", ""},
        {"mnuOtherCorrect", u"位置の補正(&C)...", ""},
        {"mnuOtherZoomItem0", u" 50㌫(&1)", "F5"},
        {"mnuOtherZoomItem1", u" 75㌫(&2)", "F6"},
        {"mnuOtherZoomItem2", u"100㌫(&3)", "F7"},
        {"mnuOtherZoomItem3", u"200㌫(&4)", "F8"},
        {"mnuOtherGridLine", u"グリッドの設定(&G)...", ""},
        {"mnuPrintSetting", u"プリンタの設定(&S)...", ""},
        {"mnuPrintPrint", u"印刷(&P)", "Ctrl+P"},
        {"mnuHelpCommand", u"目次(&C)", ""},
        {"mnuHelpSerh", u"キーワードで検索(&S)...", ""},
        {"mnuHelpAbout", u"バージョン情報(&A)...", ""},
    };
    for (const auto& item : items) {
        QAction* action = find(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf16(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut().toString(), QLatin1String(item.shortcut)) << item.name;
    }
}

TEST_F(MainWindowTest, toolbarHasThirteenEntriesWithToolTips)
{
    start();
    auto* toolbar = find<QWidget>("Toolbar1");
    ASSERT_NE(toolbar, nullptr);
    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), 13);
    const char* keys[] = {nullptr, "NewFile", "OpenFile", "SaveFile", nullptr, "Input", nullptr,
                          "Item",  "Correct", nullptr,    "Print",    nullptr, "Help"};
    for (int i = 0; i < 13; ++i) {
        if (!keys[i]) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(actions[i]->objectName(), QLatin1String(keys[i]));
        EXPECT_FALSE(actions[i]->icon().isNull()) << keys[i];
        EXPECT_FALSE(actions[i]->toolTip().isEmpty()) << keys[i];
    }
    EXPECT_EQ(actions[12]->toolTip(), QStringLiteral("ヘルプを表示します"));
    EXPECT_TRUE(toolbar->isVisible());
}

TEST_F(MainWindowTest, choosingTheZoomAlreadyShownDrawsNothing)
{
    frmMain& window = start();
    window.SetZoom(2);
    const int redraws = window.RedrawCount();
    QTest::keyClick(&window, Qt::Key_F7);
    EXPECT_EQ(window.RedrawCount(), redraws);
    EXPECT_EQ(checkedZoomItem(), 2);
}

TEST_F(MainWindowTest, f8From75PercentDrawsAtTwiceTheSizeWithLongerScrollBars)
{
    frmMain& window = start();
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    const int verticalBefore = vertical->maximum();
    const int horizontalBefore = horizontal->maximum();
    const int redraws = window.RedrawCount();
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_EQ(checkedZoomItem(), 3);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 2.0);
    EXPECT_EQ(window.RedrawCount(), redraws + 1);
    EXPECT_GT(vertical->maximum(), verticalBefore);
    EXPECT_GT(horizontal->maximum(), horizontalBefore);
    // AOne_28321 is 10319 × 14572 twips: at 200 % the sheet picture is 20638 × 29144 twips.
    EXPECT_EQ(find<QWidget>("picPaper")->size(), QSize(1376, 1943));
}

// At 200 % the backdrop is far taller than 32767 twips' worth of a small window; every part must stay reachable.
TEST_F(MainWindowTest, scrollBarsReachTheWholeSheetAt200Percent)
{
    frmMain& window = start();
    window.SetZoom(3);
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    auto* backdrop = find<QWidget>("picForm");
    auto* client = window.centralWidget();
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    // The backdrop's bottom-right corner sits at the inner corner of the two scroll bars.
    EXPECT_NEAR(backdrop->geometry().bottom() + 1, client->height() - horizontal->height(), 1);
    EXPECT_NEAR(backdrop->geometry().right() + 1, client->width() - vertical->width(), 1);
}

TEST_F(MainWindowTest, scrollingMovesSheetAndBackdropTogether)
{
    start();
    auto* paper = find<QWidget>("picPaper");
    auto* backdrop = find<QWidget>("picForm");
    // 630 twips inside the backdrop, just below the 390-twip toolbar.
    EXPECT_EQ(paper->pos(), QPoint(42, 26 + 42));
    EXPECT_EQ(backdrop->pos(), QPoint(0, 26));
    find<QScrollBar>("hscView")->setValue(300);
    find<QScrollBar>("vscView")->setValue(600);
    EXPECT_EQ(paper->pos(), QPoint(22, 26 + 2));
    EXPECT_EQ(backdrop->pos(), QPoint(-20, 26 - 40));
}

TEST_F(MainWindowTest, windowNeverShrinksBelow5000By3000Twips)
{
    frmMain& window = start();
    window.resize(100, 80);
    QCoreApplication::processEvents();
    EXPECT_GE(window.width(), 333);
    EXPECT_GE(window.height(), 200);
}

TEST_F(MainWindowTest, rightButtonOnTheBackdropShowsThePopupWithItsBoldDefault)
{
    start();
    auto* backdrop = find<QWidget>("picForm");
    auto* popup = find<QMenu>("mnuPM_Peper");
    QTest::mouseRelease(backdrop, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->defaultAction()->objectName(), QStringLiteral("mnuPM_PeperInputGrid"));
    EXPECT_FALSE(find<QMenu>("mnuPM_PeperZoom")->menuAction()->isVisible());
    popup->hide();
    QTest::mouseRelease(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(MainWindowTest, helpButtonOpensTheAboutBox)
{
    start();
    QString title;
    QTimer::singleShot(0, [&title] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    find("Help")->trigger();
    EXPECT_EQ(title, QStringLiteral("Velmora for Win のバージョン情報"));
}

TEST_F(MainWindowTest, closingUnchangedAsksNothing)
{
    start();
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, cancelInTheSavePromptKeepsWindowAndDocument)
{
    frmMain& window = start();
    window.document().Texts[0].setItem(0, u"keep me");
    window.MarkDocumentModified();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win(更新)"));
    messages.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("データが変更されています、保存しますか？"));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QStringLiteral("keep me"));
}

TEST_F(MainWindowTest, yesThenCancelledSaveAsStillClosesAndWritesTheWindowSettings)
{
    frmMain& window = start();
    window.SetZoom(0);
    window.MarkDocumentModified();
    messages.answer(MessageAnswer::Yes);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(files.saved.size(), 1);
    EXPECT_EQ(stored(QStringLiteral("MainViewZoomType")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, closingWritesTheSixWindowAndViewKeysAndNothingElse)
{
    frmMain& window = start();
    QMap<QString, QString> before = storedAll();
    window.move(window.x() + 20, window.y() + 10);
    window.SetZoom(3);
    EXPECT_TRUE(closeWindow());
    QMap<QString, QString> after = storedAll();
    for (const char* key :
         {"MainPos", "TextEditPos", "ItemSettingPos", "MainWindowState", "MainViewZoomType", "MainIniSetup"}) {
        before.remove(QLatin1String(key));
        after.remove(QLatin1String(key));
    }
    EXPECT_EQ(before, after);
    EXPECT_EQ(stored(QStringLiteral("MainViewZoomType")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("MainPos")), QStringLiteral("6510,4695,6000,7005"));
}

TEST_F(MainWindowTest, theZoomChosenLastIsTheZoomOfTheNextStart)
{
    start().SetZoom(3);
    ASSERT_TRUE(closeWindow());
    frmMain& again = start();
    EXPECT_EQ(checkedZoomItem(), 3);
    EXPECT_DOUBLE_EQ(again.ZoomFactor(), 2.0);
}

TEST_F(MainWindowTest, closedMaximisedStartsMaximisedAndRestoresTheNormalRectangle)
{
    frmMain& window = start();
    window.setGeometry(100, 120, 500, 420);
    window.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainWindowState")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("MainPos")), QStringLiteral("1500,1800,6300,7500"));

    frmMain& again = start();
    EXPECT_TRUE(again.isMaximized());
    again.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), QRect(100, 120, 500, 420));
}

TEST_F(MainWindowTest, closedMinimisedStartsMinimised)
{
    frmMain& window = start();
    window.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainWindowState")), QStringLiteral("1"));
    EXPECT_TRUE(start().isMinimized());
}

TEST_F(MainWindowTest, aStoredRectangleOffEveryScreenIsBroughtBack)
{
    start();
    ASSERT_TRUE(closeWindow());
    {
        SettingsStore store(m_root.path());
        store.Write(QStringLiteral("Velmora for Win"), QStringLiteral("Settings"), QStringLiteral("MainPos"),
                    QStringLiteral("150000,90000,6000,7000"));
    }
    frmMain& window = start();
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screenArea.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
}

TEST_F(MainWindowTest, saveAsNamesTheCaptionAndOpenOfAForeignFileChangesNothing)
{
    frmMain& window = start();
    const QString path = m_root.filePath(QStringLiteral("sample.dat"));
    files.answer(path);
    window.document().Texts[1].setItem(0, u"first");
    window.MarkDocumentModified();
    window.SaveDocument(); // unnamed: goes through Save As
    ASSERT_EQ(files.saved.size(), 1);
    EXPECT_EQ(files.saved[0].title, QStringLiteral("ラベルファイルの保存"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win"));
    EXPECT_FALSE(window.document().Modified);

    const QString foreign = m_root.filePath(QStringLiteral("foreign.dat"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KESTRO-V Ver2.01\r\n");
    file.close();
    window.MarkDocumentModified();
    messages.answer(MessageAnswer::No);
    files.answer(foreign);
    window.OpenDocument();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win(更新)"));
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.document().FilePath, path);
    EXPECT_EQ(window.document().Texts[1].ItemText[0].trimmed(), QStringLiteral("first"));

    window.document().LabelStyleName = LabelStyles()[3].displayName.toString();
    window.SaveDocument();
    window.NewDocument();
    EXPECT_EQ(window.document().LabelCount, 6);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win"));
    files.answer(path);
    window.OpenDocument();
    EXPECT_EQ(window.document().LabelCount, 16);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win"));
}

TEST_F(MainWindowTest, aZoomIndexOutsideTheMenuChangesNoMark)
{
    frmMain& window = start();
    const int redraws = window.RedrawCount();
    window.SetZoom(7);
    window.SetZoom(-1);
    EXPECT_EQ(checkedZoomItem(), 1);
    EXPECT_EQ(window.RedrawCount(), redraws);
}

TEST_F(MainWindowTest, shortcutsAndToolbarButtonsReachTheFileCommandsAndGiveTheFocusBackToTheSheet)
{
    frmMain& window = start();
    auto* paper = find<QWidget>("picPaper");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); // unnamed: Save As
    EXPECT_EQ(files.saved.size(), 1);
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(files.saved.size(), 2);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened[0].title, QStringLiteral("ラベルファイルを開く"));
    EXPECT_EQ(files.opened[0].filterDescription, QStringLiteral("Data file (*.dat)"));
    EXPECT_EQ(files.opened[0].filterPattern, QStringLiteral("*.dat"));
    EXPECT_EQ(files.opened[0].defaultSuffix, QStringLiteral("dat"));

    find("OpenFile")->trigger();
    EXPECT_EQ(files.opened.size(), 2);
    find("SaveFile")->trigger();
    EXPECT_EQ(files.saved.size(), 3);
    window.MarkDocumentModified();
    find("NewFile")->trigger(); // the save prompt is answered Cancel
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(messages.shown.size(), 1);
    find("mnuOtherItem")->trigger();
    EXPECT_TRUE(paper->hasFocus());
}

TEST_F(MainWindowTest, everyPrintEntryPointAsksFirstAndPrintsOnePageOnOk)
{
    frmMain& window = start();
    auto* paper = find<QWidget>("picPaper");
    const std::function<void()> entries[] = {
        [&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); },
        [&] { find("mnuPrintPrint")->trigger(); },
        [&] { find("mnuPM_PeperPrint")->trigger(); },
        [&] { find("Print")->trigger(); },
    };
    int jobs = 0;
    for (const auto& enter : entries) {
        messages.shown.clear();
        find<QWidget>("vscView")->setFocus();
        enter(); // the confirmation is answered Cancel
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Velmora for Win"));
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::OkCancel);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
        EXPECT_EQ(printer.spooled().size(), jobs);
        EXPECT_FALSE(paper->hasFocus());

        messages.answer(MessageAnswer::Ok);
        enter();
        EXPECT_EQ(printer.spooled().size(), ++jobs);
        EXPECT_EQ(messages.shown.size(), 2);
        EXPECT_TRUE(paper->hasFocus());
    }
    EXPECT_EQ(printer.spooledNames().last(), QStringLiteral("Velmora for Win"));
    EXPECT_FALSE(window.document().Modified);
}

TEST_F(MainWindowTest, withoutAPrinterTheJobReportsThePrinterProblemOnce)
{
    start();
    printer.installed = false;
    messages.answer(MessageAnswer::Ok);
    test::BusyProbe probe;
    find("mnuPrintPrint")->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("プリンタに問題があります."));
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("KESTRO-V"));
    EXPECT_EQ(messages.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[1].busyDepth, 0);
    EXPECT_TRUE(printer.spooled().isEmpty());
}

TEST_F(MainWindowTest, printerSetupOpensThePlatformDialogAndCancelSaysNothing)
{
    start();
    find("mnuPrintSetting")->trigger();
    EXPECT_EQ(printer.setupTitles, QList<QString>{QStringLiteral("プリンタの設定")});
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(find<QWidget>("picPaper")->hasFocus());
}

TEST_F(MainWindowTest, pdfExportWritesTheSheetBesideTheLabelFileAndReportsAFailure)
{
    frmMain& window = start();
    QAction* exportItem = find("mnuPrintPdf");
    EXPECT_EQ(exportItem->text(), QStringLiteral("PDFファイルに出力(&E)..."));
    EXPECT_EQ(exportItem->parent()->objectName(), QStringLiteral("mnuPrint"));
    window.document().FilePath = m_root.filePath(QStringLiteral("disks.dat"));

    const QString pdf = m_root.filePath(QStringLiteral("disks.pdf"));
    files.answer(pdf);
    exportItem->trigger();
    ASSERT_EQ(files.saved.size(), 1);
    EXPECT_EQ(files.saved[0].initialName, pdf);
    EXPECT_EQ(files.saved[0].filterPattern, QStringLiteral("*.pdf"));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_TRUE(messages.shown.isEmpty());

    files.answer(m_root.filePath(QStringLiteral("no/such/folder/disks.pdf")));
    exportItem->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(window.document().Modified);
}

TEST_F(MainWindowTest, theCorrectionEntryPointsOpenTheDialogWhoseDecisionMarksTheDocument)
{
    frmMain& window = start();
    for (const char* entry : {"mnuOtherCorrect", "mnuPM_PeperCorrect", "Correct"}) {
        SCOPED_TRACE(entry);
        QString title;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        find(entry)->trigger();
        EXPECT_EQ(title, QStringLiteral("位置の補正"));
        EXPECT_EQ(window.focusWidget(), find<QWidget>("picPaper"));
    }
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win(更新)"));
}

TEST_F(MainWindowTest, theGridDialogsDecisionStoresTheGridAndRedrawsTheSheet)
{
    frmMain& window = start();
    const int drawn = window.RedrawCount();
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("chkShowGridLine")), Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    find("mnuOtherGridLine")->trigger();
    EXPECT_EQ(title, QStringLiteral("グリッドの設定"));
    EXPECT_EQ(window.settings().MainGridLine, 0);
    EXPECT_EQ(stored(QStringLiteral("MainGridLine")).trimmed(), QStringLiteral("0"));
    EXPECT_EQ(window.RedrawCount(), drawn + 1);
    EXPECT_FALSE(window.document().Modified);
}

TEST_F(MainWindowTest, openStartsWithTheLastChosenNameAndSaveAsWithTheFilePath)
{
    frmMain& window = start();
    const QString saved = m_root.filePath(QStringLiteral("one.dat"));
    files.answer(saved);
    window.SaveDocumentAs();
    EXPECT_TRUE(files.saved[0].initialName.isEmpty());
    window.OpenDocument(); // cancelled
    EXPECT_EQ(files.opened[0].initialName, saved);
    window.SaveDocumentAs(); // cancelled
    EXPECT_EQ(files.saved[1].initialName, saved);
}

TEST_F(MainWindowTest, yesInTheOpenPromptOfAnUnnamedDocumentStillLeadsToTheOpenDialog)
{
    frmMain& window = start();
    window.MarkDocumentModified();
    messages.answer(MessageAnswer::Yes);
    window.OpenDocument(); // Save As cancelled, then the open dialog cancelled
    EXPECT_EQ(files.saved.size(), 1);
    EXPECT_EQ(files.opened.size(), 1);
    EXPECT_TRUE(window.document().Modified);
}

TEST_F(MainWindowTest, aFailedSaveAsKeepsTheNewNameButNotTheCaption)
{
    frmMain& window = start();
    window.MarkDocumentModified();
    const QString unreachable = m_root.filePath(QStringLiteral("no such folder/two.dat"));
    files.answer(unreachable);
    window.SaveDocumentAs();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(window.document().FilePath, unreachable);
    EXPECT_EQ(window.document().FileName, QStringLiteral("two.dat"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win(更新)"));
    EXPECT_TRUE(window.document().Modified);
}

TEST_F(MainWindowTest, thePointerIsNeverBusyWhileAQuestionIsOpen)
{
    test::BusyProbe busy;
    frmMain& window = start();
    EXPECT_EQ(busy.depth(), 0);
    EXPECT_GT(busy.turnedOn(), 0);
    window.MarkDocumentModified();
    messages.answer(MessageAnswer::Cancel);
    window.NewDocument();
    messages.answer(MessageAnswer::No);
    files.answer(m_root.filePath(QStringLiteral("missing.dat")));
    window.OpenDocument();
    ASSERT_EQ(messages.shown.size(), 3);
    for (const auto& box : messages.shown)
        EXPECT_EQ(box.busyDepth, 0) << box.text.toStdString();
    EXPECT_EQ(busy.depth(), 0);
}

TEST_F(MainWindowTest, helpMenuOpensTheViewerAndClosingTheProgramClosesIt)
{
    frmMain& window = start();
    find("mnuHelpCommand")->trigger();
    auto* help = window.findChild<QWidget*>(QStringLiteral("frmHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    find("mnuHelpSerh")->trigger();
    EXPECT_TRUE(help->isVisible());
    window.close();
    EXPECT_FALSE(help->isVisible());
}

// The companion tool removes the whole section; the next start is a first start again.
TEST_F(MainWindowTest, aStoreWhoseSectionWasDeletedStartsWithFirstRunDefaults)
{
    start().SetZoom(3);
    ASSERT_TRUE(closeWindow());
    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        ini.remove(QStringLiteral("Settings"));
    }
    frmMain& window = start();
    EXPECT_EQ(checkedZoomItem(), 1);
    EXPECT_EQ(window.geometry(), QRect(414, 303, 467, 400));
    EXPECT_EQ(stored(QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
}

class LegacyMigrationAtStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_windows.isValid());
        QFile ini(m_windows.filePath(QStringLiteral("KESTRO-V.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(*cp932::Encode(u"[Settings]\r\nMainViewZoomType=3\r\n"
                                 u"SetLabelStyle=汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)\r\n"));
    }

    QTemporaryDir m_windows;
};

TEST_F(LegacyMigrationAtStartTest, yesTakesTheFileOverAndBringsCountZoomAndPreviewUpToDate)
{
    messages.answer(MessageAnswer::Yes);
    frmMain& window = start(m_windows.path());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("環境ファイルの情報を引き継ぎました."));
    EXPECT_EQ(window.document().LabelCount, 16);
    EXPECT_EQ(checkedZoomItem(), 3);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 2.0);
    EXPECT_EQ(window.DrawnZoomType(), 3);
    EXPECT_EQ(window.settings().MainIniSetup, 0);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("0"));

    start(m_windows.path());
    EXPECT_EQ(messages.shown.size(), 2) << "the migration is offered once";
}

TEST_F(LegacyMigrationAtStartTest, cancelEndsTheProgramBeforeAnythingIsWritten)
{
    messages.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(load(m_windows.path()));
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("MainViewZoomType")), QStringLiteral("1"));
}

} // namespace
} // namespace kestro
