// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frmmain.h"
#include "base/cp932.h"
#include "dialogs/editdialogs.h"
#include "document/labelfile.h"
#include "layout/gui/paintersurface.h"
#include "platform/settingsstore.h"
#include "print/pdftools.h"
#include "stocks/stockcatalogue.h"
#include "stocks/stockfile.h"
#include "support/busyprobe.h"
#include "support/diskimages.h"
#include "support/fakes.h"
#include "support/filebytes.h"
#include "support/memoryprinter.h"
#include "support/modal.h"
#include "support/redrawprobe.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"
#include "support/smalldisk.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace kestro {
namespace {

using test::FixedScreen;
using test::ScriptedFileDialogs;
using test::ScriptedMessageBox;

// One program run against a store in a temporary folder that outlives the run, so a second run is a restart.
class MainWindowTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test body from running at all, so no test builds a store on a
    // folder that could not be made.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // Runs load and then brings the window to the front. The reference it returns is good until
    // the next start, load or successful closeWindow, each of which destroys this window. A second
    // start without a closeWindow in between drops the old window without asking to save and
    // without running the shutdown.
    frmMain& start(const QString& windowsFolder = QString())
    {
        // The checks here are EXPECT because gtest's ASSERT macros return without a value, which a
        // function that returns a reference cannot do.
        EXPECT_TRUE(load(windowsFolder));
        m_window->show();
        // Shortcuts reach only the active window.
        m_window->activateWindow();
        // Activation is granted asynchronously by the window system. A key sent before it arrives
        // would not reach the menu shortcuts.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    // Builds the window and runs its start-up; false when the user ended the program there.
    bool load(const QString& windowsFolder = QString())
    {
        // The window holds a reference to the store, so it has to go before the next line replaces
        // the store. In the other order an old window would outlive the store it points at.
        m_window.reset();
        m_store = std::make_unique<SettingsStore>(m_root.path());
        // The message box, the file dialogs, the choosers, the screen and the printer belong to
        // the fixture and not to the run. Their queued answers and recorded calls therefore carry
        // over a restart, and a test that counts boxes after one has to clear the list or reckon
        // with the earlier ones.
        m_window = std::make_unique<frmMain>(
            MainWindowServices{*m_store, m_stocks, messages, files, choosers, screen, printer, windowsFolder});
        // The start-up proper runs in Load, apart from the constructor, so that it can report that
        // the program is to end before a window is shown.
        return m_window->Load();
    }

    // Closes the window as the close box would; true when it really closed.
    bool closeWindow()
    {
        // close() returns false when the window refuses, as after Cancel in the save prompt. The
        // window and its store then stay alive, and the test can go on looking at the document.
        // After a real close both are gone, window first, and references taken from start()
        // dangle.
        const bool closed = m_window->close();
        if (closed) {
            m_window.reset();
            m_store.reset();
        }
        return closed;
    }

    // Reads a value back through a QSettings of its own, not through the program's store, so it
    // shows what other readers of the file get. A key that is absent comes back as an empty
    // string, the same as a key stored empty.
    QString stored(const QString& key)
    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        const QVariant value = ini.value(QStringLiteral("Settings/") + key);
        // QSettings splits an unquoted INI value at its commas and hands it back as a list.
        // Joining restores the stored text: 1500,3000,6000,9000 arrives as four strings and leaves
        // as one again.
        return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    }

    // Takes the whole section as a map, so that two moments can be compared or the number of keys
    // counted. Inside the group the keys come without the "Settings/" prefix.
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

    // Looks a child of the window up by object name, at any depth. A wrong name or type fails the
    // test with the name in the message and returns null, so callers that go on to use the result
    // rely on the name being right.
    template <typename T = QAction> T* find(const char* name)
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The pop-up menu's entry for a command: the command's own action.
    QAction* PopupAction(const char* name)
    {
        QAction* action = find(name);
        EXPECT_TRUE(find<QMenu>("mnuPM_Peper")->actions().contains(action)) << name;
        return action;
    }

    // Gives the index of the zoom item with the check mark, or -1 when none has it. It goes
    // through all four items instead of stopping at the first hit, so a second mark left behind by
    // a zoom change is reported too.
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

    // The order of these members matters. They are destroyed from the last to the first, so a
    // window still open at the end of a test goes before the store, the fakes and the stocks it
    // was given by reference, and the folder is deleted last of all.
    QTemporaryDir m_root;
    StockCatalogue m_stocks;
    ScriptedMessageBox messages;
    ScriptedFileDialogs files;
    test::ScriptedChoosers choosers;
    FixedScreen screen;
    test::MemoryPrinter printer;
    std::unique_ptr<SettingsStore> m_store;
    // Null before the first load and after a successful closeWindow. The lookups by name go
    // through it, so they need a running window.
    std::unique_ptr<frmMain> m_window;
};

// The position is worked out from a 6795 × 5310 window but the size is 7000 × 6000. Left is (12000
// − 6795) / 2 = 2602.5 twips, or 173.5 pixels, rounded to 174. Top is (12000 − 5310) / 2 = 3345
// twips, or 223 pixels. 7000 twips round to 467 pixels and 6000 are exactly 400.
TEST_F(MainWindowTest, firstStartCentresA7000By6000WindowAt75Percent)
{
    // The size of the offscreen platform's screen, so that nothing but the program places the window.
    screen = FixedScreen(12000, 12000);
    frmMain& window = start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win"));
    // 6795 × 5310 centred on 12000 × 12000 twips, then 7000 × 6000, at 15 twips per pixel: the frame's rectangle,
    // with the client inside the platform's frame.
    EXPECT_EQ(window.frameGeometry(), QRect(174, 223, 467, 400));
    // The rectangle belongs to the frame, so the client must be narrower. A window that took 467
    // as its client width would fail here.
    EXPECT_LT(window.width(), 467);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(checkedZoomItem(), 1);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 0.75);
    EXPECT_EQ(window.document().LabelCount, 6);
    EXPECT_FALSE(window.document().Modified);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A settings file that is too large to be real, or a FIFO that would stop the start for ever, is kept under a new
// name; the start is a first start and says so once, and the next start says nothing.
TEST_F(MainWindowTest, aDamagedSettingsFileIsSetAsideAndTheProgramStartsAsOnItsFirstStart)
{
    // The path is asked of SettingsStore itself, so the test damages the file the program will
    // really look for.
    const QString file = SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win"));
    const struct {
        const char* name;
        std::function<bool()> make;
        // True when the start shows an error box of its own before the notice about the file that
        // was set aside.
        bool fileError;
    } cases[] = {
        {"300 MB",
         [&] {
             QFile huge(file);
             // The file begins with valid lines that ask for zoom 3 and is then stretched to 300 ×
             // 2^20 bytes. The check below for zoom 1 shows that a file of this size is not used
             // even though its beginning could be read.
             return huge.open(QIODevice::WriteOnly) &&
                    huge.write("[Settings]\nAboutAppVersion=Ver 2.11\nMainViewZoomType=3\n") > 0 &&
                    huge.resize(qint64(300) << 20);
         },
         false},
        {"fifo", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the path for the case. The first case leaves an ordinary settings file behind,
        // and mkfifo fails on a path that exists.
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(c.make());
        messages.shown.clear();
        ASSERT_TRUE(load());

        ASSERT_EQ(messages.shown.size(), c.fileError ? 2 : 1);
        if (c.fileError) {
            EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
        }
        // The notice about the kept file is the last box in both cases. For the FIFO the error box
        // stands before it.
        const auto& told = messages.shown.back();
        // QDir::System is needed because entryList leaves a FIFO out of a plain listing of files.
        const QStringList kept =
            QFileInfo(file).dir().entryList({QStringLiteral("*.damaged-*")}, QDir::System | QDir::AllEntries);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(told.text.contains(kept[0]));
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("設定ファイルが壊れていたため")));
        EXPECT_EQ(told.icon, MessageIcon::Exclamation);
        EXPECT_EQ(told.buttons, MessageButtons::Ok);
        // A settings file with the first start's values has already been written at the old path.
        // The zoom is 1 and not the 3 that stood in the large file.
        EXPECT_EQ(stored(QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
        EXPECT_EQ(stored(QStringLiteral("MainViewZoomType")), QStringLiteral("1"));

        ASSERT_TRUE(closeWindow());
        // The next start must find the new file in order and say nothing.
        messages.shown.clear();
        ASSERT_TRUE(load());
        EXPECT_TRUE(messages.shown.isEmpty());
        ASSERT_TRUE(closeWindow());
        // The kept file is removed so that the next case again finds exactly one match for the
        // pattern.
        QFile::remove(QFileInfo(file).dir().filePath(kept[0]));
    }
}

// The folder is put on a small disk that is then made read-only, so the damaged file can be
// neither read nor renamed. The start must still succeed, with one box for the failed read and one
// that names the file and says that nothing will be saved.
TEST_F(MainWindowTest, aDamagedSettingsFileThatCannotBeMovedIsToldAndTheProgramStillStarts)
{
    const test::SmallDisk disk(m_root.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error().toStdString();
    const QString file = SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    // The FIFO has to be made before the disk turns read-only, since afterwards nothing can be
    // created on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    ASSERT_TRUE(disk.makeReadOnly());

    ASSERT_TRUE(load());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("設定ファイル「%1」が壊れていて、別の名前で残すこともできませんでした.\n\n"
                             "初めて起動したときの設定で始めます. 今回の設定は保存されません.")
                  .arg(file));
    // The window is closed while the disk is still mounted. The disk is a local of the test and
    // goes away before the fixture's members do.
    EXPECT_TRUE(closeWindow());
}

// A crash can leave the settings file with its first line damaged or gone, or as nothing but NUL bytes. What can
// still be read (the zoom, the correction, the grid) is kept, the file is kept under a new name and the start says
// so once; a file with nothing readable in it starts as the first start does.
TEST_F(MainWindowTest, aSettingsFileWithDamagedLinesKeepsWhatCanBeReadAndSaysSoOnce)
{
    // A normal first run writes a complete file, and the test then sets three values that differ
    // from the first start's. The damaged versions are cut from the bytes of that real file and
    // not typed in by hand.
    const QString file = SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win"));
    ASSERT_TRUE(load());
    ASSERT_TRUE(closeWindow());
    {
        // The block ends the life of this QSettings, whose destructor writes the pending values.
        // Without it the read below could still see the old file.
        QSettings ini(file, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/MainViewZoomType"), QStringLiteral("3"));
        ini.setValue(QStringLiteral("Settings/PosCorrect"), QStringLiteral("2,-1"));
        ini.setValue(QStringLiteral("Settings/MainGridLineSpase"), QStringLiteral("5"));
    }
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    ASSERT_TRUE(bytes.startsWith("[Settings]\n"));
    // Everything after the first line, that is, the keys without the section header they belong
    // to.
    const QByteArray rest = bytes.mid(bytes.indexOf('\n') + 1);

    const struct {
        const char* name;
        QByteArray damaged;
        // Whether the values under the damaged header can still be read, which decides both the
        // wording of the notice and the settings expected after the start.
        bool kept;
    } cases[] = {
        {"damaged first line", QByteArray(6, '\0') + "ings]\n" + rest, true},
        {"missing first line", rest, true},
        {"all NUL bytes", QByteArray(bytes.size(), '\0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile out(file);
            // The damaged bytes replace the file completely. The surrounding block closes it, so
            // they have reached the disk before the program starts.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(out.write(c.damaged), c.damaged.size());
        }
        messages.shown.clear();
        start();
        ASSERT_EQ(messages.shown.size(), 1);
        const QStringList kept = QFileInfo(file).dir().entryList({QStringLiteral("*.damaged-*")});
        ASSERT_EQ(kept.size(), 1);
        QFile keptFile(QFileInfo(file).dir().filePath(kept[0]));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // The file set aside must be the damaged one byte for byte. What could be read from it is
        // written to a new file and not patched into the old one.
        EXPECT_EQ(keptFile.readAll(), c.damaged);
        const QString keptPath = QDir::toNativeSeparators(keptFile.fileName());
        EXPECT_EQ(messages.shown[0].text,
                  c.kept ? QStringLiteral(
                               "設定ファイルの一部が壊れていたため、元のファイルを「%1」という名前で残しました.\n\n"
                               "読み取れた設定はそのまま使い、そのほかは初めて起動したときの設定で始めます.")
                               .arg(keptPath)
                         : QStringLiteral("設定ファイルが壊れていたため、「%1」という名前で残しました.\n\n"
                                          "初めて起動したときの設定で始めます.")
                               .arg(keptPath));
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        // Zoom 3, correction 2,-1 and grid 5 come through when the lines were readable. With
        // nothing but NUL bytes the first start's values return: zoom 1, correction 0,0 and grid
        // 10.
        EXPECT_EQ(checkedZoomItem(), c.kept ? 3 : 1);
        EXPECT_EQ(m_window->document().Options.PosCorrectX, c.kept ? 2 : 0);
        EXPECT_EQ(m_window->document().Options.PosCorrectY, c.kept ? -1 : 0);
        EXPECT_EQ(stored(QStringLiteral("MainGridLineSpase")), c.kept ? QStringLiteral("5") : QStringLiteral("10"));
        EXPECT_EQ(stored(QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
        // The number of keys is the same in all three cases, so a start from a partly read file
        // also fills in the keys it did not find.
        EXPECT_EQ(storedAll().size(), 11 + 215);

        ASSERT_TRUE(closeWindow());
        messages.shown.clear();
        ASSERT_TRUE(load());
        EXPECT_TRUE(messages.shown.isEmpty());
        ASSERT_TRUE(closeWindow());
        // Leaves the folder with no kept file, so that the count of one holds for the next case.
        keptFile.remove();
    }
}

// Settings that cannot be written are told once per run however many writes fail: the first start writing every
// key, and a later run's shutdown writing its four groups.
TEST_F(MainWindowTest, settingsThatCannotBeWrittenAreToldOncePerRun)
{
    const QString file = SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win"));
    const QString told = QStringLiteral("設定ファイル「%1」に書き込めないため、設定を保存できません.\n\n"
                                        "今回変えた設定は次の起動に残りません.")
                             .arg(file);
    {
        // The first half covers a first start on a disk that takes no writes. The block unmounts
        // this disk at its end, so the second half can mount another on the same folder, writable
        // at first.
        const test::SmallDisk disk(m_root.path());
        if (!disk.mounted())
            GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error().toStdString();
        ASSERT_TRUE(disk.makeReadOnly());
        messages.shown.clear();
        start();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, told);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        ASSERT_TRUE(closeWindow());
        // Closing tries to write as well, but the user has been told in this run and the count
        // stays at one.
        EXPECT_EQ(messages.shown.size(), 1);
    }
    const test::SmallDisk disk(m_root.path());
    ASSERT_TRUE(disk.mounted());
    start();
    ASSERT_TRUE(closeWindow());
    // The second disk becomes read-only only after a complete run has filled the settings file.
    // The next start then has nothing to write, and the silence checked below belongs to it.
    ASSERT_TRUE(disk.makeReadOnly());
    messages.shown.clear();
    start();
    EXPECT_TRUE(messages.shown.isEmpty());
    // F8 changes the zoom from 1 to 3, so the shutdown has a new value it cannot store. The file
    // must still say 1 afterwards.
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    // Closing succeeds although the settings cannot be saved. A failed write is told but does not
    // hold the user in the program.
    ASSERT_TRUE(closeWindow());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, told);
    // The file itself: a QSettings in this process would show the cached value that never reached it.
    QFile onDisk(file);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    EXPECT_TRUE(onDisk.readAll().contains("\nMainViewZoomType=1\n"));
}

// Captions and keys are compared in full, including the ampersand that marks the mnemonic and the
// dots of commands that open a dialog. An empty key in the table means that the action must have
// no shortcut, not that the shortcut is left unchecked.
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
        {"mnuInputUndo", u"元に戻す(&U)", "Ctrl+Z"},
        {"mnuInputRedo", u"やり直し(&R)", "Ctrl+Y"},
        {"mnuInputGrid", u"項目の入力(&I)...", "Ctrl+I"},
        {"mnuInputCsv", u"CSVファイルから読み込む(&C)...", ""},
        {"mnuInputDisk", u"ディスクから読み込む(&D)...", ""},
        {"mnuOtherItem", u"項目の設定(&S)...", ""},
        {"mnuOtherCorrect", u"位置の補正(&C)...", ""},
        {"mnuOtherZoomItem0", u" 50㌫(&1)", "F5"},
        {"mnuOtherZoomItem1", u" 75㌫(&2)", "F6"},
        {"mnuOtherZoomItem2", u"100㌫(&3)", "F7"},
        {"mnuOtherZoomItem3", u"200㌫(&4)", "F8"},
        {"mnuOtherGridLine", u"グリッドの設定(&G)...", ""},
        {"mnuOtherStocks", u"ユーザー定義の用紙(&U)...", ""},
        {"mnuPrintSetting", u"プリンタの設定(&S)...", ""},
        {"mnuPrintCalibration", u"プリンタの調整(&J)...", ""},
        {"mnuPrintPrint", u"印刷(&P)", "Ctrl+P"},
        {"mnuPrintCsv", u"CSVファイルから印刷(&M)...", ""},
        {"mnuPrintImages", u"フォルダのイメージから印刷(&I)...", ""},
        {"mnuHelpCommand", u"目次(&C)", "F1"},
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

// The table runs in toolbar order, and a null stands for a separator. That makes five separators,
// the first of them at the very start, and eight buttons, which together are the thirteen entries.
TEST_F(MainWindowTest, toolbarHasThirteenEntriesWithToolTips)
{
    start();
    auto* toolbar = find<QToolBar>("Toolbar1");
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
        // The toolbar makes one widget per action, and the name from the table is the object name
        // of that button and not of the action behind it. Separators are skipped above because
        // they are no tool buttons.
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr) << keys[i];
        EXPECT_EQ(button->objectName(), QLatin1String(keys[i]));
        EXPECT_FALSE(button->icon().isNull()) << keys[i];
        EXPECT_FALSE(button->toolTip().isEmpty()) << keys[i];
    }
    EXPECT_EQ(find<QToolButton>("Help")->toolTip(), QStringLiteral("ヘルプを表示します"));
    EXPECT_TRUE(toolbar->isVisible());
}

// The menus, the pop-up menu and the toolbar hold one action per command; the menus show neither the toolbar's
// pictures nor, in the pop-up menu, the keys.
TEST_F(MainWindowTest, menuPopupAndToolbarShareOneActionPerCommand)
{
    start();
    QAction* input = find("mnuInputGrid");
    auto* button = find<QToolButton>("Input");
    EXPECT_EQ(button->defaultAction(), input);
    EXPECT_TRUE(find<QMenu>("mnuPM_Peper")->actions().contains(input));
    EXPECT_TRUE(input->icon().isNull());
    EXPECT_FALSE(input->isShortcutVisibleInContextMenu());
    // Any change to an action makes Qt copy the action's look onto the buttons that have it as
    // their default. This action has no icon, so the copy would leave the button blank unless the
    // program puts the picture back.
    input->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->icon().isNull()) << "a changed action keeps its picture on the button";
    input->setEnabled(true);
}

