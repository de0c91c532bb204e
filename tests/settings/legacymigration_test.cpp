// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/legacymigration.h"

#include "base/cp932.h"
#include "legacyfixture.h"
#include "platform/windowsfolder.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace kestro::test {
namespace {

// Tests how a legacy settings file is turned into AppSettings and a LabelDocument. Table rows pass
// single lines to ApplyLegacyLine and compare the result with defaults changed by the row's own
// function. The fixture tests write real files and read them through ReadLegacyFile, covering long
// lines, a missing final line end, files that are not regular, and the bounds on lines and bytes.
// A last test checks how WindowsFolder follows the Wine prefix.
LabelDocument BuiltInDocument()
{
    LabelDocument document;
    ApplyBuiltInItemDefaults(document);
    return document;
}

// One line of the legacy file and what it changes in settings and document that start from the built-in values.
struct LegacyLine {
    // Serves as the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* line;
    // Applied to a second set of defaults to build the expected result. An empty function states
    // that the line must change nothing.
    void (*expect)(AppSettings& settings, LabelDocument& document);
};

// A legacy line holds one list of items and no position, so its values are expected at all
// positions of the document.
void ForAllPositions(LabelDocument& document, void (*change)(LabelItemSettings&))
{
    for (LabelItemSettings& settings : document.ItemSettings)
        change(settings);
}

// Besides valid lines, the rows cover values out of range, keys spelt slightly differently, and
// lines that must be ignored.
const LegacyLine kLegacyLines[] = {
    {"FontSizesForItemsOneAndTwo", "SetFontSize=10,10,12,12,12,12,12,12,12,12",
     [](AppSettings&, LabelDocument& d) {
         // The other eight sizes in the line are 12, which is the built-in size already, so only
         // the first two items differ.
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontSize[0] = s.FontSize[1] = 10; });
     }},
    {"MainPos", "MainPos=100,200.5,3000,4000",
     [](AppSettings& s, LabelDocument&) {
         // The fields come as left, top, height, width, so the third number is the height.
         s.MainLeft = 100;
         s.MainTop = 200.5f;
         s.MainHeight = 3000;
         s.MainWidth = 4000;
     }},
    {"MainPosStopsAtBadField", "MainPos=100, 200 ,x,4000",
     [](AppSettings& s, LabelDocument&) {
         // Blanks around a number are accepted, but "x" ends the reading of the line. The 4000
         // after it is not used, and height and width keep their earlier values.
         s.MainLeft = 100;
         s.MainTop = 200;
     }},
    {"TextEditPos", "TextEditPos=1,2", [](AppSettings& s, LabelDocument&) { s.TextEditLeft = 1, s.TextEditTop = 2; }},
    {"WindowState", "MainWindowState=2", [](AppSettings& s, LabelDocument&) { s.MainWindowState = 2; }},
    {"WindowStateOutOfRange", "MainWindowState=5", [](AppSettings&, LabelDocument&) {}},
    {"Zoom", "MainViewZoomType= 3 ", [](AppSettings& s, LabelDocument&) { s.ZoomType = 3; }},
    {"ZoomNotANumber", "MainViewZoomType=big", [](AppSettings&, LabelDocument&) {}},
    {"LabelStyleKeptAsItIs", "SetLabelStyle=コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh) ",
     [](AppSettings&, LabelDocument& d) { d.LabelStyleName = "コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh) "; }},
    {"LabelStyleEmpty", "SetLabelStyle=", [](AppSettings&, LabelDocument&) {}},
    {"ItemsStopAtMissingField", "SetItem=0,1,0",
     [](AppSettings&, LabelDocument& d) {
         // Item 1 is read as 1, which it was before. Items 3 to 9 have no field and keep the
         // built-in 1.
         ForAllPositions(d, [](LabelItemSettings& s) { s.ItemEnabled[0] = s.ItemEnabled[2] = 0; });
     }},
    {"FontNamesTrimmed", "SetFontName= ＭＳ 明朝 ,B,C,D,E,F,G,H,I,J=K",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) {
             // Only the first equals sign separates key and value, so the last name keeps its own:
             // "J=K".
             s.FontName = {"ＭＳ 明朝", "B", "C", "D", "E", "F", "G", "H", "I", "J=K"};
         });
     }},
    {"FontStyleStopsAtOutOfRange", "SetFontStyle=0,2,9,0,0,0,0,0,0,0",
     [](AppSettings&, LabelDocument& d) {
         // The 9 at item 2 is out of range and stops the line, so the valid zeros after it are not
         // applied. The store's reader differs: it replaces one bad field and carries on.
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontStyle[0] = 0, s.FontStyle[1] = 2; });
     }},
    {"FontColor", "SetFontColor=255,0,0,0,0,0,0,0,0,-2147483640",
     [](AppSettings&, LabelDocument& d) {
         // Items 1 to 8 are 0 in the line and 0 by default, so only the two ends change.
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontColor[0] = 255, s.FontColor[9] = kSystemWindowText; });
     }},
    {"UpperStart", "SetUpperLineStartPoi=1,2,3,4,5,6,7,8,9,10.5",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) {
             for (int j = 0; j < kItemsPerLabel; ++j)
                 s.UpperLineStartPoi[j] = float(j + 1);
             // Replaces the 10 that the loop has just set, because the last field of the line has
             // a fraction.
             s.UpperLineStartPoi[9] = 10.5f;
         });
     }},
    {"LeftStart", "SetLeftLineStartPoi=3,3,3,3,3,3,3,3,3,3",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) { s.LeftLineStartPoi.fill(3); });
     }},
    {"CuttingLine", "SetCuttingLine=1", [](AppSettings&, LabelDocument& d) { d.Options.CuttingLine = 1; }},
    {"CuttingLineType", "SetCuttingLineType=6", [](AppSettings&, LabelDocument& d) { d.Options.CuttingLineType = 6; }},
    {"CuttingLineTypeOutOfRange", "SetCuttingLineType=7", [](AppSettings&, LabelDocument&) {}},
    {"RuledLine", "SetRuledLine=1", [](AppSettings&, LabelDocument& d) { d.Options.RuledLine = 1; }},
    {"RuledLineLen", "SetRuledLineLen=5", [](AppSettings&, LabelDocument& d) { d.Options.RuledLineLen = 5; }},
    {"PosCorrect", "PosCorrect=-3,4",
     [](AppSettings&, LabelDocument& d) { d.Options.PosCorrectX = -3, d.Options.PosCorrectY = 4; }},
    {"PosCorrectOneField", "PosCorrect=2", [](AppSettings&, LabelDocument& d) { d.Options.PosCorrectX = 2; }},
    {"KeyCaseCounts", "mainpos=1,2,3,4", [](AppSettings&, LabelDocument&) {}},
    {"KeyBlanksCount", "MainPos =1,2,3,4", [](AppSettings&, LabelDocument&) {}},
    {"SectionHeader", "[Settings]", [](AppSettings&, LabelDocument&) {}},
    {"BlankLine", "", [](AppSettings&, LabelDocument&) {}},
    {"IgnoredVersion", "AboutAppVersion=Ver 1.00", [](AppSettings&, LabelDocument&) {}},
    {"IgnoredPrintView", "PrintViewPos=1,2", [](AppSettings&, LabelDocument&) {}},
    {"NoItemSettingPosInTheFile", "ItemSettingPos=1,2", [](AppSettings&, LabelDocument&) {}},
    {"NoIniSetupInTheFile", "MainIniSetup=0", [](AppSettings&, LabelDocument&) {}},
};

