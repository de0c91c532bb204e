// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filecommands.h"

#include "document/labeldocument.h"
#include "document/labelfile.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "support/busyprobe.h"
#include "support/documents.h"
#include "support/fakes.h"
#include "support/filebytes.h"
#include "support/memoryprinter.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace kestro::test {
namespace {

// Runs the file commands on real files in a temporary folder and records what they would do to a
// window. Each test queues a path for the file dialog, calls a command, then checks the message
// boxes shown, the caption text, the redraw count and the document. The commands work on the
// fixture's own document, so a test can change it before a save and read it after an open. The
// order matters: the dialog's answer has to be queued before the command that asks for it.
class RecordingCaption : public CaptionSink {
public:
    QString caption() const override { return text; }
    void setCaption(const QString& caption) override { text = caption; }
    QString text = UntitledCaption();
};

// The file commands over a real store and real files, with no window: the caption and the redraws are recorded.
class FileCommandsTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir.filePath(name); }
    // Replaces a file that is already there, and returns the full path so that a test can hand it
    // straight to a dialog.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        EXPECT_TRUE(test::WriteFileBytes(pathOf(name), bytes));
        return pathOf(name);
    }

    QTemporaryDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialized in declaration
    // order.
    SettingsStore store{dir.filePath(QStringLiteral("store"))};
    StockCatalogue stocks;
    ScriptedMessageBox messages;
    ScriptedFileDialogs dialogs;
    ScriptedChoosers choosers;
    FixedScreen screen;
    MemoryPrinter printer;
    MainWindowServices services{store, stocks, messages, dialogs, choosers, screen, printer, QString()};
    LabelDocument document = BuiltInDocument();
    WorkingCopies working;
    AppSettings settings;
    RecordingCaption caption;
    int redraws = 0;
    // Declared last because it is built from the members above. The lambda turns each requested
    // redraw into a count.
    FileCommands commands{services, document, working, settings, caption, [this] { ++redraws; }};
};

// Each failure names the file it is about (or the folder that cannot take it), in the system's words where it has
// some; what cannot be written stays as it was.
TEST_F(FileCommandsTest, readAndWriteFailuresAreShownAsStopBoxesAndChangeNothing)
{
    const QString foreign = writeFile(QStringLiteral("foreign.dat"), "KESTRO-V Ver2.01\r\n");
    const QString readOnly = writeFile(QStringLiteral("read-only.dat"), "kept");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString fifo = pathOf(QStringLiteral("fifo.dat"));
    // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file, not
    // from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get the
        // fixture's commands as an argument.
        void (*command)(FileCommands&);
        QString path;
        QString message;
    };
    // The expected texts take the system's wording from qt_error_string, so they hold in whatever
    // language the system reports errors.
    const Case cases[] = {
        {"missing file", [](FileCommands& f) { f.OpenDocument(); }, pathOf(QStringLiteral("missing.dat")),
         pathOf(QStringLiteral("missing.dat")) + QStringLiteral(": ") + qt_error_string(ENOENT)},
        {"foreign header", [](FileCommands& f) { f.OpenDocument(); }, foreign,
         QStringLiteral("選択したファイルを読むことができません.\n\n古いバージョンのファイルか、または Velmora for Win "
                        "のファイルではありません.")},
        {"folder that does not exist", [](FileCommands& f) { f.SaveDocumentAs(); },
         pathOf(QStringLiteral("none/x.dat")),
         pathOf(QStringLiteral("none")) + QStringLiteral(": ") + qt_error_string(ENOENT)},
        {"read-only file", [](FileCommands& f) { f.SaveDocumentAs(); }, readOnly,
         readOnly + QStringLiteral(": 読み取り専用のファイルには保存できません.")},
        {"FIFO", [](FileCommands& f) { f.SaveDocumentAs(); }, fifo,
         fifo + QStringLiteral(": 通常のファイルではありません (FIFO やデバイスなど).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the records are emptied for the exact counts
        // below to cover one command.
        messages.shown.clear();
        redraws = 0;
        dialogs.answer(c.path);
        c.command(commands);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Velmora for Win"));
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(caption.text, UntitledCaption());
        EXPECT_EQ(redraws, 0);
    }
    QFile kept(readOnly);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    // A save that put a new file in the FIFO's place would leave a regular file under this name.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

TEST_F(FileCommandsTest, openAndNewShowTheReplacedDocumentAndNameIt)
{
    document.Texts[0].setItem(0, u"一");
    const QString path = pathOf(QStringLiteral("sample.dat"));
    ASSERT_TRUE(WriteLabelFile(path, document).saved);
    // Back to the built-in document, so the text found after opening can only have come from the
    // file.
    document = BuiltInDocument();
    dialogs.answer(path);
    commands.OpenDocument();
    EXPECT_EQ(caption.text, QStringLiteral("SAMPLE.DAT - Velmora for Win"));
    EXPECT_EQ(document.Texts[0].ItemText[0].trimmed(), QStringLiteral("一"));
    EXPECT_EQ(redraws, 1);
    commands.NewDocument();
    EXPECT_EQ(caption.text, UntitledCaption());
    EXPECT_TRUE(document.FilePath.isEmpty());
    // The count runs on through the test: one redraw for the open, one for the new document.
    EXPECT_EQ(redraws, 2);
}

TEST_F(FileCommandsTest, aDamagedFileIsOpenedAndThenSaysSoOnce)
{
    const QString path = pathOf(QStringLiteral("cut.dat"));
    ASSERT_TRUE(WriteLabelFile(path, document).saved);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    writeFile(QStringLiteral("cut.dat"), lines.mid(0, 20).join('\n') + '\n');

    dialogs.answer(path);
    commands.OpenDocument();
    EXPECT_EQ(caption.text, QStringLiteral("CUT.DAT - Velmora for Win"));
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("21 行目"))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Velmora for Win"));
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].busyDepth, 0);
}

TEST_F(FileCommandsTest, thePointerIsBusyWhileTheFileIsReadOrWrittenButNotWhileAMessageIsShown)
{
    LabelDocument varied = BuiltInDocument();
    varied.Texts[3].setItem(2, u"三");
    const QString good = pathOf(QStringLiteral("good.dat"));
    ASSERT_TRUE(WriteLabelFile(good, varied).saved);
    const QString foreign = writeFile(QStringLiteral("foreign.dat"), "KESTRO-V Ver2.01\r\n");

    BusyProbe busy;
    dialogs.answer(good);
    commands.OpenDocument();
    EXPECT_GT(busy.turnedOn(), 0);
    // Forgets the open, so that the next count belongs to the save alone.
    busy.reset();
    // No dialog answer is queued: the save goes to the path of the document just opened.
    commands.SaveDocument();
    EXPECT_EQ(busy.turnedOn(), 1);

    for (const QString& path : {foreign, pathOf(QStringLiteral("missing.dat"))}) {
        dialogs.answer(path);
        commands.OpenDocument();
    }
    document.Texts[0].setItem(0, u"é");
    commands.SaveDocument();
    // Takes the refused character out again, so that the next save fails because of its folder.
    document.Texts[0].setItem(0, u"");
    dialogs.answer(pathOf(QStringLiteral("no such folder/x.dat")));
    commands.SaveDocumentAs();

    EXPECT_EQ(busy.depth(), 0);
    // Two failed opens, the save with "é" and the save into a folder that does not exist give one
    // box each.
    ASSERT_EQ(messages.shown.size(), 4);
    for (const auto& box : messages.shown)
        EXPECT_EQ(box.busyDepth, 0) << box.text.toStdString();
}

} // namespace
} // namespace kestro::test