// The mark has to move without the help of an exclusive action group. An item is checkable only
// while it is checked, so turning the zoom to 3, 0 and 2 must take both properties off the old
// item and give them to the new one.
TEST_F(MainWindowTest, theZoomItemsCarryCheckMarksNotRadioBullets)
{
    start();
    for (int i = 0; i < 4; ++i) {
        QAction* item = find(QStringLiteral("mnuOtherZoomItem%1").arg(i).toLatin1().constData());
        // Qt draws a radio bullet for the items of an exclusive group, and an empty box for an unchecked item.
        EXPECT_FALSE(item->actionGroup() && item->actionGroup()->isExclusive()) << i;
        EXPECT_EQ(item->isCheckable(), item->isChecked()) << i;
    }
    for (const int zoom : {3, 0, 2}) {
        find(QStringLiteral("mnuOtherZoomItem%1").arg(zoom).toLatin1().constData())->trigger();
        EXPECT_EQ(checkedZoomItem(), zoom);
    }
    find("mnuOtherZoomItem2")->trigger(); // choosing the checked item again keeps its mark
    EXPECT_EQ(checkedZoomItem(), 2);
}

// The probe is set up after SetZoom(2), so that redraw is not counted. F7 then asks for the zoom
// that is already shown, and the sheet must stay untouched while the mark remains.
TEST_F(MainWindowTest, choosingTheZoomAlreadyShownDrawsNothing)
{
    frmMain& window = start();
    window.SetZoom(2);
    const test::RedrawProbe probe(find<PaperPicture>("picPaper"));
    QTest::keyClick(&window, Qt::Key_F7);
    EXPECT_FALSE(probe.redrawn());
    EXPECT_EQ(checkedZoomItem(), 2);
}

// The scroll ranges are read at 75 % first and must have grown after F8. In pixels the sheet comes
// to 20638 / 15 = 1375.9 and 29144 / 15 = 1942.9, rounded to 1376 × 1943.
TEST_F(MainWindowTest, f8From75PercentDrawsAtTwiceTheSizeWithLongerScrollBars)
{
    frmMain& window = start();
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    const int verticalBefore = vertical->maximum();
    const int horizontalBefore = horizontal->maximum();
    // The probe goes in before the key is sent, or it would miss the redraw it has to witness.
    const test::RedrawProbe probe(find<PaperPicture>("picPaper"));
    QTest::keyClick(&window, Qt::Key_F8);
    EXPECT_EQ(checkedZoomItem(), 3);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 2.0);
    EXPECT_TRUE(probe.redrawn());
    EXPECT_GT(vertical->maximum(), verticalBefore);
    EXPECT_GT(horizontal->maximum(), horizontalBefore);
    // AOne_28321 is 10319 × 14572 twips: at 200 % the sheet picture is 20638 × 29144 twips.
    EXPECT_EQ(find<QWidget>("picPaper")->size(), QSize(1376, 1943));
}

// Where a widget of the sheet's view stands in the window's client area.
QRect InClient(QWidget* client, const QWidget* widget)
{
    // mapTo adds up the offsets of all the parents in between, so the result is right however deep
    // the widget sits. The client has to be an ancestor of the widget, which mapTo requires.
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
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
    // Both bars go to their ends. If the range stopped short, the lower right part of the sheet
    // could not be scrolled into view.
    vertical->setValue(vertical->maximum());
    horizontal->setValue(horizontal->maximum());
    // The backdrop's bottom-right corner sits at the inner corner of the two scroll bars.
    const QRect shown = InClient(client, backdrop);
    // QRect::bottom() and right() name the last pixel inside the rectangle, so one is added to get
    // the edge. The tolerance of one pixel is for the rounding from twips.
    EXPECT_NEAR(shown.bottom() + 1, client->height() - horizontal->height(), 1);
    EXPECT_NEAR(shown.right() + 1, client->width() - vertical->width(), 1);
}

// The scroll bars count in twips. 630 twips are 42 pixels and the toolbar's 390 are 26, so the
// sheet starts at (42, 26 + 42), inside a backdrop that starts at (0, 26).
TEST_F(MainWindowTest, scrollingMovesSheetAndBackdropTogether)
{
    frmMain& window = start();
    QWidget* client = window.centralWidget();
    auto* paper = find<QWidget>("picPaper");
    auto* backdrop = find<QWidget>("picForm");
    // 630 twips inside the backdrop, just below the 390-twip toolbar.
    EXPECT_EQ(InClient(client, paper).topLeft(), QPoint(42, 26 + 42));
    EXPECT_EQ(InClient(client, backdrop).topLeft(), QPoint(0, 26));
    // 300 twips are 20 pixels and 600 are 40. The sheet goes from 42 to 22 across and from 26 + 42
    // to 26 + 2 down, and the backdrop moves by the same amounts to (-20, 26 - 40).
    find<QScrollBar>("hscView")->setValue(300);
    find<QScrollBar>("vscView")->setValue(600);
    EXPECT_EQ(InClient(client, paper).topLeft(), QPoint(22, 26 + 2));
    EXPECT_EQ(InClient(client, backdrop).topLeft(), QPoint(-20, 26 - 40));
}

// The steps build on one another. An arrow moves 100 twips and a page key 1000, and Shift turns
// the page key to the horizontal bar. Down and PageDown give 100 and 1100, and the four later
// steps in the other direction lead back to 0, 0.
TEST_F(MainWindowTest, theArrowsAndPageKeysScrollTheSheetFromThePaper)
{
    frmMain& window = start();
    // At 200 % both ranges are long enough for the 1100 twips reached below. A shorter range would
    // stop the bars at its end and spoil the sums.
    window.SetZoom(3);
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    QWidget* paper = find<QWidget>("picPaper");
    // The keys are meant to work from the sheet, which is where the focus returns after a command,
    // so they are sent there and not to the scroll bars.
    paper->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int vertical;
        int horizontal;
    } steps[] = {
        {Qt::Key_Down, {}, 100, 0},     {Qt::Key_PageDown, {}, 1100, 0},
        {Qt::Key_Right, {}, 1100, 100}, {Qt::Key_PageDown, Qt::ShiftModifier, 1100, 1100},
        {Qt::Key_Up, {}, 1000, 1100},   {Qt::Key_PageUp, {}, 0, 1100},
        {Qt::Key_Left, {}, 0, 1000},    {Qt::Key_PageUp, Qt::ShiftModifier, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.key));
        QTest::keyClick(paper, step.key, step.modifiers);
        EXPECT_EQ(vertical->value(), step.vertical);
        EXPECT_EQ(horizontal->value(), step.horizontal);
    }
}

