#include "settings/legacymigration.h"

#include "base/cp932.h"
#include "platform/windowsfolder.h"
#include "settings/appsettings.h"
#include "settings/defaultitemsettings.h"
#include "storefixture.h"
#include "support/busyprobe.h"
#include "support/scriptedmessagebox.h"

#include <QDir>
#include <QFile>

namespace kestro::test {
namespace {

const QString kQuestion = QStringLiteral("ウインドウズのフォルダに Velmora for Win の古いバージョン(16Bit版)の"
                                         "環境ファイルが見つかりました.\n\nこの環境ファイルの情報を引き継ぎますか？");
const QString kMigrated = QStringLiteral("環境ファイルの情報を引き継ぎました.");
const QString kNotMigrated = QStringLiteral("環境ファイルの情報を引き継ぐことができませんでした.");
const QString kCreatedAnew = QStringLiteral("新規に作成しました.");

LabelDocument BuiltInDocument()
{
    LabelDocument document;
    ApplyBuiltInItemDefaults(document);
    return document;
}

// One line of the legacy file and what it changes in settings and document that start from the built-in values.
struct LegacyLine {
    const char* name;
    const char* line;
    void (*expect)(AppSettings& settings, LabelDocument& document);
};

void ForAllPositions(LabelDocument& document, void (*change)(LabelItemSettings&))
{
    for (LabelItemSettings& settings : document.ItemSettings)
        change(settings);
}

const LegacyLine kLegacyLines[] = {
    {"FontSizesForItemsOneAndTwo", "SetFontSize=10,10,12,12,12,12,12,12,12,12",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontSize[0] = s.FontSize[1] = 10; });
     }},
    {"MainPos", "MainPos=100,200.5,3000,4000",
     [](AppSettings& s, LabelDocument&) {
         s.MainLeft = 100;
         s.MainTop = 200.5f;
         s.MainHeight = 3000;
         s.MainWidth = 4000;
     }},
    {"MainPosStopsAtBadField", "MainPos=100, 200 ,x,4000",
     [](AppSettings& s, LabelDocument&) {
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
         ForAllPositions(d, [](LabelItemSettings& s) { s.ItemEnabled[0] = s.ItemEnabled[2] = 0; });
     }},
    {"FontNamesTrimmed", "SetFontName= ＭＳ 明朝 ,B,C,D,E,F,G,H,I,J=K",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) {
             s.FontName = {"ＭＳ 明朝", "B", "C", "D", "E", "F", "G", "H", "I", "J=K"};
         });
     }},
    {"FontStyleStopsAtOutOfRange", "SetFontStyle=0,2,9,0,0,0,0,0,0,0",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontStyle[0] = 0, s.FontStyle[1] = 2; });
     }},
    {"FontColor", "SetFontColor=255,0,0,0,0,0,0,0,0,-2147483640",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) { s.FontColor[0] = 255, s.FontColor[9] = kSystemWindowText; });
     }},
    {"UpperStart", "SetUpperLineStartPoi=1,2,3,4,5,6,7,8,9,10.5",
     [](AppSettings&, LabelDocument& d) {
         ForAllPositions(d, [](LabelItemSettings& s) {
             for (int j = 0; j < kItemsPerLabel; ++j)
                 s.UpperLineStartPoi[j] = float(j + 1);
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

class LegacyLineTest : public ::testing::TestWithParam<LegacyLine> {};

TEST_P(LegacyLineTest, changesExactlyWhatTheLineNames)
{
    const LegacyLine& line = GetParam();
    AppSettings settings;
    LabelDocument document = BuiltInDocument();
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

class LegacyMigrationTest : public StoreFixture {
protected:
    QString windowsFolder() const { return m_dir.filePath(QStringLiteral("windows")); }

    void writeLegacyFile(const QString& text, const QString& name = QStringLiteral("KESTRO-V.INI"))
    {
        ASSERT_TRUE(QDir().mkpath(windowsFolder()));
        QFile file(QDir(windowsFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const auto bytes = cp932::Encode(text);
        ASSERT_TRUE(bytes.has_value());
        file.write(*bytes);
    }

    void firstStart()
    {
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, FixedScreen());
    }

    MigrationOutcome migrate()
    {
        SettingsStore store(root());
        return MigrateLegacySettings(windowsFolder(), store, settings, document, boxes);
    }

    AppSettings settings;
    LabelDocument document;
    ScriptedMessageBox boxes;
};

const QString kLegacyFile = QStringLiteral("[Settings]\r\n"
                                           "MainPos=300,450,5000,8000\r\n"
                                           "\r\n"
                                           "TextEditPos=120,240\r\n"
                                           "MainWindowState=2\r\n"
                                           "MainViewZoomType=2\r\n"
                                           "PrintViewPos=1,2,3,4\r\n"
                                           "MnuToolBer=1\r\n"
                                           "AboutAppVersion=Ver 1.10\r\n"
                                           "SetLabelStyle=ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)\r\n"
                                           "SetItem=1,1,1,1,1,0,0,0,0,0\r\n"
                                           "SetFontName=ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,"
                                           "ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝,ＭＳ 明朝\r\n"
                                           "SetFontSize=10,10,12,12,12,12,12,12,12,12\r\n"
                                           "\r\n"
                                           "SetCuttingLineType=4\r\n"
                                           "PosCorrect=-2,3\r\n");

TEST_F(LegacyMigrationTest, noLegacyFile_showsNothingAndEndsTheOffer)
{
    firstStart();
    const auto before = onDisk();
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(settings.MainIniSetup, 0);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(LegacyMigrationTest, noWindowsFolder_showsNothingAndKeepsTheOffer)
{
    firstStart();
    SettingsStore store(root());
    EXPECT_EQ(MigrateLegacySettings(QStringLiteral("  "), store, settings, document, boxes),
              MigrationOutcome::Continue);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(settings.MainIniSetup, -1);
}

TEST_F(LegacyMigrationTest, answeringNo_leavesTheStoreAndSaysItStartedAnew)
{
    firstStart();
    writeLegacyFile(kLegacyFile);
    const auto before = onDisk();
    boxes.answer(MessageAnswer::No);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, kQuestion);
    EXPECT_EQ(boxes.shown[0].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.shown[1].text, kCreatedAnew);
    EXPECT_EQ(boxes.shown[1].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(settings.MainIniSetup, 0);
    EXPECT_EQ(settings.MainWindowState, 0);
}

TEST_F(LegacyMigrationTest, answeringCancel_endsTheProgramWithNothingWritten)
{
    firstStart();
    writeLegacyFile(kLegacyFile);
    const auto before = onDisk();
    boxes.answer(MessageAnswer::Cancel);
    EXPECT_EQ(migrate(), MigrationOutcome::EndProgram);
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(settings.MainIniSetup, -1);
}

TEST_F(LegacyMigrationTest, answeringYes_takesTheFileOverIntoMemoryAndStore)
{
    firstStart();
    writeLegacyFile(kLegacyFile);
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[1].text, kMigrated);
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Exclamation);

    const QString sixLabels = QStringLiteral("ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)");
    EXPECT_EQ(settings.MainIniSetup, 0);
    EXPECT_EQ(settings.MainWindowState, 2);
    EXPECT_EQ(settings.ZoomType, 2);
    EXPECT_EQ(settings.AboutAppVersion, "Ver 2.11");
    EXPECT_EQ(document.LabelStyleName, sixLabels);
    EXPECT_EQ(document.Options.PosCorrectX, -2);
    EXPECT_EQ(document.Options.CuttingLineType, 4);
    for (const LabelItemSettings& s : document.ItemSettings) {
        EXPECT_EQ(s.FontSize[1], 10);
        EXPECT_EQ(s.FontSize[2], 12);
        EXPECT_EQ(s.FontName[9], "ＭＳ 明朝");
        EXPECT_EQ(s.ItemEnabled[5], 0);
    }

    const auto disk = onDisk();
    EXPECT_EQ(disk.value("MainPos"), "300,450,5000,8000");
    EXPECT_EQ(disk.value("TextEditPos"), "120,240");
    EXPECT_EQ(disk.value("ItemSettingPos"), "5527.5,3382.5");
    EXPECT_EQ(disk.value("MainWindowState"), "2");
    EXPECT_EQ(disk.value("MainViewZoomType"), "2");
    EXPECT_EQ(disk.value("SetLabelStyle"), sixLabels);
    EXPECT_EQ(disk.value("SetFontSize(29)"), "10,10,12,12,12,12,12,12,12,12");
    EXPECT_EQ(disk.value("SetFontName(17)").count("ＭＳ 明朝"), 10);
    EXPECT_EQ(disk.value("SetItem(0)"), "1,1,1,1,1,0,0,0,0,0");
    EXPECT_EQ(disk.value("SetCuttingLineType"), "4");
    EXPECT_EQ(disk.value("PosCorrect"), "-2,3");
    EXPECT_EQ(disk.value("AboutAppVersion"), "Ver 2.11");
    EXPECT_EQ(disk.value("MainGridLineSpase"), "10");
}

TEST_F(LegacyMigrationTest, answeringYesForAnUnreadableFile_showsTheSystemErrorThenTheFailure)
{
    firstStart();
    ASSERT_TRUE(QDir().mkpath(QDir(windowsFolder()).filePath("KESTRO-V.INI")));
    const auto before = onDisk();
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);

    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[0].text, kQuestion);
    EXPECT_FALSE(boxes.shown[1].text.isEmpty());
    EXPECT_EQ(boxes.shown[1].title, "Velmora for Win");
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Critical);
    EXPECT_EQ(boxes.shown[2].text, kNotMigrated);
    EXPECT_EQ(boxes.shown[2].icon, MessageIcon::Exclamation);
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(settings.MainIniSetup, 0);
}

#ifndef Q_OS_WIN
TEST_F(LegacyMigrationTest, fileNamedInAnotherCase_isFoundInAWinePrefix)
{
    writeLegacyFile(QStringLiteral("MainWindowState=1\n"), QStringLiteral("kestro-v.ini"));
    EXPECT_EQ(LegacyIniPath(windowsFolder()), QDir(windowsFolder()).filePath("kestro-v.ini"));
    EXPECT_EQ(LegacyIniPath(windowsFolder() + u'/'), QDir(windowsFolder()).filePath("kestro-v.ini"));
    boxes.answer(MessageAnswer::Yes);
    EXPECT_EQ(migrate(), MigrationOutcome::Continue);
    EXPECT_EQ(settings.MainWindowState, 1);
}
#endif

TEST_F(LegacyMigrationTest, legacyIniPath_isEmptyWithoutAFile)
{
    EXPECT_EQ(LegacyIniPath(windowsFolder()), QString());
    writeLegacyFile(QStringLiteral("\n"));
    EXPECT_EQ(QFileInfo(LegacyIniPath(windowsFolder())).fileName(), "KESTRO-V.INI");
}

TEST_F(LegacyMigrationTest, overlongLine_isDroppedAndReadingGoesOn)
{
    const QString huge = QStringLiteral("SetLabelStyle=") + QString(3 * kMaxLegacyLineBytes, u'x');
    writeLegacyFile(QStringLiteral("MainWindowState=1\n") + huge + QStringLiteral("\nMainViewZoomType=3\n"));
    SettingsStore store(root());
    ASSERT_TRUE(ReadLegacyFile(LegacyIniPath(windowsFolder()), store, settings, document, boxes));
    EXPECT_EQ(settings.MainWindowState, 1);
    EXPECT_EQ(settings.ZoomType, 3);
    EXPECT_EQ(document.LabelStyleName, QString());
}

TEST_F(LegacyMigrationTest, lastLineWithoutLineEnd_isRead)
{
    writeLegacyFile(QStringLiteral("MainWindowState=1\r\nPosCorrect=5,6"));
    SettingsStore store(root());
    ASSERT_TRUE(ReadLegacyFile(LegacyIniPath(windowsFolder()), store, settings, document, boxes));
    EXPECT_EQ(document.Options.PosCorrectY, 6);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(LegacyMigrationTest, pointerIsNeverBusyWhileTheUserIsAsked_andIsRestoredAfterwards)
{
    test::BusyProbe busy;
    firstStart();
    EXPECT_EQ(busy.depth(), 0);
    for (const bool readable : {true, false}) {
        QDir(windowsFolder()).removeRecursively();
        if (readable)
            writeLegacyFile(kLegacyFile);
        else
            ASSERT_TRUE(QDir().mkpath(QDir(windowsFolder()).filePath("KESTRO-V.INI")));
        for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}) {
            ScriptedMessageBox recording;
            recording.answer(answer);
            SettingsStore store(root());
            MigrateLegacySettings(windowsFolder(), store, settings, document, recording);
            EXPECT_EQ(busy.depth(), 0);
            EXPECT_FALSE(recording.shown.isEmpty());
            for (const auto& box : recording.shown)
                EXPECT_EQ(box.busyDepth, 0) << "readable " << readable << " answer " << int(answer);
        }
    }
}

#ifndef Q_OS_WIN
TEST(WindowsFolderTest, isTheWindowsFolderOfTheWinePrefix)
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    const bool wasSet = qEnvironmentVariableIsSet("WINEPREFIX");
    qputenv("WINEPREFIX", "/srv/prefix");
    const QString fromPrefix = WindowsFolder();
    qunsetenv("WINEPREFIX");
    const QString fromHome = WindowsFolder();
    if (wasSet)
        qputenv("WINEPREFIX", saved);
    EXPECT_EQ(fromPrefix, "/srv/prefix/drive_c/windows");
    EXPECT_EQ(fromHome, QDir::homePath() + "/.wine/drive_c/windows");
}
#endif

} // namespace
} // namespace kestro::test
