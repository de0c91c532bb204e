// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/appsettings.h"

#include "settings/defaultitemsettings.h"
#include "settings/settingskeys.h"
#include "storefixture.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>

namespace kestro {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of AppSettings, outside `test`. A failed EXPECT_EQ on two settings then shows named values
// instead of raw bytes. The version goes through toStdString() because std::ostream has no output
// operator for QString.
void PrintTo(const AppSettings& s, std::ostream* os)
{
    *os << "MainPos " << s.MainLeft << "," << s.MainTop << "," << s.MainHeight << "," << s.MainWidth << " TextEditPos "
        << s.TextEditLeft << "," << s.TextEditTop << " ItemSettingPos " << s.ItemSettingLeft << "," << s.ItemSettingTop
        << " state " << s.MainWindowState << " zoom " << s.ZoomType << " ini " << s.MainIniSetup << " grid "
        << s.MainGridLine << "," << s.MainGridLineSpase << "," << s.MainGridLineColor << " version "
        << s.AboutAppVersion.toStdString();
}

namespace test {
namespace {

// The tests hand values from one run to the next through the folder at root(): firstStart() leaves
// a complete store, editOnDisk() changes it, and startUp() reads it with new objects. The settings
// and documents are locals, so a value found after startUp() came from the store or from a
// built-in default.
class AppSettingsTest : public StoreFixture {
protected:
    // Start-up's reading sequence against a store freshly opened on the folder.
    void startUp(AppSettings& settings, LabelDocument& document)
    {
        SettingsStore store(root());
        // The check has to come before the read, since it adds the keys that the store lacks and
        // the read then finds them.
        FirstRunCheck(store, settings, document, screen);
        ReadSettings(store, settings, document, screen);
    }

    // Runs the check alone, without ReadSettings. The settings and document are thrown away, and
    // the store is destroyed on return, so what a caller can look at afterwards is the file. On a
    // folder that already holds a store this is an ordinary start check.
    void firstStart()
    {
        AppSettings settings;
        LabelDocument document;
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, screen);
    }