// The minimum holds for the frame: 5000 / 15 = 333 and 3000 / 15 = 200 pixels. The events are
// processed first because a platform may report the new size late.
TEST_F(MainWindowTest, windowNeverShrinksBelow5000By3000Twips)
{
    frmMain& window = start();
    window.resize(100, 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().size(), QSize(333, 200));
}

TEST_F(MainWindowTest, rightButtonOnTheBackdropShowsThePopupWithItsBoldDefault)
{
    start();
    auto* backdrop = find<QWidget>("picForm");
    auto* popup = find<QMenu>("mnuPM_Peper");
    // Only a release is sent, without a press, since it is the release that opens the menu. The
    // call comes back while the menu is open, so the menu can be looked at here.
    QTest::mouseRelease(backdrop, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->defaultAction(), find("mnuInputGrid"));
    // The zoom submenu exists but must not show among the entries of the pop-up menu.
    EXPECT_FALSE(find<QMenu>("mnuPM_PeperZoom")->menuAction()->isVisible());
    popup->hide();
    QTest::mouseRelease(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(popup->isVisible());
}

// F1 opens the help; Shift+F10 and the menu key open the sheet's pop-up menu, as the right button does.
TEST_F(MainWindowTest, f1OpensTheHelpAndShiftF10AndTheMenuKeyOpenThePopup)
{
    frmMain& window = start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The help window is a child of the main window and is created with its object name, so it can
    // be found without a pointer kept by the test.
    auto* help = window.findChild<QWidget*>(QStringLiteral("frmHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    help->close();
    // The help had taken the activation. The main window needs it back before the next keys, or
    // there would be no focus widget of its own to send them to.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* popup = find<QMenu>("mnuPM_Peper");
    for (const QKeyCombination key : {Qt::SHIFT | Qt::Key_F10, QKeyCombination(Qt::Key_Menu)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(popup->isVisible());
        popup->hide();
    }
}

TEST_F(MainWindowTest, popupItemsAreChosenWithTheLeftButtonOnly)
{
    start();
    auto* popup = find<QMenu>("mnuPM_Peper");
    QAction* item = find("mnuOtherItem");
    // The spy lives across the whole loop and its count adds up. The left button comes last, so
    // one signal at that point also means that the other two buttons sent none.
    QSignalSpy chosen(item, &QAction::triggered);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        popup->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        const QPoint at = popup->actionGeometry(item).center();
        // The chosen item opens its modal dialog; close it again.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        // For the left button the release triggers the command, which opens a modal dialog and
        // holds this line until the dialog closes. That is why the timer that closes it was
        // started before.
        QTest::mousePress(popup, button, {}, at);
        QTest::mouseRelease(popup, button, {}, at);
        EXPECT_EQ(chosen.count(), button == Qt::LeftButton ? 1 : 0) << int(button);
        popup->hide();
    }
}

// Four events of one unit each have to add up. If each were cut to whole twips by itself, the
// fraction would be lost every time and slow touchpad scrolling would fall behind.
TEST_F(MainWindowTest, wheelFractionsAddUpToWholeScrollSteps)
{
    frmMain& window = start();
    auto* vertical = find<QScrollBar>("vscView");
    // The expected 10 twips must lie well inside the range, so that the end of the bar cannot be
    // what stopped the scrolling.
    ASSERT_GT(vertical->maximum(), 100);
    // A touchpad's 1/120 of a notch is 2.5 twips: four of them make 10, not 4 × 2.
    for (int i = 0; i < 4; ++i) {
        QWheelEvent wheel(QPointF(50, 50), window.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -1), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &wheel);
    }
    EXPECT_EQ(vertical->value(), 10);
}

// The square must take its left edge and width from the vertical bar and its top edge and height
// from the horizontal one, at each of the four zooms. Otherwise parts of the sheet would show
// through between the bars.
TEST_F(MainWindowTest, theCornerBetweenTheScrollBarsIsCoveredAtEveryZoom)
{
    frmMain& window = start();
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    auto* corner = find<QWidget>("scrollCorner");
    QWidget* client = window.centralWidget();
    for (int zoom = 0; zoom < 4; ++zoom) {
        window.SetZoom(zoom);
        EXPECT_EQ(InClient(client, corner), QRect(InClient(client, vertical).x(), InClient(client, horizontal).y(),
                                                  vertical->width(), horizontal->height()))
            << zoom;
        // childAt gives the topmost child at a point. Two pixels in from the lower right corner
        // that has to be the square itself, which shows that neither the backdrop nor the sheet
        // lies over it.
        EXPECT_EQ(client->childAt(client->width() - 2, client->height() - 2), corner) << zoom;
        EXPECT_TRUE(corner->autoFillBackground());
    }
}

TEST_F(MainWindowTest, helpButtonOpensTheAboutBox)
{
    start();
    QString title;
    // The click below does not return while the box is open. The timer fires inside the box's own
    // event loop, notes the title and closes the box; with no box the title would stay empty and
    // the check would fail.
    QTimer::singleShot(0, [&title] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    find<QToolButton>("Help")->click();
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
    // The answer has to be queued before the window is closed, because the prompt is asked and
    // answered inside that call.
    messages.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("データが変更されています、保存しますか？"));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    // Cancel must leave everything as it was: the window visible, the document still marked as
    // changed and the typed text in place.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QStringLiteral("keep me"));
}

// Takes the section before and after a run that moves the window and changes the zoom, removes the
// six keys from both maps and compares the rest. A shutdown that wrote any other key with a new
// value would show up as a difference.
TEST_F(MainWindowTest, closingWritesTheSixWindowAndViewKeysAndNothingElse)
{
    frmMain& window = start();
    QMap<QString, QString> before = storedAll();
    // The window starts at (414, 303) on the default screen and goes to (434, 313). In twips this
    // is 6510 and 4695, and the frame of 467 × 400 pixels is 7005 × 6000. The key holds left, top,
    // height and width, so the height stands before the width.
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

TEST_F(MainWindowTest, closingWritesWhereTheDialogsLastStood)
{
    frmMain& window = start();
    // The positions are set directly in the settings in place of moving real dialogs. A fraction
    // must be kept in the stored text, and a whole number must be written without a decimal point.
    window.settings().TextEditLeft = 1234.5f;
    window.settings().TextEditTop = 567;
    window.settings().ItemSettingLeft = 89;
    window.settings().ItemSettingTop = 10;
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("TextEditPos")), QStringLiteral("1234.5,567"));
    EXPECT_EQ(stored(QStringLiteral("ItemSettingPos")), QStringLiteral("89,10"));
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
    // setGeometry places the client. With two pixels of frame on each side the outer rectangle is
    // (98, 118) and 504 × 424 pixels, which makes 1470, 1770, 6360 and 7560 twips in the order
    // left, top, height, width.
    window.setGeometry(100, 120, 500, 420);
    window.showMaximized();
    QCoreApplication::processEvents();
    // The shutdown has to store the normal rectangle and not the maximised one. Otherwise leaving
    // the maximised state after a restart would have nothing to go back to.
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainWindowState")), QStringLiteral("2"));
    // The frame around that client, two pixels wide on the offscreen platform.
    EXPECT_EQ(stored(QStringLiteral("MainPos")), QStringLiteral("1470,1770,6360,7560"));

    frmMain& again = start();
    EXPECT_TRUE(again.isMaximized());
    again.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), QRect(100, 120, 500, 420));
}

TEST_F(MainWindowTest, theStoredRectangleIsTheFrameAndStaysAcrossRestarts)
{
    start();
    ASSERT_TRUE(closeWindow());
    {
        // This store is used only while no window is open and is gone before the next start, so
        // the program reads the new rectangle from the file.
        SettingsStore store(m_root.path());
        store.Write(QStringLiteral("Velmora for Win"), QStringLiteral("Settings"), QStringLiteral("MainPos"),
                    QStringLiteral("1500,3000,6000,9000"));
    }
    // 1500, 3000, 6000, 9000 is a frame at (100, 200), 600 wide and 400 high. Three runs are made
    // because a mix-up of frame and client would move or resize the window by the width of the
    // frame at each restart, and the error would add up.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        frmMain& window = start();
        EXPECT_EQ(window.frameGeometry(), QRect(100, 200, 600, 400));
        EXPECT_EQ(window.frameGeometry().size() - window.size(), QSize(4, 4));
        ASSERT_TRUE(closeWindow());
        EXPECT_EQ(stored(QStringLiteral("MainPos")), QStringLiteral("1500,3000,6000,9000"));
    }
    // A window closed before it was ever shown keeps the rectangle too.
    ASSERT_TRUE(load());
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainPos")), QStringLiteral("1500,3000,6000,9000"));
}

// The state is stored as 1 for minimised, beside the 2 for maximised, and the next start follows
// it instead of showing a normal window.
TEST_F(MainWindowTest, closedMinimisedStartsMinimised)
{
    frmMain& window = start();
    window.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainWindowState")), QStringLiteral("1"));
    EXPECT_TRUE(start().isMinimized());
}

// The stored corner lies far beyond the screen. The window keeps its size, 7000 twips or 467
// pixels wide and 6000 or 400 high, and is pushed back until its right and lower edges meet those
// of the 1280 × 960 pixel screen.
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
    // The injected screen, 19200 × 14400 twips at 15 twips per pixel.
    EXPECT_EQ(window.frameGeometry(), QRect(1280 - 467, 960 - 400, 467, 400));
}

// Follows one document through Save As, a refused Open, a save to the known path, New and Open
// again. After each step the caption, the mark for changes and the contents must agree with one
// another.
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
    // Only a header line of this kind is written, which is not a label file the program accepts.
    // The refusal must come before anything of the open document is replaced.
    file.write("KESTRO-V Ver2.01\r\n");
    file.close();
    // The mark makes Open ask about saving first. No has been answered by the time the file is
    // refused, and even then the changes and their mark must still be there.
    window.MarkDocumentModified();
    messages.answer(MessageAnswer::No);
    files.answer(foreign);
    window.OpenDocument();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win(更新)"));
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.document().FilePath, path);
    EXPECT_EQ(window.document().Texts[1].ItemText[0].trimmed(), QStringLiteral("first"));

    // The stock's name is set directly and the label count is left at 6. After saving and opening
    // again the count is 16, so it is worked out from the stock's name when the file is read.
    window.document().LabelStyleName = LabelStyles()[3].displayName.toString();
    window.SaveDocument();
    // No prompt comes up here, since the save just before cleared the mark. The new document is
    // back on a stock with six labels.
    window.NewDocument();
    EXPECT_EQ(window.document().LabelCount, 6);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win"));
    files.answer(path);
    window.OpenDocument();
    EXPECT_EQ(window.document().LabelCount, 16);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win"));
}

// An index above or below the four items must be ignored completely: the mark stays on item 1 and
// nothing is redrawn.
TEST_F(MainWindowTest, aZoomIndexOutsideTheMenuChangesNoMark)
{
    frmMain& window = start();
    const test::RedrawProbe probe(find<PaperPicture>("picPaper"));
    window.SetZoom(7);
    window.SetZoom(-1);
    EXPECT_EQ(checkedZoomItem(), 1);
    EXPECT_FALSE(probe.redrawn());
}

TEST_F(MainWindowTest, shortcutsAndToolbarButtonsReachTheFileCommandsAndGiveTheFocusBackToTheSheet)
{
    frmMain& window = start();
    auto* paper = find<QWidget>("picPaper");
    // No file name is queued in this test, so each file dialog counts as cancelled. What is
    // checked is that the command reaches the right dialog, by the growing lists of saved and
    // opened requests.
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

    find<QToolButton>("OpenFile")->click();
    EXPECT_EQ(files.opened.size(), 2);
    find<QToolButton>("SaveFile")->click();
    EXPECT_EQ(files.saved.size(), 3);
    window.MarkDocumentModified();
    find<QToolButton>("NewFile")->click(); // the save prompt is answered Cancel
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(messages.shown.size(), 1);
    // Item settings opens a modal dialog that would hold the trigger below for ever. The timer
    // rejects it from inside its event loop.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    find("mnuOtherItem")->trigger();
    // The main window is inactive until the window system activates it again after the dialog.
    EXPECT_EQ(window.focusWidget(), paper);
}