void PrintTo(const LegacyLine& line, std::ostream* os)
{
    *os << line.name;
}

// Needs no store or folder, since ApplyLegacyLine works on a string and two objects in memory.
class LegacyLineTest : public ::testing::TestWithParam<LegacyLine> {};

// Both sides start from the same defaults and are compared in full, so a change to a setting that
// the line does not name fails as well.
TEST_P(LegacyLineTest, changesExactlyWhatTheLineNames)
{
    const LegacyLine& line = GetParam();
    AppSettings settings;
    LabelDocument document = BuiltInDocument();
    // The table holds UTF-8 literals; CP932 plays a part only in the tests that write files.
    ApplyLegacyLine(QString::fromUtf8(line.line), settings, document);

    AppSettings expectedSettings;
    LabelDocument expected = BuiltInDocument();
    line.expect(expectedSettings, expected);
    EXPECT_EQ(settings, expectedSettings);
    EXPECT_EQ(document.LabelStyleName, expected.LabelStyleName);
    EXPECT_EQ(document.ItemSettings, expected.ItemSettings);
    EXPECT_EQ(document.Options, expected.Options);
}

INSTANTIATE_TEST_SUITE_P(Lines, LegacyLineTest, ::testing::ValuesIn(kLegacyLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegacyFixture, legacyIniPath_isEmptyWithoutAFile)
{
    EXPECT_EQ(LegacyIniPath(windowsFolder()), QString());
    // One line end is enough content: the path depends on the file being there, not on what it
    // says.
    writeLegacyFile(QStringLiteral("\n"));
    EXPECT_EQ(QFileInfo(LegacyIniPath(windowsFolder())).fileName(), "KESTRO-V.INI");
}

TEST_F(LegacyFixture, overlongLine_isDroppedAndReadingGoesOn)
{
    // Each x is one byte in CP932, so this line is over three times the bound.
    const QString huge = QStringLiteral("SetLabelStyle=") + QString(3 * kMaxLegacyLineBytes, u'x');
    // The valid lines on both sides show that the long one neither ends the reading nor swallows
    // the line after it.
    writeLegacyFile(QStringLiteral("MainWindowState=1\n") + huge + QStringLiteral("\nMainViewZoomType=3\n"));
    SettingsStore store(root());
    ASSERT_TRUE(ReadLegacyFile(LegacyIniPath(windowsFolder()), store, settings, document).read);
    EXPECT_EQ(settings.MainWindowState, 1);
    EXPECT_EQ(settings.ZoomType, 3);
    // No first start has run, so the name was empty before. It must stay empty, which also
    // excludes a name cut off at the bound.
    EXPECT_EQ(document.LabelStyleName, QString());
}

TEST_F(LegacyFixture, lastLineWithoutLineEnd_isRead)
{
    // The second field of the last line is the one checked, so the line must be taken to its very
    // end.
    writeLegacyFile(QStringLiteral("MainWindowState=1\r\nPosCorrect=5,6"));
    SettingsStore store(root());
    const LegacyFileRead read = ReadLegacyFile(LegacyIniPath(windowsFolder()), store, settings, document);
    ASSERT_TRUE(read.read);
    EXPECT_TRUE(read.error.isEmpty());
    EXPECT_EQ(document.Options.PosCorrectY, 6);
}

#ifndef Q_OS_WIN
// Opening a FIFO for reading would wait for a writer, and a device such as /dev/zero never ends.
TEST_F(LegacyFixture, aFolderFifoOrDevice_isRefusedAtOnceWithNothingWritten)
{
    // Fills the store first, so that the comparison at the end has real keys that a refused read
    // could have changed.
    firstStart();
    const auto before = onDisk();
    const QString fifo = m_dir.filePath(QStringLiteral("KESTRO-V.INI"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The folder is represented by root(). /dev/null would simply read as empty, so it must be
    // refused for what it is and not for its content.
    for (const QString& path : {fifo, root(), QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        SettingsStore store(root());
        const LegacyFileRead read = ReadLegacyFile(path, store, settings, document);
        // A refusal is reported in two ways: the read flag is false and there is an error text.
        EXPECT_FALSE(read.read);
        EXPECT_FALSE(read.error.isEmpty());
    }
    EXPECT_EQ(onDisk(), before);
}
#endif

// A key beyond the bound is not reached; one within it still is, and the file counts as read.
TEST_F(LegacyFixture, readingStopsAfterItsBoundOfLinesAndOfBytes)
{
    const QString key = QStringLiteral("MainWindowState=1\n");
    // With one empty line fewer than the bound the key is the last line allowed; with one more it
    // is just outside. In the byte case two filler lines of half the bound each, plus their line
    // ends, place the key beyond it.
    const struct {
        const char* name;
        QString text;
        // When not 0, the file is extended to this size after writing, so the gigabyte never has
        // to be built in memory.
        qint64 sparseSize;
        bool reached;
    } cases[] = {
        {"last line within the bound", QString(kMaxLegacyLines - 1, u'\n') + key, 0, true},
        {"first line beyond the bound", QString(kMaxLegacyLines, u'\n') + key, 0, false},
        {"key before a gigabyte of zeros", key, qint64(1) << 30, true},
        {"key after the byte bound",
         QString(kMaxLegacyFileBytes / 2, u'x') + u'\n' + QString(kMaxLegacyFileBytes / 2, u'y') + u'\n' + key, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, a 1 read in an earlier case would still be there and hide or fake
        // the result of the next one.
        settings = AppSettings();
        // Replaces the previous case's file completely, including one that was extended.
        writeLegacyFile(c.text);
        const QString path = LegacyIniPath(windowsFolder());
        if (c.sparseSize) {
            ASSERT_TRUE(QFile::resize(path, c.sparseSize));
        }
        SettingsStore store(root());
        ASSERT_TRUE(ReadLegacyFile(path, store, settings, document).read);
        // A fresh AppSettings has 0 here, so 0 means that the key was not reached.
        EXPECT_EQ(settings.MainWindowState, c.reached ? 1 : 0);
    }
}

#ifndef Q_OS_WIN
// Changes the environment of the whole test process, so the variable is put back before the
// results are checked.
TEST(WindowsFolderTest, isTheWindowsFolderOfTheWinePrefix)
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    // Asked separately because qgetenv returns an empty array both for an unset variable and for
    // one set to nothing.
    const bool wasSet = qEnvironmentVariableIsSet("WINEPREFIX");
    qputenv("WINEPREFIX", "/srv/prefix");
    const QString fromPrefix = WindowsFolder();
    qunsetenv("WINEPREFIX");
    const QString fromHome = WindowsFolder();
    // If the variable was not set at the start, nothing is left to do: it has just been unset.
    if (wasSet)
        qputenv("WINEPREFIX", saved);
    EXPECT_EQ(fromPrefix, "/srv/prefix/drive_c/windows");
    // Without the variable the prefix is .wine in the home folder.
    EXPECT_EQ(fromHome, QDir::homePath() + "/.wine/drive_c/windows");
}
#endif

} // namespace
} // namespace kestro::test