    // The built-in window places depend on the screen, so a fixed size is what makes texts such as
    // "6202.5,4545,6000,7000" predictable on any machine.
    FixedScreen screen;
};

TEST_F(AppSettingsTest, firstStart_storesEveryApplicationKeyInItsExactForm)
{
    AppSettings settings;
    // This 0 and the correction of 4 below differ from the built-in -1 and 0. The assertions at
    // the end therefore show that the check overwrites what the caller passed in, not just that it
    // leaves defaults alone.
    settings.MainIniSetup = 0;
    LabelDocument document;
    document.Options.PosCorrectX = 4;
    SettingsStore store(root());
    FirstRunCheck(store, settings, document, screen);

    // The store is still open here, so the check itself must have brought the keys to the file,
    // without waiting for the store's destructor.
    const auto disk = onDisk();
    // The fields of MainPos are left, top, height and width, in that order: 6000 is the height and
    // 7000 the width.
    const QList<std::pair<QString, QString>> expected = {
        {"MainPos", "6202.5,4545,6000,7000"},
        {"TextEditPos", "6450,4395"},
        {"ItemSettingPos", "5527.5,3382.5"},
        {"MainWindowState", "0"},
        {"MainViewZoomType", "1"},
        {"MainIniSetup", "-1"},
        {"PosCorrect", "0,0"},
        {"MainGridLine", "1"},
        {"MainGridLineSpase", "10"},
        {"MainGridLineColor", "-2147483633"},
        {"AboutAppVersion", "Ver 2.11"},
        {"SetUpperLineStartPoi(5)", "2,6,10,14,18,22,26,30,34,38"},
        {"SetCuttingLineType", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(disk.value(key), value) << key.toStdString();
    // The 11 are the application's own keys, MainPos to AboutAppVersion in the list above. The
    // last two entries of the list belong to the 215 others. The total catches a key too many or
    // too few, also among those whose values are not compared.
    EXPECT_EQ(disk.size(), 11 + 215);

    EXPECT_EQ(settings, BuiltInAppSettings(screen));
    EXPECT_EQ(settings.MainIniSetup, -1);
    EXPECT_EQ(document.Options.PosCorrectX, 0);
    EXPECT_EQ(document.LabelStyleName, kBuiltInLabelStyle);
}

TEST_F(AppSettingsTest, startAfterFirstStart_readsTheBuiltInValuesBack)
{
    firstStart();
    AppSettings settings;
    // The built-in zoom type is 1, so this 3 survives only if the start fails to set the field.
    settings.ZoomType = 3;
    LabelDocument document;
    startUp(settings, document);

    EXPECT_EQ(settings, BuiltInAppSettings(screen));
    LabelDocument builtIn;
    ApplyBuiltInItemDefaults(builtIn);
    EXPECT_EQ(document.ItemSettings, builtIn.ItemSettings);
    EXPECT_EQ(document.Options, builtIn.Options);
}

TEST_F(AppSettingsTest, storeOfAnotherVersion_getsOnlyTheMissingGridKeysAndTheVersion)
{
    // With a version line that differs from the present one, the check fills in the three grid
    // keys and renews the version. Other missing keys, TextEditPos for one, stay missing, unlike
    // in a store that has no version line at all.
    editOnDisk([](QSettings& s) {
        s.setValue("AboutAppVersion", "Ver 2.10");
        s.setValue("MainPos", "1,2,3,4");
        s.setValue("PosCorrect", "3,4");
    });
    AppSettings settings;
    // Neither 0 nor 99 is a built-in grid value, so the 1 and 10 expected below must have been set
    // by the check.
    settings.MainGridLine = 0;
    settings.MainGridLineSpase = 99;
    LabelDocument document;
    {
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, screen);
    }
    EXPECT_EQ(settings.MainGridLine, 1);
    EXPECT_EQ(settings.MainGridLineSpase, 10);
    EXPECT_EQ(settings.MainGridLineColor, kSystemButtonFace);
    EXPECT_EQ(settings.AboutAppVersion, "Ver 2.11");

    const QMap<QString, QString> expected = {
        {"AboutAppVersion", "Ver 2.11"}, {"MainPos", "1,2,3,4"},      {"PosCorrect", "3,4"},
        {"MainGridLine", "1"},           {"MainGridLineSpase", "10"}, {"MainGridLineColor", "-2147483633"},
    };
    // Comparing the whole map also proves that no further key was added and that the two stored
    // positions were not touched.
    EXPECT_EQ(onDisk(), expected);
}

TEST_F(AppSettingsTest, storeOfAnotherVersion_keepsAStoredGridSpacing)
{
    // The spacing is present and the other two grid keys are not, so this shows that the check
    // decides key by key and does not replace the grid settings as a group.
    editOnDisk([](QSettings& s) {
        s.setValue("AboutAppVersion", "Ver 2.00");
        s.setValue("MainGridLineSpase", "5");
    });
    AppSettings settings;
    LabelDocument document;
    startUp(settings, document);

    EXPECT_EQ(settings.MainGridLineSpase, 5);
    EXPECT_EQ(onDisk().value("MainGridLineSpase"), "5");
    EXPECT_EQ(onDisk().value("MainGridLine"), "1");
    EXPECT_EQ(onDisk().value("AboutAppVersion"), "Ver 2.11");
}

// What a damaged file leaves: settings without the version line. They keep their values, and the keys that are
// missing get their first-start values.
TEST_F(AppSettingsTest, storeWithoutItsVersion_keepsItsKeysAndGetsTheMissingOnes)
{
    editOnDisk([](QSettings& s) {
        s.setValue("MainViewZoomType", "3");
        s.setValue("PosCorrect", "2,-1");
        s.setValue("SetFontSize(0)", "12.25,9,9,9,9,9,9,9,9,9");
    });
    AppSettings settings;
    LabelDocument document;
    startUp(settings, document);

    EXPECT_EQ(settings.ZoomType, 3);
    EXPECT_EQ(document.Options.PosCorrectX, 2);
    EXPECT_EQ(document.Options.PosCorrectY, -1);
    // 12.25 has an exact binary form, so comparing the float for equality is sound here.
    EXPECT_EQ(document.ItemSettings[0].FontSize[0], 12.25f);
    const auto disk = onDisk();
    EXPECT_EQ(disk.value("MainViewZoomType"), "3");
    EXPECT_EQ(disk.value("PosCorrect"), "2,-1");
    EXPECT_EQ(disk.value("MainPos"), "6202.5,4545,6000,7000");
    EXPECT_EQ(disk.value("AboutAppVersion"), "Ver 2.11");
    // The three keys written above are part of this total: the check added the other 223, the
    // version among them.
    EXPECT_EQ(disk.size(), 11 + 215);
}

TEST_F(AppSettingsTest, storeOfThisVersion_isLeftAlone)
{
    // The grid spacing and colour are missing on purpose. With the present version in the store,
    // the check must not even add those.
    editOnDisk([](QSettings& s) {
        s.setValue("AboutAppVersion", "Ver 2.11");
        s.setValue("MainGridLine", "0");
    });
    const auto before = onDisk();
    AppSettings settings;
    LabelDocument document;
    {
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, screen);
    }
    EXPECT_EQ(onDisk(), before);
}

TEST_F(AppSettingsTest, shutdownWriters_storeExactFormsThatTheNextStartReads)
{
    firstStart();
    AppSettings closing = BuiltInAppSettings(screen);
    // The fractions are chosen for the stored number form, which drops the zero before the point:
    // -0.5 becomes "-.5" and 0.25 becomes ".25". 12345.67 has seven significant digits, about as
    // many as a float can carry.
    closing.MainLeft = -0.5f;
    closing.MainTop = 4612.5f;
    closing.MainHeight = 9000;
    closing.MainWidth = 12345.67f;
    closing.TextEditLeft = 0.25f;
    closing.TextEditTop = 100;
    closing.ItemSettingLeft = -30;
    closing.ItemSettingTop = 7;
    closing.MainWindowState = 2;
    closing.ZoomType = 3;
    closing.MainIniSetup = 0;
    closing.MainGridLine = 0;
    // An opened file's stock, item settings and correction are not the registered defaults: closing keeps them out.
    LabelDocument opened;
    opened.LabelStyleName = QStringLiteral("ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)");
    opened.ItemSettings[3].FontSize[0] = 30;
    opened.Options.PosCorrectX = 5;
    // Taken before the shutdown write, to tell afterwards which keys that write touched.
    const auto before = onDisk();
    {
        SettingsStore store(root());
        WriteSettings(store, closing, opened, SettingsWrite::Shutdown);
        auto disk = onDisk();
        EXPECT_EQ(disk.value("MainPos"), "-.5,4612.5,9000,12345.67");
        EXPECT_EQ(disk.value("TextEditPos"), ".25,100");
        EXPECT_EQ(disk.value("ItemSettingPos"), "-30,7");
        EXPECT_EQ(disk.value("MainWindowState"), "2");
        EXPECT_EQ(disk.value("MainViewZoomType"), "3");
        EXPECT_EQ(disk.value("MainIniSetup"), "0");
        // Nothing else is written: not the grid, the stock, the item settings, the correction or the version.
        auto kept = before;
        // Taking the six shutdown keys out of both maps leaves the keys that closing must not
        // change. A grid line of 0, the opened file's stock, its font size of 30 or its correction
        // of 5 would show up as a difference.
        for (const QString& key : QStringList{"MainPos", "TextEditPos", "ItemSettingPos", "MainWindowState",
                                              "MainViewZoomType", "MainIniSetup"}) {
            disk.remove(key);
            kept.remove(key);
        }
        EXPECT_EQ(disk, kept);
    }
    AppSettings next;
    LabelDocument document;
    startUp(next, document);
    // The closing settings had the grid line off, but the shutdown write does not store it, so the
    // next start reads the 1 of the first start. The remaining fields must come back as they were
    // closed.
    closing.MainGridLine = 1;
    EXPECT_EQ(next, closing);
}

TEST_F(AppSettingsTest, dialogWriters_storeGridAndPositionCorrection)
{
    firstStart();
    AppSettings settings;
    settings.MainGridLine = 0;
    settings.MainGridLineSpase = 100;
    // Red is the lowest byte of the colour, so full red is stored as the decimal text "255".
    settings.MainGridLineColor = Rgb(255, 0, 0);
    LabelDocument document;
    document.Options.PosCorrectX = -3;
    document.Options.PosCorrectY = 12;
    {
        SettingsStore store(root());
        WriteGridSettings(store, settings);
        WritePosCorrect(store, document);
        const auto disk = onDisk();
        EXPECT_EQ(disk.value("MainGridLine"), "0");
        EXPECT_EQ(disk.value("MainGridLineSpase"), "100");
        EXPECT_EQ(disk.value("MainGridLineColor"), "255");
        EXPECT_EQ(disk.value("PosCorrect"), "-3,12");
    }
    AppSettings next;
    LabelDocument nextDocument;
    startUp(next, nextDocument);
    EXPECT_EQ(next.MainGridLine, 0);
    EXPECT_EQ(next.MainGridLineSpase, 100);
    EXPECT_EQ(next.MainGridLineColor, 255);
    EXPECT_EQ(nextDocument.Options.PosCorrectX, -3);
    EXPECT_EQ(nextDocument.Options.PosCorrectY, 12);
}

// Every rewrite syncs the file to the disk, which on a slow home folder is what a start or a quit waits for.
TEST_F(AppSettingsTest, startCheck_rewritesTheFileOnceAtMost)
{
    // Each case gives the store to start from and how often the check may replace the file. Adding
    // several keys still counts as one rewrite, and a store of this version needs none.
    const struct {
        const char* name;
        std::function<void(QSettings&)> edit; // null: no file
        int rewrites;
    } cases[] = {
        {"first start", nullptr, 1},
        {"another version without the grid keys",
         [](QSettings& s) {
             s.setValue("AboutAppVersion", "Ver 2.10");
             s.setValue("MainPos", "1,2,3,4");
         },
         1},
        {"settings without their version", [](QSettings& s) { s.setValue("MainViewZoomType", "3"); }, 1},
        {"this version", [](QSettings& s) { s.setValue("AboutAppVersion", "Ver 2.11"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the file of the case before has to go first; "first
        // start" relies on finding none.
        QFile::remove(storeFile());
        if (c.edit)
            editOnDisk(c.edit);
        // Created after the edit, so that preparing the store is not counted.
        FileRewrites rewrites(storeFile());
        // Without a working watch the count would stay at 0, and the case that expects 0 would
        // pass without testing anything.
        ASSERT_TRUE(rewrites.watching());
        // The store is destroyed before this returns, so a write made on closing it is counted
        // too.
        firstStart();
        EXPECT_EQ(rewrites.take(), c.rewrites);
    }
}

TEST_F(AppSettingsTest, shutdown_rewritesTheFileOnlyWhenAValueChanged)
{
    firstStart();
    FileRewrites rewrites(storeFile());
    ASSERT_TRUE(rewrites.watching());
    const auto readFile = [this] {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray firstStartBytes = readFile();
    {
        SettingsStore store(root());
        AppSettings settings;
        LabelDocument document;
        ReadSettings(store, settings, document, screen);
        // What was just read is written back unchanged. The written forms must match the stored
        // ones exactly, or the store would see a change and rewrite the file.
        WriteSettings(store, settings, document, SettingsWrite::Shutdown);
    }
    EXPECT_EQ(rewrites.take(), 0);
    EXPECT_EQ(readFile(), firstStartBytes);
    {
        SettingsStore store(root());
        AppSettings settings;
        LabelDocument document;
        ReadSettings(store, settings, document, screen);
        // Two keys change, MainViewZoomType and the width in MainPos, and the file must still be
        // replaced just once.
        settings.ZoomType = 3;
        settings.MainWidth = 8000;
        WriteSettings(store, settings, document, SettingsWrite::Shutdown);
    }
    EXPECT_EQ(rewrites.take(), 1);
    const auto disk = onDisk();
    EXPECT_EQ(disk.value("MainViewZoomType"), "3");
    EXPECT_EQ(disk.value("MainPos"), "6202.5,4545,6000,8000");
    EXPECT_EQ(disk.size(), 11 + 215);
}

// The cleaner may empty the store while the program runs; the quit then writes the window's places again, as the
// file holds them no more.
TEST_F(AppSettingsTest, shutdownAfterTheStoreWasEmptiedMeanwhile_writesThePlacesAgain)
{
    firstStart();
    // This store stays open while the file is changed behind it. The values written later equal
    // those it read, so comparing them with that earlier reading would skip the write; the file's
    // present content has to decide.
    SettingsStore store(root());
    AppSettings settings;
    LabelDocument document;
    ReadSettings(store, settings, document, screen);
    {
        // QFile buffers what is written. The block ends its life, which closes the file and puts
        // the bytes in place before WriteSettings looks at it.
        QFile file(storeFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray cleaned = "[Other]\nKept=1\n";
        ASSERT_EQ(file.write(cleaned), cleaned.size());
    }
    WriteSettings(store, settings, document, SettingsWrite::Shutdown);

    // Only the six keys of a shutdown return. The grid, the version and the item settings stay out
    // until a later start check adds them.
    const QMap<QString, QString> expected = {
        {"MainPos", "6202.5,4545,6000,7000"},
        {"TextEditPos", "6450,4395"},
        {"ItemSettingPos", "5527.5,3382.5"},
        {"MainWindowState", "0"},
        {"MainViewZoomType", "1"},
        {"MainIniSetup", "-1"},
    };
    EXPECT_EQ(onDisk(), expected);
    EXPECT_EQ(onDisk("Other").value("Kept"), "1");
}

// One damaged key of an otherwise complete store, and the settings the start then has.
struct DamagedKey {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    const char* key;
    QVariant stored; // invalid: the key is missing
    // Receives the built-in settings and a correction of 0,0, and changes just the fields that the
    // damaged value still supplies. An empty body means that everything falls back. Being a plain
    // function pointer, it takes lambdas without captures.
    void (*expect)(AppSettings& settings, SheetOptions& options);
};

// QSettings writes a string list to an INI file as items with bare commas between them, and puts a
// string that contains commas in quotes. Both forms must read alike. The list has to be defined
// before the table below, which copies it during initialisation.
const QStringList kListOfFour = {"100", "200", "300", "400"};

// Fields fall back one by one: "100,x,300,400" keeps left, height and width, and the top becomes
// the built-in 4545. Blanks around a field and a fifth field are ignored. A code out of range is
// not clamped: zoom 4 gives the built-in 1, not 3. A correction of 40000 does not fit 16 bits, yet
// the 2 after it is read. Halves round to the even number, so 254.5 gives 254.
const DamagedKey kDamagedKeys[] = {
    {"MainPosMissing", "MainPos", {}, [](AppSettings&, SheetOptions&) {}},
    {"MainPosNotANumber", "MainPos", "abc", [](AppSettings&, SheetOptions&) {}},
    {"MainPosTwoFields", "MainPos", "100,200",
     [](AppSettings& s, SheetOptions&) {
         s.MainLeft = 100;
         s.MainTop = 200;
     }},
    {"MainPosOneBadField", "MainPos", "100,x,300,400",
     [](AppSettings& s, SheetOptions&) {
         s.MainLeft = 100;
         s.MainHeight = 300;
         s.MainWidth = 400;
     }},
    {"MainPosAsList", "MainPos", kListOfFour,
     [](AppSettings& s, SheetOptions&) {
         s.MainLeft = 100;
         s.MainTop = 200;
         s.MainHeight = 300;
         s.MainWidth = 400;
     }},
    {"MainPosBlanksAndExtraField", "MainPos", " 1 , 2 , 3 , 4 , 5",
     [](AppSettings& s, SheetOptions&) {
         s.MainLeft = 1;
         s.MainTop = 2;
         s.MainHeight = 3;
         s.MainWidth = 4;
     }},
    {"TextEditPosOneField", "TextEditPos", "10", [](AppSettings& s, SheetOptions&) { s.TextEditLeft = 10; }},
    {"ItemSettingPosEmpty", "ItemSettingPos", "", [](AppSettings&, SheetOptions&) {}},
    {"WindowStateTooLarge", "MainWindowState", "3", [](AppSettings&, SheetOptions&) {}},
    {"WindowStateNegative", "MainWindowState", "-1", [](AppSettings&, SheetOptions&) {}},
    {"WindowStateMaximised", "MainWindowState", "2", [](AppSettings& s, SheetOptions&) { s.MainWindowState = 2; }},
    {"WindowStateNotANumber", "MainWindowState", "abc", [](AppSettings&, SheetOptions&) {}},
    {"ZoomTooLarge", "MainViewZoomType", "4", [](AppSettings&, SheetOptions&) {}},
    {"ZoomHuge", "MainViewZoomType", "99999", [](AppSettings&, SheetOptions&) {}},
    {"ZoomLargest", "MainViewZoomType", "3", [](AppSettings& s, SheetOptions&) { s.ZoomType = 3; }},
    {"IniSetupNotANumber", "MainIniSetup", "abc", [](AppSettings&, SheetOptions&) {}},
    {"PosCorrectOneField", "PosCorrect", "3", [](AppSettings&, SheetOptions& o) { o.PosCorrectX = 3; }},
    {"PosCorrectFirstBad", "PosCorrect", "x,-4", [](AppSettings&, SheetOptions& o) { o.PosCorrectY = -4; }},
    {"PosCorrectTooLarge", "PosCorrect", "40000,2", [](AppSettings&, SheetOptions& o) { o.PosCorrectY = 2; }},
    {"GridLineMissing", "MainGridLine", {}, [](AppSettings&, SheetOptions&) {}},
    {"GridSpacingNotANumber", "MainGridLineSpase", "abc", [](AppSettings&, SheetOptions&) {}},
    {"GridColourAsList", "MainGridLineColor", QStringList{"1", "2"}, [](AppSettings&, SheetOptions&) {}},
    {"GridColourHalfRoundsToEven", "MainGridLineColor", "254.5",
     [](AppSettings& s, SheetOptions&) { s.MainGridLineColor = 254; }},
};

void PrintTo(const DamagedKey& damage, std::ostream* os)
{
    *os << damage.name;
}

// WithParamInterface adds GetParam() to the existing fixture without bringing in a second
// ::testing::Test base, so the parameterised test can use startUp() and firstStart() as well.
class DamagedStoreTest : public AppSettingsTest, public ::testing::WithParamInterface<DamagedKey> {};

TEST_P(DamagedStoreTest, unreadableValueFallsBackToItsBuiltInValue)
{
    const DamagedKey& damage = GetParam();
    firstStart();
    // The version line from the first start stays in place, so the check leaves the store alone
    // and a removed key is still missing when ReadSettings runs. The fallback tested here is
    // therefore that of the read.
    editOnDisk([&damage](QSettings& s) {
        if (damage.stored.isValid())
            s.setValue(damage.key, damage.stored);
        else
            s.remove(damage.key);
    });

    AppSettings settings;
    // Every value set here differs from its built-in one, such as state 1 against 0 and zoom 0
    // against 1. A read that merely skipped a damaged key would leave it standing and fail the
    // comparison.
    settings.MainLeft = settings.MainTop = settings.TextEditLeft = 12345;
    settings.MainWindowState = 1;
    settings.ZoomType = 0;
    settings.MainIniSetup = 0;
    settings.MainGridLine = 0;
    settings.MainGridLineColor = 1;
    LabelDocument document;
    document.Options.PosCorrectX = document.Options.PosCorrectY = 9;
    startUp(settings, document);

    AppSettings expected = BuiltInAppSettings(screen);
    // Copied after the start, so that the comparison at the end concerns the two corrections set
    // next and not the other sheet options.
    SheetOptions expectedOptions = document.Options;
    expectedOptions.PosCorrectX = expectedOptions.PosCorrectY = 0;
    damage.expect(expected, expectedOptions);
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(document.Options, expectedOptions);
}

INSTANTIATE_TEST_SUITE_P(Keys, DamagedStoreTest, ::testing::ValuesIn(kDamagedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppSettingsTest, handWrittenStoreFullOfDamage_startsWithBuiltInValues)
{
    // No store has been opened on this folder yet, and QFile does not create missing directories.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storeFile()).path()));
    QFile file(storeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // QSettings escapes brackets in key names, so SetFontSize%285%29 is the key SetFontSize(5).
    // The values cover empty fields, a number too large for a float, codes out of range, and a
    // number with a unit, which must not be read as 10.
    file.write("[Settings]\n"
               "AboutAppVersion=Ver 2.11\n"
               "MainPos=,,,\n"
               "TextEditPos=1e999,2\n"
               "MainWindowState=7\n"
               "MainViewZoomType=-2\n"
               "MainIniSetup=\n"
               "PosCorrect=a,b\n"
               "MainGridLineSpase=10mm\n"
               "MainGridLineColor=&H8000000F\n"
               "SetLabelStyle=\n"
               "SetFontSize%285%29=big\n"
               "SetCuttingLineType=x\n");
    // Closing flushes the text to the file before a store opens it.
    file.close();

    AppSettings settings;
    LabelDocument document;
    startUp(settings, document);

    AppSettings expected = BuiltInAppSettings(screen);
    // 1e999 spoils the left place alone; the 2 after it is a valid top and is kept.
    expected.TextEditTop = 2;
    EXPECT_EQ(settings, expected);
    LabelDocument builtIn;
    ApplyBuiltInItemDefaults(builtIn);
    EXPECT_EQ(document.LabelStyleName, builtIn.LabelStyleName);
    EXPECT_EQ(document.ItemSettings, builtIn.ItemSettings);
    EXPECT_EQ(document.Options, builtIn.Options);
}

// A code is a whole number within its setting's range, bounds included; a setting of 16 bits takes no more.
TEST(IntegerSetting, readsAValueWithinItsRangeOnly)
{
    // The fields after the name are the built-in value, the smallest and the largest. 2.5 is
    // accepted as 2, the even neighbour, while 3.5 is refused: it lies above 3 and would round to
    // 4.
    constexpr IntegerSetting<std::int16_t> code{u"Code", 1, 0, 3};
    const struct {
        const char16_t* text;
        std::optional<std::int16_t> value;
    } cases[] = {{u"0", 0},
                 {u" 3 ", 3},
                 {u"2.5", 2},
                 {u"-1", std::nullopt},
                 {u"4", std::nullopt},
                 {u"3.5", std::nullopt},
                 {u"", std::nullopt},
                 {u"x", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseSetting(c.text, code), c.value) << QString::fromUtf16(c.text).toStdString();

    // A range wholly below zero, to show that the lower bound is accepted as well.
    constexpr IntegerSetting<std::int16_t> negative{u"Negative", -1, -2, -1};
    EXPECT_EQ(ParseSetting(u"-2", negative), -2);
    // Without bounds the range is that of the type, here -32768 to 32767, so 32768 is refused and
    // does not wrap round to -32768.
    constexpr IntegerSetting<std::int16_t> whole{u"Whole", 0};
    EXPECT_EQ(ParseSetting(u"-32768", whole), -32768);
    EXPECT_EQ(ParseSetting(u"32768", whole), std::nullopt);
    // -2147483633 needs 31 binary digits and a float holds 24, so the exact result shows that the
    // text is not read by way of a float.
    constexpr IntegerSetting<std::int32_t> colour{u"Colour", 0};
    EXPECT_EQ(ParseSetting(u"-2147483633", colour), -2147483633);
}

TEST_F(AppSettingsTest, builtInSettings_centreTheWindowsOnAnyScreen)
{
    // Against the places stored for the fixture's screen, each left is smaller by 3600 and each
    // top by 2700, as 6202.5 to 2602.5 and 4545 to 1845. That is the shift centring gives on a
    // screen 7200 narrower and 5400 lower. The window's height and width do not follow the screen.
    const AppSettings small = BuiltInAppSettings(FixedScreen(12000, 9000));
    EXPECT_FLOAT_EQ(small.MainLeft, 2602.5f);
    EXPECT_FLOAT_EQ(small.MainTop, 1845);
    EXPECT_FLOAT_EQ(small.MainHeight, 6000);
    EXPECT_FLOAT_EQ(small.MainWidth, 7000);
    EXPECT_FLOAT_EQ(small.TextEditLeft, 2850);
    EXPECT_FLOAT_EQ(small.TextEditTop, 1695);
    EXPECT_FLOAT_EQ(small.ItemSettingLeft, 1927.5f);
    EXPECT_FLOAT_EQ(small.ItemSettingTop, 682.5f);
}

} // namespace
} // namespace test
} // namespace kestro