// A redraw draws the sheet only where the window shows it; what scrolling brings into view is drawn before it is
// shown, from the sheet as it was redrawn, so that in the end the picture is that sheet drawn whole.
TEST_F(MainWindowTest, theSheetScrolledIntoViewIsTheSheetOfTheLastRedrawDrawnWhole)
{
    frmMain& window = start();
    LabelDocument& document = window.document();
    document.LabelStyleName = LabelStyles()[3].displayName.toString();
    // The stock's name was assigned directly, so the count has to be brought up to date by hand.
    // Without it the loop below would fill only the six labels of the first stock and not all
    // sixteen.
    m_stocks.updateLabelCount(document);
    document.Options.CuttingLineType = 2;
    for (int label = 0; label < document.LabelCount; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[label].setItem(item, QStringLiteral("ラベル%1 項目%2 Backup ＦＤ").arg(label + 1).arg(item));
    }
    window.settings().MainGridLine = 1;
    window.settings().MainGridLineSpase = 1;
    window.SetZoom(3);
    // The copy keeps the document as it was at the redraw. The live one is changed right after it,
    // and parts scrolled into view later must not show that text, or the picture would be pieced
    // together from two states.
    const LabelDocument redrawn = document;
    document.Texts[15].setItem(9, QStringLiteral("typed after the redraw"));

    auto* paper = find<PaperPicture>("picPaper");
    // The part of the sheet that has not been painted yet: the whole picture minus the region the
    // widget has recorded as drawn.
    const auto undrawn = [paper] { return QRegion(paper->rect()) - paper->drawn; };
    paper->repaint();
    // After the first repaint something must still be undrawn. Otherwise the redraw would have
    // drawn the whole sheet and the scrolling below would prove nothing.
    EXPECT_FALSE(undrawn().isEmpty());
    auto* vertical = find<QScrollBar>("vscView");
    auto* horizontal = find<QScrollBar>("hscView");
    constexpr int kStep = 4000;
    // Running one step past the maximum makes sure the end itself is visited. With a maximum of
    // 10000 the values are 0, 4000, 8000 and 12000, and std::min turns the last into 10000.
    for (int y = 0; y < vertical->maximum() + kStep; y += kStep) {
        for (int x = 0; x < horizontal->maximum() + kStep; x += kStep) {
            vertical->setValue(std::min(y, vertical->maximum()));
            horizontal->setValue(std::min(x, horizontal->maximum()));
            // repaint() draws at once, whereas update() could merge several positions into one and
            // leave strips undrawn.
            paper->repaint();
        }
    }
    EXPECT_TRUE(undrawn().isEmpty());

    // The same sheet is drawn in one go, from the copy, into an image of the same size. The two
    // pictures must agree in every pixel, which also shows that no seams are left where the
    // separately drawn parts meet.
    QImage whole = MakePreviewImage(paper->image.size(), screen.twipsPerPixelX());
    QPainter painter(&whole);
    PainterSurface surface(painter, 1.0 / screen.twipsPerPixelX(), kSystemWindow);
    surface.ForeColor = kBlack;
    DrawPreviewSheet(surface, redrawn, *m_stocks.find(redrawn.LabelStyleName),
                     {3, 2.0, {1, 1, window.settings().MainGridLineColor}});
    // The painter has to be finished before the image is compared, since an active painter may
    // still hold on to it.
    painter.end();
    EXPECT_TRUE(paper->image == whole);
}

TEST_F(MainWindowTest, aTextTypedInTheDialogOpenedOnTheSheetAndAStockChosenReachThePreview)
{
    frmMain& window = start();
    auto* paper = find<PaperPicture>("picPaper");
    // QImage is shared until one side is written to. Drawing into the widget's picture detaches
    // it, so this copy keeps the empty sheet for the comparison.
    const QImage blank = paper->image;
    // The handler is put in place before the double-click, because the click does not return until
    // the dialog has closed.
    test::OnNextModal([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmTextEdit"));
        auto* item = dialog->findChild<QLineEdit*>(QStringLiteral("txtItemEdit0"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(dialog->focusWidget(), item);
        QTest::keyClicks(item, QStringLiteral("ABCDEF"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")), Qt::LeftButton);
    });
    QTest::mouseDClick(paper, Qt::LeftButton);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win(更新)"));
    EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QStringLiteral("ABCDEF"));
    EXPECT_NE(paper->image, blank);

    // Picks the first stock in the table whose family has 16 labels, so the test does not depend
    // on the table's order.
    const int sixteen = [] {
        for (int i = 0; i < kLabelStyleCount; ++i)
            if (Family(LabelStyles()[i].family).labelCount == 16)
                return i;
        return 0;
    }();
    const QSize before = paper->size();
    test::OnNextModal([sixteen](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmItemSetting"));
        dialog->findChild<QComboBox*>(QStringLiteral("cmbStyle"))->setCurrentIndex(sixteen);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")), Qt::LeftButton);
    });
    find("mnuOtherItem")->trigger();
    EXPECT_EQ(window.document().LabelStyleName, LabelStyles()[sixteen].displayName.toString());
    EXPECT_EQ(window.document().LabelCount, 16);
    EXPECT_NE(paper->size(), before);

    int tabs = 0;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    test::OnNextModal(
        [&tabs](QDialog* dialog) { tabs = dialog->findChild<LabelTabs*>(QStringLiteral("tabTextEdit"))->count(); });
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(tabs, 16);
}

// The shortcut, the menu, the pop-up menu and the toolbar are each tried twice. With Cancel
// nothing may reach the printer; with OK the number of jobs goes up by exactly one.
TEST_F(MainWindowTest, everyPrintEntryPointAsksFirstAndPrintsOnePageOnOk)
{
    frmMain& window = start();
    auto* paper = find<QWidget>("picPaper");
    const std::function<void()> entries[] = {
        [&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); },
        [&] { find("mnuPrintPrint")->trigger(); },
        [&] { PopupAction("mnuPrintPrint")->trigger(); },
        [&] { find<QToolButton>("Print")->click(); },
    };
    int jobs = 0;
    for (const auto& enter : entries) {
        messages.shown.clear();
        // The focus is first moved off the sheet. Without this the sheet might already have it,
        // and its return after printing would prove nothing. After Cancel the focus stays where it
        // was.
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
        // Two boxes are the two confirmations, so a successful print adds no message of its own.
        EXPECT_EQ(messages.shown.size(), 2);
        EXPECT_TRUE(paper->hasFocus());
    }
    EXPECT_EQ(printer.spooledNames().last(), QStringLiteral("Velmora for Win"));
    EXPECT_FALSE(window.document().Modified);
}

// The first box is the confirmation and the second the printer problem. The fake reports no
// installed printer, and nothing may be spooled.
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
    // The pointer must be back to normal while the box is open, although the job had begun.
    EXPECT_EQ(messages.shown[1].busyDepth, 0);
    EXPECT_TRUE(printer.spooled().isEmpty());
}

// Cancelling the printer's own dialog is no error: no box appears, and the focus goes back to the
// sheet.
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
    EXPECT_TRUE(find<QMenu>("mnuPrint")->actions().contains(exportItem));
    // Only the path is set and no such file exists yet. It is enough for the export to suggest the
    // same folder and name with the ending changed, disks.dat giving disks.pdf.
    window.document().FilePath = m_root.filePath(QStringLiteral("disks.dat"));

    const QString pdf = m_root.filePath(QStringLiteral("disks.pdf"));
    files.answer(pdf);
    exportItem->trigger();
    ASSERT_EQ(files.saved.size(), 1);
    EXPECT_EQ(files.saved[0].initialName, pdf);
    EXPECT_EQ(files.saved[0].filterPattern, QStringLiteral("*.pdf"));
    EXPECT_EQ(files.saved[0].filterDescription, QStringLiteral("PDFファイル (*.pdf)"));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so the file is more than an empty one that was only
    // created.
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_TRUE(messages.shown.isEmpty());
    // Where it went is said over the sheet's foot, not in a box to click away.
    auto* notice = find<QLabel>("lblNotice");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("PDFファイルに出力しました: ") + QDir::toNativeSeparators(pdf));

    // The folder does not exist, so the write fails. That is told in an error box, and the export
    // leaves the document unmarked.
    files.answer(m_root.filePath(QStringLiteral("no/such/folder/disks.pdf")));
    exportItem->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(window.document().Modified);

    // The label file itself, chosen as the PDF's name, is refused and kept.
    ASSERT_TRUE(test::WriteFileBytes(window.document().FilePath, "label file"));
    messages.shown.clear();
    files.answer(window.document().FilePath);
    exportItem->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              window.document().FilePath +
                  QStringLiteral(": ラベルファイルそのものです. PDF ファイルには別の名前を指定してください."));
    EXPECT_EQ(test::FileBytes(window.document().FilePath), QByteArray("label file"));
}

// The selection dialog's two ways out go through the print job and the export with the positions and copies chosen.
TEST_F(MainWindowTest, printingChosenLabelsPrintsOrExportsTheCopiesChosenInTheDialog)
{
    frmMain& window = start();
    QAction* item = find("mnuPrintSelected");
    EXPECT_EQ(item->text(), QStringLiteral("ラベルを選んで印刷(&L)..."));
    EXPECT_TRUE(find<QMenu>("mnuPrint")->actions().contains(item));
    // Starts a timer that fills in the dialog from inside its event loop, sets the number of
    // copies and presses the given button. It has to be called before the command that opens the
    // dialog.
    const auto answer = [](const char* button, int copies) {
        QTimer::singleShot(0, [=] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QSpinBox*>(QStringLiteral("spnCopies"))->setValue(copies);
            dialog->findChild<QPushButton*>(QLatin1String(button))->click();
        });
    };

    // Position 1 is switched off in the picture of the sheet: only the other labels' texts reach the pages.
    for (int label = 0; label < window.document().LabelCount; ++label)
        window.document().Texts[label].setItem(0, QStringLiteral("Label%1").arg(label + 1));
    const QString pdf = m_root.filePath(QStringLiteral("chosen.pdf"));
    files.answer(pdf);
    // This timer is started before the one in answer, and timers due at the same time fire in that
    // order. The space key thus switches position 1 off before the button closes the dialog.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* picker = dialog->findChild<QWidget*>(QStringLiteral("picSheet"));
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Space);
    });
    answer("cmdPdf", 2);
    item->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (test::HasPoppler()) {
        // Two copies give two pages. Label1 must be missing from both and Label2 must appear
        // twice, once on each page.
        EXPECT_EQ(test::PdfPageCount(pdf), 2);
        QStringList words;
        for (const test::PdfWord& word : test::PdfWords(pdf))
            words << word.text;
        EXPECT_FALSE(words.contains(QStringLiteral("Label1"))) << words.join(u' ').toStdString();
        EXPECT_EQ(words.count(QStringLiteral("Label2")), 2) << words.join(u' ').toStdString();
    }

    // Printing asks for confirmation after the dialog and the export does not, so only this round
    // queues an answer.
    messages.answer(MessageAnswer::Ok);
    answer("cmdPrint", 3);
    item->trigger();
    ASSERT_EQ(printer.spooled().size(), 1);
    if (test::HasPoppler()) {
        const QString spooled = m_root.filePath(QStringLiteral("spooled.pdf"));
        QFile file(spooled);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer.spooled().first());
        file.close();
        // Three copies travel in one job of three pages, not in three jobs.
        EXPECT_EQ(test::PdfPageCount(spooled), 3);
    }
    EXPECT_EQ(window.focusWidget(), find<QWidget>("picPaper"));
}

// The question says to put in plain paper, so the first trigger, answered Cancel, must print
// nothing. After OK the job carries a name of its own, different from that of an ordinary print.
TEST_F(MainWindowTest, theAlignmentSheetIsAskedForThenPrintedForTheSheetsStock)
{
    start();
    QAction* item = find("mnuPrintAlignment");
    EXPECT_EQ(item->text(), QStringLiteral("位置合わせ用紙の印刷(&A)..."));
    EXPECT_TRUE(find<QMenu>("mnuPrint")->actions().contains(item));
    item->trigger(); // answered Cancel
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("位置合わせ用紙を普通紙に印刷します.\nラベル用紙ではなく普通紙をセット"
                             "してください. よろしいですか？"));
    EXPECT_TRUE(printer.spooled().isEmpty());

    messages.answer(MessageAnswer::Ok);
    item->trigger();
    EXPECT_EQ(printer.spooledNames(), QList<QString>{QStringLiteral("位置合わせ用紙")});
}

// Menu, pop-up menu and toolbar open the same dialog, and each time the focus returns to the
// sheet. Nothing is typed, so it is the decision itself, made with Return, that marks the document
// as changed.
TEST_F(MainWindowTest, theCorrectionEntryPointsOpenTheDialogWhoseDecisionMarksTheDocument)
{
    frmMain& window = start();
    const std::function<void()> entries[] = {
        [&] { find("mnuOtherCorrect")->trigger(); },
        [&] { PopupAction("mnuOtherCorrect")->trigger(); },
        [&] { find<QToolButton>("Correct")->click(); },
    };
    for (const auto& enter : entries) {
        QString title;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        enter();
        EXPECT_EQ(title, QStringLiteral("位置の補正"));
        EXPECT_EQ(window.focusWidget(), find<QWidget>("picPaper"));
    }
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win(更新)"));
}

// The test chooses a blue line colour, switches the grid off and confirms. Both values must reach
// the settings, the switch must be in the file right after the dialog and not only at shutdown,
// and the sheet must be redrawn.
TEST_F(MainWindowTest, theGridDialogsDecisionStoresTheGridAndRedrawsTheSheet)
{
    frmMain& window = start();
    const test::RedrawProbe probe(find<PaperPicture>("picPaper"));
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            // The colour comes from the platform's chooser, which the scripted one stands in for.
            choosers.answerColour(Rgb(0, 0, 255));
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("cmdGridLineColor")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("chkShowGridLine")), Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    find("mnuOtherGridLine")->trigger();
    EXPECT_EQ(title, QStringLiteral("グリッドの設定"));
    EXPECT_EQ(window.settings().MainGridLine, 0);
    EXPECT_EQ(stored(QStringLiteral("MainGridLine")).trimmed(), QStringLiteral("0"));
    // The chooser was opened once and started from the colour in force before the change.
    EXPECT_EQ(choosers.colourStarts, QList<OleColor>{kSystemButtonFace});
    EXPECT_EQ(window.settings().MainGridLineColor, Rgb(0, 0, 255));
    EXPECT_TRUE(probe.redrawn());
    // The grid belongs to the program's settings and not to the label file, so the document stays
    // unmarked.
    EXPECT_FALSE(window.document().Modified);
}

// An unnamed document offers no name in Save As. Once saved, both dialogs start from its path, and
// cancelling one of them does not lose it.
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

// Yes in the save prompt lets the changes go only once they are in a file: a cancelled Save As or a failed write
// stops New and Open and keeps the window open.
TEST_F(MainWindowTest, yesInTheSavePromptWithoutASavedFileStopsNewOpenAndClosing)
{
    const QString unwritable = m_root.filePath(QStringLiteral("no such folder/x.dat"));
    const QString writable = m_root.filePath(QStringLiteral("kept.dat"));
    enum class Then { New, Open, Close };
    const struct {
        const char* name;
        QString savedAs; // empty: the Save As dialog is cancelled
        Then then;
        // Whether the command may continue after the prompt. This decides whether the open dialog
        // appears, whether the window closes and whether the mark for changes is gone.
        bool goesOn;
    } cases[] = {
        {"cancelled Save As before New", QString(), Then::New, false},
        {"cancelled Save As before Open", QString(), Then::Open, false},
        {"cancelled Save As before closing", QString(), Then::Close, false},
        {"failed write before New", unwritable, Then::New, false},
        {"failed write before Open", unwritable, Then::Open, false},
        {"failed write before closing", unwritable, Then::Close, false},
        {"saved before Open", writable, Then::Open, true},
        {"saved before closing", writable, Then::Close, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file saved by an earlier case is removed, so each case begins with no file at that
        // path.
        QFile::remove(writable);
        // A case that kept its window open ends without closing it. start() destroys that window
        // directly, so no further prompt uses up an answer.
        frmMain& window = start();
        window.document().Texts[0].setItem(0, u"keep me");
        window.MarkDocumentModified();
        messages.shown.clear();
        files.opened.clear();
        messages.answer(MessageAnswer::Yes);
        // The document has no name, so Yes leads to Save As. The empty string stands for
        // cancelling there, and the path in a folder that does not exist makes the write fail.
        files.answer(c.savedAs);
        bool closed = false;
        switch (c.then) {
        case Then::New:
            window.NewDocument();
            break;
        case Then::Open:
            window.OpenDocument(); // the open dialog, when it comes, is cancelled
            EXPECT_EQ(files.opened.size(), c.goesOn ? 1 : 0);
            break;
        case Then::Close:
            closed = closeWindow();
            EXPECT_EQ(closed, c.goesOn);
            break;
        }
        // After a real close the window is destroyed and the reference must not be used, so the
        // checks below are left out.
        if (closed)
            continue;
        EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QStringLiteral("keep me"));
        // In the one case that goes on and keeps its window, the save has cleared the mark and the
        // open dialog was then cancelled. The text is therefore still there and the document
        // counts as unchanged.
        EXPECT_EQ(window.document().Modified, !c.goesOn);
        EXPECT_EQ(window.windowTitle().endsWith(QStringLiteral("(更新)")), !c.goesOn);
        EXPECT_TRUE(window.isVisible());
    }
}

// Once a document has been saved under one name, a Save As that fails must not give it the other.
// The path, the name and the caption keep the first file and the changes stay marked; a later
// plain save would otherwise go to a file that was never written.
TEST_F(MainWindowTest, aFailedSaveAsKeepsTheNameOfTheFileThatHoldsTheDocument)
{
    frmMain& window = start();
    const QString first = m_root.filePath(QStringLiteral("one.dat"));
    files.answer(first);
    window.SaveDocumentAs();
    window.MarkDocumentModified();
    const QString unreachable = m_root.filePath(QStringLiteral("no such folder/two.dat"));
    files.answer(unreachable);
    window.SaveDocumentAs();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(window.document().FilePath, first);
    EXPECT_EQ(window.document().FileName, QStringLiteral("one.dat"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ONE.DAT - Velmora for Win(更新)"));
    EXPECT_TRUE(window.document().Modified);
    files.answer(QString());
    window.SaveDocumentAs();
    EXPECT_EQ(files.saved.last().initialName, first) << "the next Save As starts from the file that holds it";
}

// The file named on the command line, after the whole start-up.
TEST_F(MainWindowTest, aFileFromTheCommandLineOpensAsOpenWouldAndAMissingOneLeavesTheUnnamedDocument)
{
    const QString sixLabels = QStringLiteral("ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)");
    LabelDocument sheet;
    sheet.LabelStyleName = sixLabels;
    const QString sample = m_root.filePath(QStringLiteral("sample.dat"));
    // The file is written through the label file code directly, so the window has not seen it and
    // it appears in no dialog's memory.
    ASSERT_TRUE(WriteLabelFile(sample, sheet).saved);

    frmMain& window = start();
    window.OpenDocumentFile(sample);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("SAMPLE.DAT - Velmora for Win"));
    EXPECT_EQ(window.document().LabelStyleName, sixLabels);
    EXPECT_EQ(window.document().FilePath, sample);
    EXPECT_TRUE(messages.shown.isEmpty());
    // Open is cancelled here. It is called only to show that the file from the command line counts
    // as the last one chosen and is offered as the starting name.
    files.answer(QString());
    window.OpenDocument();
    EXPECT_EQ(files.opened.last().initialName, sample);

    // A new run, so the missing file meets an unnamed document. One error box is shown, and
    // neither the caption nor the path takes on the name.
    frmMain& again = start();
    again.OpenDocumentFile(m_root.filePath(QStringLiteral("missing.dat")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(again.windowTitle(), QStringLiteral("無題 - Velmora for Win"));
    EXPECT_TRUE(again.document().FilePath.isEmpty());
}

TEST_F(MainWindowTest, thePointerIsNeverBusyWhileAQuestionIsOpen)
{
    // The probe exists before the start, so the busy pointer of the start-up is counted as well
    // and the check for more than zero has something to see.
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
    // The three boxes are the prompt from New, answered Cancel, the prompt from Open, answered No,
    // and the error about the missing file. None may have been shown with the busy pointer on.
    ASSERT_EQ(messages.shown.size(), 3);
    for (const auto& box : messages.shown)
        EXPECT_EQ(box.busyDepth, 0) << box.text.toStdString();
    EXPECT_EQ(busy.depth(), 0);
}

TEST_F(MainWindowTest, redrawingShowsTheBusyPointerOnce)
{
    frmMain& window = start();
    // Made only after the start, so the count belongs to this one redraw. One switch on and a
    // depth of zero mean that the steps inside do not each turn the pointer on, and that it is
    // turned off at the end.
    test::BusyProbe busy;
    window.RedrawPreview();
    EXPECT_EQ(busy.turnedOn(), 1);
    EXPECT_EQ(busy.depth(), 0);
}

TEST_F(MainWindowTest, helpMenuOpensTheViewerAndClosingTheProgramClosesIt)
{
    frmMain& window = start();
    find("mnuHelpCommand")->trigger();
    auto* help = window.findChild<QWidget*>(QStringLiteral("frmHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The viewer does not block the main window, which is why the second help command can be
    // triggered while it is open.
    EXPECT_FALSE(help->isModal());
    find("mnuHelpSerh")->trigger();
    EXPECT_TRUE(help->isVisible());
    // closeWindow would destroy the main window and with it the viewer, its child. A plain close
    // keeps both objects alive, so the viewer can still be asked whether it is visible.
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
        // Removes the whole group from the file. The block ends right after, so the removal is
        // written before the next start.
        ini.remove(QStringLiteral("Settings"));
    }
    frmMain& window = start();
    EXPECT_EQ(checkedZoomItem(), 1);
    // On the default screen left is (19200 − 6795) / 2 = 6202.5 twips, or 413.5 pixels, rounded to
    // 414, and top is (14400 − 5310) / 2 = 4545 twips, or 303 pixels. The zoom 3 chosen earlier is
    // gone as well.
    EXPECT_EQ(window.frameGeometry(), QRect(414, 303, 467, 400));
    EXPECT_EQ(stored(QStringLiteral("AboutAppVersion")), QStringLiteral("Ver 2.11"));
}

// Adds a second folder that plays the Windows folder and holds a legacy settings file. Only tests
// that pass this folder to start or load are offered the migration.
class LegacyMigrationAtStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_windows.isValid());
        QFile ini(m_windows.filePath(QStringLiteral("KESTRO-V.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The legacy file is in CP932 with Windows line ends, as its stock name in Japanese needs.
        // Its zoom of 3 and its stock of 16 labels both differ from a first start, so the tests
        // can tell whether the values were taken over.
        ini.write(*cp932::Encode(u"[Settings]\r\nMainViewZoomType=3\r\n"
                                 u"SetLabelStyle=汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)\r\n"));
    }

    QTemporaryDir m_windows;
};

TEST_F(LegacyMigrationAtStartTest, yesTakesTheFileOverAndBringsCountZoomAndPreviewUpToDate)
{
    // The answer is queued before the start because the question comes up during the start-up.
    messages.answer(MessageAnswer::Yes);
    frmMain& window = start(m_windows.path());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("環境ファイルの情報を引き継ぎました."));
    EXPECT_EQ(window.document().LabelCount, 16);
    EXPECT_EQ(checkedZoomItem(), 3);
    EXPECT_DOUBLE_EQ(window.ZoomFactor(), 2.0);
    // The settings and the menu could already say 3 while the picture was still the one of the
    // first start. This checks the zoom at which the sheet was last drawn.
    EXPECT_EQ(window.DrawnZoomType(), 3);
    EXPECT_EQ(window.settings().MainIniSetup, 0);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("0"));

    // The legacy file is still in its folder, but MainIniSetup is now stored as 0. The number of
    // boxes therefore stays at the two of the first run.
    start(m_windows.path());
    EXPECT_EQ(messages.shown.size(), 2) << "the migration is offered once";
}

TEST_F(LegacyMigrationAtStartTest, cancelEndsTheProgramBeforeAnythingIsWritten)
{
    messages.answer(MessageAnswer::Cancel);
    // Cancel makes the start-up return false, so load is used here and no window is shown.
    EXPECT_FALSE(load(m_windows.path()));
    EXPECT_EQ(messages.shown.size(), 1);
    // The file holds the first start's values and none of the legacy ones: the zoom is 1 and not
    // 3. MainIniSetup is still -1, so the offer has not been marked as settled.
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("MainViewZoomType")), QStringLiteral("1"));
}

// A Windows folder without the legacy file ends the offer at the first start; it is stored at shutdown.
TEST_F(MainWindowTest, aFirstStartWithoutTheLegacyFileEndsTheOfferSilently)
{
    QTemporaryDir windows;
    ASSERT_TRUE(windows.isValid());
    start(windows.path());
    EXPECT_TRUE(messages.shown.isEmpty());
    // Right after the start the file still says -1. The change to 0 reaches it only with the
    // shutdown.
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("-1"));
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(stored(QStringLiteral("MainIniSetup")), QStringLiteral("0"));
}

// The document as its label file holds it, byte for byte.
QByteArray FileBytes(const LabelDocument& document, const QString& path)
{
    // Each call writes the file anew, so one scratch path can serve a whole test. Two documents
    // with the same bytes are the same in everything a label file stores, which is what undo has
    // to restore.
    EXPECT_TRUE(WriteLabelFile(path, document).saved);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Presses a button of the dialog with a real mouse click, so a disabled button does nothing, just
// as for the user. When the name is wrong the ASSERT leaves only this helper, and the calling test
// goes on with a failure noted.
void Click(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void TypeItem(QDialog* dialog, int item, const QString& text)
{
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtItemEdit%1").arg(item));
    ASSERT_NE(box, nullptr);
    // Replaces the whole text of the item. setText does not send the signal for typing by the
    // user, so a test that depends on that signal has to send keys instead.
    box->setText(text);
}

// Makes four kinds of change in turn, and each is undone and redone before the next. As redo
// leaves the change in place, the next one builds on it and the history grows to four steps.
TEST_F(MainWindowTest, everyKindOfChangeIsUndoneAndRedoneByteForByte)
{
    frmMain& window = start();
    const QString scratch = m_root.filePath(QStringLiteral("scratch.dat"));
    const struct {
        const char* change;
        const char16_t* undoCaption;
        std::function<void()> make;
    } changes[] = {
        {"text entry's 確定", u"元に戻す: 項目の入力(&U)",
         [&] {
             test::OnNextModal([](QDialog* dialog) {
                 TypeItem(dialog, 0, QStringLiteral("ABC"));
                 Click(dialog, "cmdDecision");
             });
             find("mnuInputGrid")->trigger();
         }},
        {"text entry's copy to every label, applied with 更新", u"元に戻す: 項目の入力(&U)",
         [&] {
             test::OnNextModal([&](QDialog* dialog) {
                 TypeItem(dialog, 1, QStringLiteral("copied"));
                 // The copy dialog opens from within the text entry dialog. Its handler is set
                 // inside the outer one, just before the click that opens it, so the outer dialog
                 // is not taken for the next modal one.
                 test::OnNextModal([&](QDialog* copy) {
                     copy->findChild<QRadioButton*>(QStringLiteral("optItemCopy2"))->click();
                     messages.answer(MessageAnswer::Yes);
                     Click(copy, "cmdDecision");
                 });
                 Click(dialog, "cmdCommonItem1");
                 Click(dialog, "cmdUpdate");
             });
             find("mnuInputGrid")->trigger();
         }},
        {"item settings' stock change to a sheet of 16", u"元に戻す: 項目の設定(&U)",
         [&] {
             test::OnNextModal([](QDialog* dialog) {
                 auto* style = dialog->findChild<QComboBox*>(QStringLiteral("cmbStyle"));
                 style->setCurrentIndex(
                     style->findText(QStringLiteral("汎用  Ａ４-全面タック用 ＦＤ ５ inh (ショートタイプ)")));
                 // findText gives -1 when the stock is not in the list, and the box would then be
                 // empty. The check stops before such a choice is confirmed.
                 ASSERT_NE(style->currentIndex(), -1);
                 Click(dialog, "cmdDecision");
             });
             find("mnuOtherItem")->trigger();
             EXPECT_EQ(window.document().LabelCount, 16);
         }},
        {"position correction's 確定", u"元に戻す: 位置の補正(&U)",
         [&] {
             test::OnNextModal([](QDialog* dialog) {
                 dialog->findChild<QLineEdit*>(QStringLiteral("txtXPos"))->setText(QStringLiteral("3"));
                 QTest::keyClick(dialog, Qt::Key_Return);
             });
             find("mnuOtherCorrect")->trigger();
         }},
    };
    QAction* undo = find("mnuInputUndo");
    QAction* redo = find("mnuInputRedo");
    for (const auto& change : changes) {
        const QByteArray before = FileBytes(window.document(), scratch);
        const int countBefore = window.document().LabelCount;
        change.make();
        const QByteArray after = FileBytes(window.document(), scratch);
        const int countAfter = window.document().LabelCount;
        // If the change left the file the same, undo and redo could pass without doing anything.
        ASSERT_NE(after, before) << change.change;
        EXPECT_EQ(undo->text(), QString::fromUtf16(change.undoCaption)) << change.change;
        // A new change ends the line of redo steps, although the round before had just used one.
        EXPECT_FALSE(redo->isEnabled()) << change.change;

        const test::RedrawProbe probe(find<PaperPicture>("picPaper"));
        undo->trigger();
        EXPECT_EQ(FileBytes(window.document(), scratch), before) << change.change;
        // The number of labels is compared besides the bytes. The step that goes from 6 to 16
        // labels has to bring the count back together with the stock's name.
        EXPECT_EQ(window.document().LabelCount, countBefore) << change.change;
        EXPECT_TRUE(probe.redrawn()) << change.change;
        EXPECT_TRUE(redo->isEnabled()) << change.change;
        redo->trigger();
        EXPECT_EQ(FileBytes(window.document(), scratch), after) << change.change;
        EXPECT_EQ(window.document().LabelCount, countAfter) << change.change;
        // With nothing left to redo the caption drops the name of the change and returns to its
        // plain form.
        EXPECT_EQ(redo->text(), QStringLiteral("やり直し(&R)")) << change.change;
    }
    // One undo for each change empties the history. The item is then disabled and its caption
    // names no change.
    for (std::size_t i = 0; i < std::size(changes); ++i)
        undo->trigger();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す(&U)"));
}

TEST_F(MainWindowTest, theCaptionFollowsTheSavedStateThroughUndoAndRedoAndNewClearsTheHistory)
{
    frmMain& window = start();
    const auto typeAndDecide = [&](const QString& text) {
        // The dialog's handler keeps its own copy of the text, and the dialog runs to its end
        // inside the call that opens it. After typeAndDecide the step is already in the history.
        test::OnNextModal([text](QDialog* dialog) {
            TypeItem(dialog, 0, text);
            Click(dialog, "cmdDecision");
        });
        window.OpenTextEditDialog();
    };
    const QString modified = QStringLiteral("SAVED.DAT - Velmora for Win(更新)");
    const QString saved = QStringLiteral("SAVED.DAT - Velmora for Win");
    typeAndDecide(QStringLiteral("one"));
    // The document is unnamed, so saving goes through Save As. The state with "one" is from here
    // on the one the file holds.
    files.answer(m_root.filePath(QStringLiteral("saved.dat")));
    window.SaveDocument();
    typeAndDecide(QStringLiteral("two"));
    ASSERT_EQ(window.windowTitle(), modified);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool modified;
    } steps[] = {
        {Qt::Key_Z, Qt::ControlModifier, "one", false},
        {Qt::Key_Z, Qt::ControlModifier, "", true},
        {Qt::Key_Y, Qt::ControlModifier, "one", false},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "two", true},
    };
    // The saved state is "one". Undo from "two" reaches it and the mark disappears, a second undo
    // passes it and the mark returns, and redo goes back to it. Ctrl+Shift+Z works as a second key
    // for redo and leads to "two", again marked.
    for (const auto& step : steps) {
        QTest::keyClick(&window, step.key, step.modifiers);
        EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QLatin1String(step.text)) << step.text;
        EXPECT_EQ(window.document().Modified, step.modified) << step.text;
        EXPECT_EQ(window.windowTitle(), step.modified ? modified : saved) << step.text;
    }

    // One undo leaves a step on either side. New must then clear both directions, which could not
    // be seen if one of them were already empty.
    find("mnuInputUndo")->trigger();
    messages.answer(MessageAnswer::No);
    window.NewDocument();
    EXPECT_FALSE(find("mnuInputUndo")->isEnabled());
    EXPECT_FALSE(find("mnuInputRedo")->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("無題 - Velmora for Win"));

    typeAndDecide(QStringLiteral("three"));
    messages.answer(MessageAnswer::No);
    files.answer(m_root.filePath(QStringLiteral("saved.dat")));
    window.OpenDocument();
    EXPECT_FALSE(find("mnuInputUndo")->isEnabled()) << "Open clears the history";
    EXPECT_FALSE(window.document().Modified);
}

// Each round sets the correction to its own number and confirms the dialog without typing, which
// makes one step. After 101 rounds only 100 can be undone, so the values run from 101 back to 1.
// The state with 0 before the first round is out of reach, and with it the one that counted as
// unchanged.
TEST_F(MainWindowTest, theHundredAndFirstStepDropsTheOldest)
{
    frmMain& window = start();
    for (int step = 1; step <= 101; ++step) {
        window.document().Options.PosCorrectX = std::int16_t(step);
        test::OnNextModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        window.OpenPosCorrectDialog();
    }
    QAction* undo = find("mnuInputUndo");
    int undone = 0;
    for (; undo->isEnabled(); ++undone)
        undo->trigger();
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(window.document().Options.PosCorrectX, 1);
    EXPECT_TRUE(window.document().Modified) << "the saved state fell off the history";
}

// The numbered entries below the file commands, as the menu shows them.
QStringList RecentEntries(frmMain& window)
{
    QStringList entries;
    // The entries are recognised by the start of their object names, since their texts depend on
    // the files. The order is the one in which the menu shows them.
    for (QAction* action : window.findChild<QMenu*>(QStringLiteral("mnuFile"))->actions()) {
        if (action->objectName().startsWith(QLatin1String("mnuFileRecent")))
            entries.append(action->text());
    }
    return entries;
}

TEST_F(MainWindowTest, aLongRecentPathIsShortenedInItsMiddleAndStillOpensTheWholePath)
{
    frmMain& window = start();
    QString folder = m_root.path();
    // Builds a path of at least 450 characters from many folders, each with a name short enough
    // for the file system. The current length in the name makes the folders differ.
    while (folder.size() < 450)
        folder += QStringLiteral("/a-folder-with-a-rather-long-name-%1").arg(folder.size());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/disks.dat");
    files.answer(path);
    window.SaveDocumentAs();
    ASSERT_EQ(RecentEntries(window).size(), 1);
    const QString entry = RecentEntries(window).first();
    // The entry keeps its number, the beginning of the path and the file name, with the ellipsis
    // in between. Only the text is shortened, as the last check shows by opening the whole path.
    EXPECT_TRUE(entry.startsWith(QStringLiteral("&1 ") + QDir::toNativeSeparators(m_root.path()).left(5)))
        << entry.toStdString();
    EXPECT_TRUE(entry.endsWith(QStringLiteral("disks.dat"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QChar(0x2026)));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    // The default screen is 19200 twips or 1280 pixels wide, and the menu has to fit on it.
    EXPECT_LT(menu->sizeHint().width(), 1280);

    // The path is cleared so that the check after the trigger cannot be met by the value left from
    // saving.
    window.document().FilePath.clear();
    find("mnuFileRecent1")->trigger();
    EXPECT_EQ(window.document().FilePath, path);
}

TEST_F(MainWindowTest, theLastFilesSurviveARestartAndAFileThatIsGoneLeavesTheListWithAMessage)
{
    frmMain& window = start();
    const QString first = m_root.filePath(QStringLiteral("first.dat"));
    const QString second = m_root.filePath(QStringLiteral("second & more.dat"));
    for (const QString& path : {first, second}) {
        files.answer(path);
        window.SaveDocumentAs();
    }
    // The file saved last comes first. An ampersand in the name is doubled, because a single one
    // in a menu text would mark a mnemonic and not be shown.
    const QStringList both{QStringLiteral("&1 ") + QDir::toNativeSeparators(second).replace(u'&', QStringLiteral("&&")),
                           QStringLiteral("&2 ") + QDir::toNativeSeparators(first)};
    EXPECT_EQ(RecentEntries(window), both);
    ASSERT_TRUE(closeWindow());

    frmMain& again = start();
    EXPECT_EQ(RecentEntries(again), both);
    // The file is deleted behind the program's back. Choosing its entry gives a message with its
    // path and takes it off the list, both in the menu and in the settings file.
    ASSERT_TRUE(QFile::remove(first));
    find("mnuFileRecent2")->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(first)));
    EXPECT_EQ(RecentEntries(again).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("RecentFile2")), QString());

    // With unsaved changes an entry asks the same question as Open does. After No the file
    // replaces the document.
    again.document().Texts[0].setItem(0, u"unsaved");
    again.MarkDocumentModified();
    messages.answer(MessageAnswer::No);
    find("mnuFileRecent1")->trigger();
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("データが変更されています、保存しますか？"));
    EXPECT_EQ(again.document().FilePath, second);
    EXPECT_EQ(again.windowTitle(), QStringLiteral("SECOND & MORE.DAT - Velmora for Win"));
    ASSERT_TRUE(closeWindow());

    {
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        ini.remove(QStringLiteral("Settings"));
    }
    // The list lives in the deleted section of the settings file, so it starts empty again.
    EXPECT_TRUE(RecentEntries(start()).isEmpty()) << "deleting the settings empties the list";
}

TEST_F(MainWindowTest, aFileOpenedGoesToTheTopOfTheLastFiles)
{
    frmMain& window = start();
    const QString older = m_root.filePath(QStringLiteral("older.dat"));
    const QString opened = m_root.filePath(QStringLiteral("opened.dat"));
    files.answer(older);
    window.SaveDocumentAs();
    // This file is written without the window's help, so it is not yet in the list. It gets there
    // by being opened and goes in front of the one saved before it.
    ASSERT_TRUE(WriteLabelFile(opened, window.document()).saved);
    files.answer(opened);
    find("mnuFileOpen")->trigger();
    ASSERT_EQ(window.document().FilePath, opened);
    EXPECT_EQ(RecentEntries(window), (QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(opened),
                                                  QStringLiteral("&2 ") + QDir::toNativeSeparators(older)}));
}

TEST_F(MainWindowTest, aDroppedLabelFileOpensAsOpenWouldAndAnythingElseDoesNothing)
{
    frmMain& window = start();
    // The ending is in capitals on purpose: a label file has to be recognised whatever the case of
    // its ending.
    const QString label = m_root.filePath(QStringLiteral("dropped.DAT"));
    files.answer(label);
    window.SaveDocumentAs();
    const QString text = m_root.filePath(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // Back to an unnamed document, so an empty path below means that nothing was opened. The drop
    // that does open a file stands last in the table, since after it the path is no longer empty.
    window.NewDocument();

    const struct {
        const char* dropped;
        QList<QUrl> urls;
        bool opens;
    } drops[] = {
        {"a text file", {QUrl::fromLocalFile(text)}, false},
        {"two label files", {QUrl::fromLocalFile(label), QUrl::fromLocalFile(label)}, false},
        {"a web address", {QUrl(QStringLiteral("https://example.org/dropped.dat"))}, false},
        {"a label file that is not there", {QUrl::fromLocalFile(m_root.filePath(QStringLiteral("gone.dat")))}, false},
        {"the label file", {QUrl::fromLocalFile(label)}, true},
    };
    for (const auto& drop : drops) {
        window.MarkDocumentModified();
        const qsizetype boxes = messages.shown.size();
        // An answer is queued only for the drop that asks. For the others the number of boxes must
        // not change, so they do not even reach the save prompt.
        if (drop.opens)
            messages.answer(MessageAnswer::No);
        QMimeData data;
        data.setUrls(drop.urls);
        const QPoint centre = window.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), drop.opens) << drop.dropped;
        // The drop is sent even after the drag was refused. The window must turn unsuitable data
        // away in both places and not count on the first refusal.
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        EXPECT_EQ(window.document().FilePath, drop.opens ? label : QString()) << drop.dropped;
        EXPECT_EQ(messages.shown.size(), boxes + (drop.opens ? 1 : 0)) << drop.dropped << ": the save prompt";
    }
}

// A cell without an item has a null pointer in the table widget, and this makes an empty text of
// it.
QString CellText(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

// A folder of disk images, a label each, from position 3 of the window's sheet: the folder comes from the chooser,
// the image that cannot be read is listed first among what is not printed, and the PDF holds two sheets with the
// disks in their natural order, each with the title read from its name. The document stays as it was.
TEST_F(MainWindowTest, aFolderOfDiskImagesPrintsALabelEach_inDiskOrder_theUnreadableOneListed)
{
    if (const QString missing = test::DiskImages::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    if (!test::HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    frmMain& window = start();
    const int positions = window.document().LabelCount;
    // Printing begins at position 3, and there must be positions after it for the first sheet to
    // hold several labels.
    ASSERT_GT(positions, 3);
    const test::DiskImages images(m_root.path());
    ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("set")));
    // Makes one formatted image for each position of the sheet, with the volume name VOL01, VOL02
    // and so on. The file name carries the title and the disk number that the labels are to show.
    for (int disk = 1; disk <= positions; ++disk)
        images.run(QStringLiteral("mformat"),
                   {QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("720"), QStringLiteral("-v"),
                    QStringLiteral("VOL%1").arg(disk, 2, 10, QChar(u'0')), QStringLiteral("-i"),
                    images.path(QStringLiteral("set/Game (1991)(Maker)(Disk %1 of %2).img").arg(disk).arg(positions)),
                    QStringLiteral("::")});
    QFile broken(images.path(QStringLiteral("set/Broken (1990)(Maker).img")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a disk");
    broken.close();

    const QString caption = window.caption();
    const QString pdf = m_root.filePath(QStringLiteral("set.pdf"));
    // Answers are used in the order they are queued. The first is the folder with the images, the
    // second the name of the PDF.
    files.answer(m_root.filePath(QStringLiteral("set")));
    files.answer(pdf);
    const auto answerPreview = [&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("フォルダのイメージから印刷"));
        EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("cmbEncoding"))->isVisible());
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstMessages"));
        ASSERT_GT(list->count(), 0);
        EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Broken (1990)(Maker).img ")))
            << list->item(0)->text().toStdString();
        // With six positions and six images, starting at 3, the first sheet takes four labels and
        // the second the other two. The summary must already name these two sheets.
        dialog->findChild<QSpinBox*>(QStringLiteral("spnFirstLabel"))->setValue(3);
        EXPECT_EQ(
            dialog->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(),
            QStringLiteral("ディスクイメージ %1 個を、ラベル用紙 2 枚 (ラベル %1 枚) に印刷します.").arg(positions));
        Click(dialog, "cmdPdf");
    };
    // The preview opens once the images are read, after the read's own progress.
    bool previewed = false;
    // The reading of the images may show a modal window of its own first. A repeated look for the
    // dialog by its object name finds the preview whenever it comes, where a single timer might
    // meet the wrong window.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("frmCsvMerge"))
            return;
        // The timer is stopped before the dialog is answered. The answer runs event loops of its
        // own, in which the timer would otherwise fire again and answer the same dialog twice.
        poll.stop();
        previewed = true;
        answerPreview(dialog);
        // If the export did not close the dialog, it is rejected here. Otherwise the trigger below
        // would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Beside the merge of a comma-separated file in the print menu.
    const QList<QAction*> printMenu = find<QMenu>("mnuPrint")->actions();
    const qsizetype command = printMenu.indexOf(find("mnuPrintImages"));
    ASSERT_GT(command, 0);
    EXPECT_EQ(printMenu[command - 1], find("mnuPrintCsv"));
    poll.start();
    printMenu[command]->trigger();
    poll.stop();
    ASSERT_TRUE(previewed);
    ASSERT_EQ(files.folders.size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());

    const QList<QList<test::PdfWord>> pages = test::PdfPageWords(pdf);
    ASSERT_EQ(pages.size(), 2);
    QStringList volumes[2];
    int titles[2] = {};
    for (int page = 0; page < 2; ++page)
        for (const test::PdfWord& word : pages[page]) {
            if (word.text.startsWith(QStringLiteral("VOL")))
                volumes[page] << word.text;
            titles[page] += word.text == QStringLiteral("Game");
        }
    // The volumes expected on the first sheet, 01 up to the number of positions less 2. For six
    // positions these are VOL01 to VOL04, and the second sheet gets VOL05 and VOL06.
    QStringList first;
    for (int disk = 1; disk <= positions - 2; ++disk)
        first << QStringLiteral("VOL%1").arg(disk, 2, 10, QChar(u'0'));
    // The order of the words in a PDF need not be the order of the labels, so both sides are
    // compared sorted. What counts is which disk is on which sheet.
    volumes[0].sort();
    volumes[1].sort();
    EXPECT_EQ(volumes[0], first);
    EXPECT_EQ(volumes[1], (QStringList{QStringLiteral("VOL%1").arg(positions - 1, 2, 10, QChar(u'0')),
                                       QStringLiteral("VOL%1").arg(positions, 2, 10, QChar(u'0'))}));
    EXPECT_EQ(titles[0], positions - 2);
    EXPECT_EQ(titles[1], 2);
    EXPECT_FALSE(window.document().Modified);
    EXPECT_EQ(window.caption(), caption);
}

// A merge prints from the document without changing it: no mark in the caption, nothing to undo.
TEST_F(MainWindowTest, aCsvMergeFromThePrintMenuLeavesTheDocumentAsItWas)
{
    frmMain& window = start();
    QAction* item = find("mnuPrintCsv");
    EXPECT_TRUE(find<QMenu>("mnuPrint")->actions().contains(item));
    const QString csv = m_root.filePath(QStringLiteral("box.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int row = 1; row <= 20; ++row)
        file.write(QStringLiteral("R%1\n").arg(row).toUtf8());
    // The rows must have reached the file before the command reads it, so it is closed here and
    // not left to the end of the test.
    file.close();
    const QString caption = window.caption();
    const QString pdf = m_root.filePath(QStringLiteral("box.pdf"));
    // The first answer goes to the dialog that opens the table, the second to the one that names
    // the PDF.
    files.answer(csv);
    files.answer(pdf);
    test::OnNextModal([](QDialog* dialog) { Click(dialog, "cmdPdf"); });
    item->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(window.document().Modified);
    EXPECT_EQ(window.caption(), caption);
    // Unlike the import into the sheet, the merge adds no step to the history, and the first label
    // is still empty afterwards.
    EXPECT_FALSE(find("mnuInputUndo")->isEnabled());
    EXPECT_EQ(window.document().Texts[0].ItemText[0].trimmed(), QString());
}

TEST_F(MainWindowTest, aCsvFileLandsOnlyAfterItsPreviewIsConfirmedAsOneStepOfTheHistory)
{
    frmMain& window = start();
    const QString scratch = m_root.filePath(QStringLiteral("scratch.dat"));
    // Writes the bytes as they are and returns the path. The QFile is closed as the function ends,
    // so the program finds the complete file.
    const auto csv = [&](const char* name, const QByteArray& bytes) {
        const QString path = m_root.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Half-width kana in CP932 are not valid UTF-8. The same bytes serve two cases: one in which
    // the encoding is recognised and one in which the user switches it to UTF-8 and the import is
    // refused.
    const QByteArray cp932 = *cp932::Encode(u"ﾗﾍﾞﾙ,表\r\n");
    enum class Then { Confirm, Cancel };
    const struct {
        const char* file;
        QByteArray bytes;
        std::function<void(QDialog*)> adjust; // what the user changes before deciding
        int encoding;                         // the encoding shown once adjusted: 0 UTF-8, 1 CP932
        bool refused;
        Then then;
        int label; // where the first row lands
        // The text expected in the first cell of the first row. Null when nothing is to land in
        // the sheet.
        const char16_t* first;
    } cases[] = {
        {"bom.csv", "\xEF\xBB\xBF\"say \"\"hi\"\"\",c\r\nd\n", nullptr, 0, false, Then::Confirm, 0, u"say \"hi\""},
        {"comma.csv", "\"a,b\"\n", nullptr, 0, true, Then::Confirm, 0, nullptr},
        {"start.csv", "x,y\n",
         [](QDialog* dialog) { dialog->findChild<QSpinBox*>(QStringLiteral("spnFirstLabel"))->setValue(3); }, 0, false,
         Then::Confirm, 2, u"x"},
        {"cp932.csv", cp932, nullptr, 1, false, Then::Confirm, 0, u"ﾗﾍﾞﾙ"},
        {"cp932 read as UTF-8.csv", cp932,
         [](QDialog* dialog) { dialog->findChild<QComboBox*>(QStringLiteral("cmbEncoding"))->setCurrentIndex(0); }, 0,
         true, Then::Confirm, 0, nullptr},
        {"comma replaced.csv", "\"a,b\"\n",
         [](QDialog* dialog) { dialog->findChild<QComboBox*>(QStringLiteral("cmbCommas"))->setCurrentIndex(1); }, 0,
         false, Then::Confirm, 0, u"a，b"},
        {"cancelled.csv", "not,this\n", nullptr, 0, false, Then::Cancel, 0, nullptr},
    };
    QAction* undo = find("mnuInputUndo");
    for (const auto& c : cases) {
        const QByteArray before = FileBytes(window.document(), scratch);
        files.answer(csv(c.file, c.bytes));
        bool shown = false;
        // The cases show what the preview decides: a byte order mark is not part of the text, a
        // doubled quotation mark becomes one, and a comma inside a cell bars the import until the
        // user has it replaced by a full-width one.
        test::OnNextModal([&](QDialog* dialog) {
            shown = dialog->objectName() == QLatin1String("frmCsvImport");
            if (c.adjust)
                c.adjust(dialog);
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cmbEncoding"))->currentIndex(), c.encoding)
                << c.file;
            auto* decide = dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision"));
            // A refused file is met with a disabled button, so the click below has no effect on it
            // and the document must stay the same.
            EXPECT_EQ(decide->isEnabled(), !c.refused) << c.file;
            if (c.first) {
                auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("grdPreview"));
                // Column 1 names the label and column 2 holds its first item. Starting at label 3
                // gives index 2, and the caption is made from index + 1.
                EXPECT_EQ(CellText(grid, 0, 1), LabelTabCaption(c.label + 1)) << c.file;
                EXPECT_EQ(CellText(grid, 0, 2), QString::fromUtf16(c.first)) << c.file;
            }
            // The preview is open and adjusted at this point, and still nothing may have been
            // written to the document.
            EXPECT_EQ(FileBytes(window.document(), scratch), before) << c.file << ": changed before OK";
            Click(dialog, c.then == Then::Confirm ? "cmdDecision" : "cmdCancel");
        });
        find("mnuInputCsv")->trigger();
        EXPECT_TRUE(shown) << c.file;
        if (!c.first || c.then == Then::Cancel) {
            EXPECT_EQ(FileBytes(window.document(), scratch), before) << c.file;
            continue;
        }
        EXPECT_EQ(window.document().Texts[c.label].ItemText[0].trimmed(), QString::fromUtf16(c.first)) << c.file;
        EXPECT_TRUE(window.document().Modified) << c.file;
        EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: CSVファイルから読み込む(&U)")) << c.file;
        const QByteArray after = FileBytes(window.document(), scratch);
        // A single undo must take back all rows of the file at once. The redo puts them in again,
        // so the next case starts from a sheet that already holds them.
        undo->trigger();
        EXPECT_EQ(FileBytes(window.document(), scratch), before) << c.file;
        find("mnuInputRedo")->trigger();
        EXPECT_EQ(FileBytes(window.document(), scratch), after) << c.file;
    }

    const qsizetype boxes = messages.shown.size();
    // An unclosed quotation mark makes the file unreadable as a table. No preview opens; the one
    // new box is the error.
    files.answer(csv("unclosed.csv", "\"open\n"));
    find("mnuInputCsv")->trigger();
    ASSERT_EQ(messages.shown.size(), boxes + 1);
    EXPECT_EQ(files.opened.back().filterDescription, QStringLiteral("CSVファイル (*.csv)"));
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Critical);
}

// A sheet of the user's own made in the stocks dialog: its form refuses an overlap naming the field, the list holds
// it, the item settings list it after the 44 products; a sheet on it is saved, exported with every item at
// x0 + c·dx + start, and is the same sheet after a restart. Only then is there a stocks file; the settings store
// gets no key of it.
TEST_F(MainWindowTest, aStockMadeInTheDialogCarriesASheetThroughSaveExportAndRestart)
{
    frmMain& window = start();
    const QString stocksFile = StocksFilePath(m_root.path());
    // A program without stocks of its own must not create the file. It appears only after the
    // dialog has been confirmed.
    EXPECT_FALSE(QFileInfo::exists(stocksFile));
    const QMap<QString, QString> settingsBefore = storedAll();
    const QString name = QStringLiteral("自作 A4 3×4");

    int refusals = 0;
    test::OnNextModal([&](QDialog* stocks) {
        EXPECT_EQ(stocks->objectName(), QStringLiteral("frmStocks"));
        // The form opens from the stocks dialog, so its handler is set inside the outer handler
        // and before the click on the button that opens it.
        test::OnNextModal([&](QDialog* form) {
            form->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
            const auto set = [form](const char* box, double mm) {
                form->findChild<QDoubleSpinBox*>(QLatin1String(box))->setValue(mm);
            };
            set("spnLabelWidth", 60);
            set("spnLabelHeight", 65);
            set("spnCorner", 2);
            form->findChild<QSpinBox*>(QStringLiteral("spnColumns"))->setValue(3);
            form->findChild<QSpinBox*>(QStringLiteral("spnRows"))->setValue(4);
            set("spnX0", 12);
            set("spnY0", 10.5);
            set("spnDx", 59.99); // overlapping by a hundredth
            set("spnDy", 70);
            auto* decide = form->findChild<QPushButton*>(QStringLiteral("cmdDecision"));
            // Labels 60 mm wide at a spacing of 59.99 mm overlap by 0.01 mm. The form stays open
            // after one message and puts the focus on the field at fault; with 64 it accepts.
            decide->click();
            refusals = int(messages.shown.size());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->focusWidget(), form->findChild<QDoubleSpinBox*>(QStringLiteral("spnDx")));
            set("spnDx", 64);
            decide->click();
        });
        stocks->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        EXPECT_EQ(stocks->findChild<QListWidget*>(QStringLiteral("lstStocks"))->count(), 1);
        stocks->findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
    });
    find("mnuOtherStocks")->trigger();
    ASSERT_EQ(refusals, 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("横の間隔")));
    EXPECT_TRUE(QFileInfo::exists(stocksFile));
    // The stocks have a file of their own. The settings section must be the same as before the
    // dialog.
    EXPECT_EQ(storedAll(), settingsBefore);

    test::OnNextModal([&](QDialog* dialog) {
        auto* style = dialog->findChild<QComboBox*>(QStringLiteral("cmbStyle"));
        // The new stock stands behind the built-in ones, so its index is their number.
        ASSERT_EQ(style->count(), kLabelStyleCount + 1);
        EXPECT_EQ(style->itemText(kLabelStyleCount), name);
        style->setCurrentIndex(kLabelStyleCount);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision")), Qt::LeftButton);
    });
    find("mnuOtherItem")->trigger();
    ASSERT_EQ(window.document().LabelStyleName, name);
    ASSERT_EQ(window.document().LabelCount, 12);
    // Three columns and four rows give 12 labels. Each gets a text of its own, and only its first
    // item is enabled, 3 mm from the left and 5 mm from the top of the label, so each label puts
    // one word on the page.
    for (int label = 0; label < 12; ++label) {
        window.document().Texts[label].setItem(0, QStringLiteral("Q%1").arg(label + 1));
        LabelItemSettings& item = window.document().ItemSettings[label];
        item.ItemEnabled.fill(0);
        item.ItemEnabled[0] = 1;
        item.LeftLineStartPoi[0] = 3;
        item.UpperLineStartPoi[0] = 5;
    }
    const QString sheet = m_root.filePath(QStringLiteral("own.dat"));
    files.answer(sheet);
    find("mnuFileUpdate")->trigger();
    ASSERT_TRUE(QFileInfo::exists(sheet));

    const auto exportAndCheck = [&](const QString& pdf) {
        if (!test::HasPoppler())
            return;
        files.answer(pdf);
        find("mnuPrintPdf")->trigger();
        const QList<test::PdfWord> words = test::PdfWords(pdf);
        ASSERT_EQ(words.size(), 12);
        // PDF positions count in points, 72 to the inch of 25.4 mm.
        const double mm = 72 / 25.4;
        for (const test::PdfWord& word : words) {
            SCOPED_TRACE(word.text.toStdString());
            // The number in the word gives its place. Q5 is k = 4, column 1 and row 1: x = 12 + 64
            // + 3 = 79 mm or about 223.9 points, y = 10.5 + 70 + 5 = 85.5 mm or about 242.4
            // points.
            const int k = word.text.mid(1).toInt() - 1;
            EXPECT_NEAR(word.xMin, (12 + (k % 3) * 64 + 3) * mm, 0.5);
            EXPECT_NEAR(word.yMin, (10.5 + (k / 3) * 70 + 5) * mm, 0.5);
        }
    };
    exportAndCheck(m_root.filePath(QStringLiteral("before.pdf")));

    ASSERT_TRUE(closeWindow());
    // The new run has to read the stock from its file before it opens the sheet. Its name, its 12
    // labels and the same positions in the PDF show that nothing was lost.
    frmMain& again = start();
    again.OpenDocumentFile(sheet);
    EXPECT_EQ(again.document().LabelStyleName, name);
    EXPECT_EQ(again.document().LabelCount, 12);
    exportAndCheck(m_root.filePath(QStringLiteral("after.pdf")));
    // The one box is still the refusal in the form. Saving, exporting and starting again added
    // none.
    EXPECT_EQ(messages.shown.size(), 1);

    // Editing the stock the sheet is on counts its labels again.
    test::OnNextModal([&](QDialog* stocks) {
        test::OnNextModal([&](QDialog* form) {
            form->findChild<QSpinBox*>(QStringLiteral("spnRows"))->setValue(2);
            form->findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
        });
        // Opens the form for the stock in the list. With the rows changed from 4 to 2 the sheet
        // has 3 × 2 = 6 labels, and the open document must follow without being opened again.
        stocks->findChild<QPushButton*>(QStringLiteral("cmdEdit"))->click();
        stocks->findChild<QPushButton*>(QStringLiteral("cmdDecision"))->click();
    });
    find("mnuOtherStocks")->trigger();
    EXPECT_EQ(again.document().LabelCount, 6);
}

// On a machine without the stock, or with a stocks file that cannot be read, the sheet keeps the stock's name as
// for any stock the program does not know; the damaged file is set aside and told once, the products still work.
TEST_F(MainWindowTest, aDamagedStocksFileIsSetAsideOnceAndASheetOnAMissingStockKeepsItsName)
{
    const QString stocksFile = StocksFilePath(m_root.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(stocksFile).path()));
    {
        QFile damaged(stocksFile);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // XML that breaks off inside an attribute, as after a write that was cut short. The block
        // closes the file before the start.
        damaged.write("<kestro-stocks version=\"1\"><stock name=\"cut off");
    }
    frmMain& window = start();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("組み込みのラベル用紙はそのまま使えます")));
    // The damaged file has been moved and not copied: its old path is free and one file with the
    // new name stands beside it.
    EXPECT_FALSE(QFileInfo::exists(stocksFile));
    EXPECT_EQ(window.document().LabelCount, 6);
    EXPECT_EQ(QDir(QFileInfo(stocksFile).path()).entryList({QStringLiteral("stocks.xml.damaged-*")}).size(), 1);

    LabelDocument elsewhere = window.document();
    // A name that no stock on this machine has. The sheet must keep it, so that it still fits on a
    // machine that knows the stock, and the label count stays at 6.
    elsewhere.LabelStyleName = QStringLiteral("よその用紙");
    const QString sheet = m_root.filePath(QStringLiteral("elsewhere.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, elsewhere).saved);
    window.OpenDocumentFile(sheet);
    EXPECT_EQ(window.document().LabelStyleName, QStringLiteral("よその用紙"));
    EXPECT_EQ(window.document().LabelCount, 6);

    ASSERT_TRUE(closeWindow());
    start();
    // The second start finds no stocks file, which is a normal state. The number of boxes
    // therefore stays at one.
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(MainWindowTest, aDiskLandsInTheChosenLabelOnlyAfterItsPreviewAsOneStepOfTheHistory_andAFailedReadChangesNothing)
{
    if (const QString missing = test::DiskImages::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    frmMain& window = start();
    const QString scratch = m_root.filePath(QStringLiteral("scratch.dat"));
    const test::DiskImages images(m_root.path());
    const QString floppy = images.japaneseFloppy();
    QFile::copy(floppy, m_root.filePath(QStringLiteral("damaged.img")));
    // Byte 13 of a FAT boot sector holds the number of sectors per cluster, and zero is not
    // possible there. The image is otherwise a good one, and the error message has to name this
    // very value.
    test::DiskImages::poke(m_root.filePath(QStringLiteral("damaged.img")), 13, QByteArray(1, '\0'));
    const QByteArray before = FileBytes(window.document(), scratch);
    const auto firstLabel = window.document().Texts[0].ItemText;
    QAction* undo = find("mnuInputUndo");

    test::OnNextModal([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmDiskRead"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtImage"))
            ->setText(m_root.filePath(QStringLiteral("damaged.img")));
        Click(dialog, "cmdRead");
        // After a failed read there is nothing to take over, so the button for it stays off and
        // Cancel is the way out. The document, its mark and the history are as before.
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("cmdDecision"))->isEnabled());
        Click(dialog, "cmdCancel");
    });
    find("mnuInputDisk")->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("damaged.img のブートセクタが壊れています (クラスタのセクタ数 0)."));
    EXPECT_EQ(FileBytes(window.document(), scratch), before);
    EXPECT_FALSE(window.document().Modified);
    EXPECT_FALSE(undo->isEnabled());

    test::OnNextModal([&](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("txtImage"))->setText(floppy);
        Click(dialog, "cmdRead");
        // The dialog counts the labels from 1, so 2 means Texts[1] below. The first label is
        // compared with the copy taken at the start to show that only the chosen one was filled.
        dialog->findChild<QSpinBox*>(QStringLiteral("spnLabel"))->setValue(2);
        EXPECT_EQ(FileBytes(window.document(), scratch), before) << "changed before OK";
        Click(dialog, "cmdDecision");
    });
    find("mnuInputDisk")->trigger();
    const LabelTexts& label = window.document().Texts[1];
    // The first item is the volume name, the second the date with the space used and the total,
    // and the third the files. The Japanese names show that they were decoded and not copied as
    // raw bytes.
    EXPECT_EQ(label.ItemText[0].trimmed(), QStringLiteral("資料1998"));
    EXPECT_EQ(label.ItemText[1].trimmed(), QStringLiteral("2025/06/07  6 / 1424 KB"));
    EXPECT_EQ(label.ItemText[2].trimmed(), QStringLiteral("日本語.TXT  ﾃｽﾄ.DOC  README.TXT"));
    EXPECT_EQ(window.document().Texts[0].ItemText, firstLabel);
    EXPECT_TRUE(window.document().Modified);
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: ディスクから読み込む(&U)"));
    // One undo takes back all the items the disk filled in. With the history empty after it, the
    // read was a single step.
    undo->trigger();
    EXPECT_EQ(FileBytes(window.document(), scratch), before);
    EXPECT_FALSE(undo->isEnabled());
}

} // namespace
} // namespace kestro
