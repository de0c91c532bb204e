// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/defaultitemsettings.h"

#include "settings/appsettings.h"
#include "stocks/stockcatalogue.h"
#include "storefixture.h"

#include <QStringList>

#include <ostream>

namespace kestro {

// Tests how the default item settings of a label document are written to the settings store and
// read back. Documents come from the built-in defaults, are changed, go out through
// WriteDefaultItemSettings, and are checked either as raw key text on disk or as a fresh document
// from ReadDefaultItemSettings. A parameterised test then damages one key at a time and compares
// the result with the document that its table row predicts. Tests meet only through the store
// under root(), so the order is write first, then edit or read. The printer here makes a failed
// comparison of LabelItemSettings readable.
void PrintTo(const LabelItemSettings& s, std::ostream* os)
{
    // Prints one array as the name, an equals sign and the values, with a comma after each value
    // including the last.
    auto list = [os](const char* name, const auto& values) {
        *os << name << '=';
        for (const auto& value : values) {
            // Decay strips the const reference that the loop variable adds, without which the type
            // would never equal QString. The unary plus in the other branch promotes small integer
            // types, so they print as numbers and not as characters.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
                *os << value.toStdString() << ',';
            else
                *os << +value << ',';
        }
        *os << ' ';
    };
    list("Enabled", s.ItemEnabled);
    list("Name", s.FontName);
    list("Size", s.FontSize);
    list("Style", s.FontStyle);
    list("Colour", s.FontColor);
    list("Upper", s.UpperLineStartPoi);
    list("Left", s.LeftLineStartPoi);
}

namespace test {
namespace {

// The helpers share no document: firstStart and readBack open their own SettingsStore on root(),
// so whatever passes between them has gone through the store.
class DefaultItemSettingsTest : public StoreFixture {
protected:
    // Returns a new copy on each call, so a test can change its document and still compare with an
    // untouched one.
    static LabelDocument builtInDocument()
    {
        LabelDocument document;
        ApplyBuiltInItemDefaults(document);
        return document;
    }

    // Drops the settings and the document afterwards; only what FirstRunCheck put into the store
    // is left to check.
    void firstStart()
    {
        AppSettings settings;
        LabelDocument document;
        SettingsStore store(root());
        FirstRunCheck(store, settings, document, FixedScreen());
    }

    // Starts from a plain LabelDocument without ApplyBuiltInItemDefaults, so any default found in
    // the result was supplied by the reader.
    LabelDocument readBack()
    {
        const SettingsStore store(root());
        LabelDocument document;
        ReadDefaultItemSettings(store, document);
        return document;
    }
};

// The count in the name is seven keys for each of 30 positions plus five keys for the whole
// document: 7 * 30 + 5 = 215.
TEST_F(DefaultItemSettingsTest, firstStart_storesTheBuiltInValuesUnderAll215Keys)
{
    firstStart();
    const auto disk = onDisk();
    // Ten copies of the same name joined by commas, one field per item.
    const QString fontNames = QStringList(10, kBuiltInFontName).join(u',');
    for (int n = 0; n < kLabelPositions; ++n) {
        const QString p = QString::number(n);
        EXPECT_EQ(disk.value("SetItem(" + p + ")"), "1,1,1,1,1,1,1,1,1,1") << n;
        EXPECT_EQ(disk.value("SetFontName(" + p + ")"), fontNames) << n;
        EXPECT_EQ(disk.value("SetFontSize(" + p + ")"), "12,12,12,12,12,12,12,12,12,12") << n;
        EXPECT_EQ(disk.value("SetFontStyle(" + p + ")"), "1,1,1,1,1,1,1,1,1,1") << n;
        EXPECT_EQ(disk.value("SetFontColor(" + p + ")"), "0,0,0,0,0,0,0,0,0,0") << n;
        // Items lie 4 apart starting at 2, so item j is at 2 + 4 * j and item 9 at 38.
        EXPECT_EQ(disk.value("SetUpperLineStartPoi(" + p + ")"), "2,6,10,14,18,22,26,30,34,38") << n;
        EXPECT_EQ(disk.value("SetLeftLineStartPoi(" + p + ")"), "2,2,2,2,2,2,2,2,2,2") << n;
    }
    EXPECT_EQ(disk.value("SetLabelStyle"), kBuiltInLabelStyle);
    EXPECT_EQ(disk.value("SetCuttingLine"), "0");
    EXPECT_EQ(disk.value("SetCuttingLineType"), "1");
    EXPECT_EQ(disk.value("SetRuledLine"), "0");
    EXPECT_EQ(disk.value("SetRuledLineLen"), "0");
    // Positions count from 0, so 29 is the last one with keys.
    EXPECT_FALSE(disk.contains("SetItem(30)"));
}

// A fraction must survive in both directions, while whole sizes in the same list are written
// without a decimal point.
TEST_F(DefaultItemSettingsTest, fontSizeTenAndAHalf_isStoredAs10_5AndReadBack)
{
    LabelDocument document = builtInDocument();
    // Position 3 and item 4 both count from 0, so the changed size is the fifth field of
    // SetFontSize(3).
    document.ItemSettings[3].FontSize[4] = 10.5f;
    {
        SettingsStore store(root());
        WriteDefaultItemSettings(store, document);
        // Checked while the store is still open: the written values must already be visible on
        // disk at this point, not only after the store is gone.
        EXPECT_EQ(onDisk().value("SetFontSize(3)"), "12,12,12,12,10.5,12,12,12,12,12");
    }
    EXPECT_EQ(readBack().ItemSettings[3].FontSize[4], 10.5f);
}

// The number of labels on the chosen stock must not limit what is written: positions 6 to 29 are
// stored although the sheet has six labels.
TEST_F(DefaultItemSettingsTest, registeringFromASixLabelStock_writesAllThirtyPositions)
{
    const QString sixLabels = QStringLiteral("ヒサゴ社製品    ＯＰ８７４Ｇ        (ＦＤ 3.5inh 緑色)");
    // Guards the premise of the test. With a stock of another size the checks below would no
    // longer show that unused positions are written.
    ASSERT_EQ(StockCatalogue().find(sixLabels)->geometry.labelCount(), 6);
    LabelDocument document = builtInDocument();
    document.LabelStyleName = sixLabels;
    // Gives each position its own size, so a value stored under the wrong position is noticed.
    // Quarters are exact in binary floating point, which keeps the text short and the comparison
    // exact.
    for (int n = 0; n < kLabelPositions; ++n)
        document.ItemSettings[n].FontSize.fill(float(n) + 0.25f);
    {
        SettingsStore store(root());
        WriteDefaultItemSettings(store, document);
    }
    const auto disk = onDisk();
    // Also rules out extra keys, since the fixture wrote nothing else to this store.
    EXPECT_EQ(disk.size(), 215);
    EXPECT_EQ(disk.value("SetLabelStyle"), sixLabels);
    // Position 0 has size 0.25, and the stored form has no zero before the decimal point.
    EXPECT_EQ(disk.value("SetFontSize(0)"), ".25,.25,.25,.25,.25,.25,.25,.25,.25,.25");
    EXPECT_EQ(disk.value("SetFontSize(29)"), "29.25,29.25,29.25,29.25,29.25,29.25,29.25,29.25,29.25,29.25");
    EXPECT_EQ(readBack().ItemSettings, document.ItemSettings);
}

// Fills the fields with values that vary by position and item, so that swapped indexes or a lost
// field cannot go unnoticed.
TEST_F(DefaultItemSettingsTest, registeredDefaults_areReadBackExactlyByTheNextStart)
{
    LabelDocument document = builtInDocument();
    // The outer blanks must be gone after writing, while the runs of blanks inside the name must
    // stay.
    document.LabelStyleName = QStringLiteral("  コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)  ");
    for (int n = 0; n < kLabelPositions; ++n) {
        LabelItemSettings& s = document.ItemSettings[n];
        for (int j = 0; j < kItemsPerLabel; ++j) {
            // Alternates along the items and between positions: position 0 gets 0,1,0,1 and
            // position 1 gets 1,0,1,0.
            s.ItemEnabled[j] = std::int16_t((n + j) % 2);
            s.FontName[j] = j == 3 ? QStringLiteral("ＭＳ 明朝") : QStringLiteral("IPAGothic");
            s.FontSize[j] = 8 + 0.5f * float(j);
            // The remainder keeps the style within 0 to 3. Position 1 gets 0,1,2,3,0 and so on.
            s.FontStyle[j] = std::int16_t((n * j) % 4);
            // The last item takes a system colour instead of an RGB value, to cover the negative
            // number that it is stored as.
            s.FontColor[j] = j == 9 ? kSystemWindowText : Rgb(n, j, 200);
            // Runs from -1.5 to 7.5 and so covers negative values and, at item 1, the form "-.5"
            // without a leading zero.
            s.UpperLineStartPoi[j] = -1.5f + float(j);
            // Tenths are mostly not exact in binary, so this checks that the short text, such as
            // ".7" for position 7, leads back to the same float.
            s.LeftLineStartPoi[j] = float(n) / 10;
        }
    }
    // The first four values are stored as defaults. The last two are the position corrections,
    // which this reader leaves alone.
    document.Options = {1, 6, 1, 5, 3, -3};
    {
        SettingsStore store(root());
        WriteDefaultItemSettings(store, document);
        const auto disk = onDisk();
        EXPECT_EQ(disk.value("SetLabelStyle"), "コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)");
        // Field 9 is the last, so the section from there to the end is the single value of the
        // system colour, written as a signed number.
        EXPECT_EQ(disk.value("SetFontColor(1)").section(u',', 9), "-2147483640");
        EXPECT_EQ(disk.value("SetUpperLineStartPoi(0)"), "-1.5,-.5,.5,1.5,2.5,3.5,4.5,5.5,6.5,7.5");
        EXPECT_EQ(disk.value("SetLeftLineStartPoi(7)").section(u',', 0, 0), ".7");
        EXPECT_EQ(disk.value("SetRuledLineLen"), "5");
    }
    LabelDocument next;
    // Set before reading, and different from the value in the written document, to show that the
    // reader neither overwrites nor resets it. That is why readBack, which makes its own document,
    // is not used here.
    next.Options.PosCorrectX = 7;
    const SettingsStore store(root());
    ReadDefaultItemSettings(store, next);
    EXPECT_EQ(next.LabelStyleName, "コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)");
    EXPECT_EQ(next.ItemSettings, document.ItemSettings);
    EXPECT_EQ(next.Options.CuttingLine, 1);
    EXPECT_EQ(next.Options.CuttingLineType, 6);
    EXPECT_EQ(next.Options.RuledLine, 1);
    EXPECT_EQ(next.Options.RuledLineLen, 5);
    EXPECT_EQ(next.Options.PosCorrectX, 7);
}

TEST_F(DefaultItemSettingsTest, namesLoseOuterBlanksOnWrite_butAStoredStockNameIsReadAsItStands)
{
    LabelDocument document = builtInDocument();
    // Items 0 and 9 are the two ends of the joined list. Trimming only the whole list would leave
    // the blank after the first name and the one before the last, so the checks require each name
    // to be trimmed by itself.
    document.ItemSettings[12].FontName[0] = QStringLiteral("  ＭＳ 明朝 ");
    document.ItemSettings[12].FontName[9] = QStringLiteral(" IPAGothic");
    {
        SettingsStore store(root());
        WriteDefaultItemSettings(store, document);
    }
    const QString fontNames = onDisk().value("SetFontName(12)");
    // Nine commas mean ten fields.
    EXPECT_EQ(fontNames.count(u','), 9);
    EXPECT_TRUE(fontNames.startsWith("ＭＳ 明朝," + kBuiltInFontName + ',')) << fontNames.toStdString();
    EXPECT_TRUE(fontNames.endsWith(',' + kBuiltInFontName + ",IPAGothic")) << fontNames.toStdString();

    const QString padded = QStringLiteral(" ") + kBuiltInLabelStyle + QStringLiteral("  ");
    // Goes round the writer, which would trim the name, to get the outer blanks into the store.
    editOnDisk([&padded](QSettings& s) { s.setValue("SetLabelStyle", padded); });
    const LabelDocument read = readBack();
    EXPECT_EQ(read.LabelStyleName, padded);
    EXPECT_EQ(read.ItemSettings[12].FontName[0], "ＭＳ 明朝");
    EXPECT_EQ(read.ItemSettings[12].FontName[9], "IPAGothic");
}

// A damaged key of an otherwise registered store; the reader must give exactly the built-in value to each field
// it cannot read and keep every field it can.
struct DamagedItemKey {
    // Also becomes part of the test's name, so it must be unique in the table and contain only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* key;
    QVariant stored; // invalid: the key is missing
    // Turns the registered document into the expected one by changing just the fields that the
    // damage affects; builtIn supplies the fallback values. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*expect)(LabelDocument& registered, const LabelDocument& builtIn);
};

// An empty stored value means that the key is removed; other rows replace its value. Damage to one
// field of a list must not spread to its neighbours, so most list rows change only single fields.
const DamagedItemKey kDamagedItemKeys[] = {
    {"StyleMissing",
     "SetLabelStyle",
     {},
     [](LabelDocument& d, const LabelDocument& b) { d.LabelStyleName = b.LabelStyleName; }},
    {"StyleBlank", "SetLabelStyle", "   ",
     [](LabelDocument& d, const LabelDocument& b) { d.LabelStyleName = b.LabelStyleName; }},
    {"FontSizeMissing",
     "SetFontSize(3)",
     {},
     [](LabelDocument& d, const LabelDocument& b) { d.ItemSettings[3].FontSize = b.ItemSettings[3].FontSize; }},
    {"FontSizeOneBadField", "SetFontSize(3)", "9,abc,9,9,9,9,9,9,9,9",
     [](LabelDocument& d, const LabelDocument&) { d.ItemSettings[3].FontSize[1] = 12; }},
    {"FontSizeThreeFields", "SetFontSize(29)", "9,9,9",
     [](LabelDocument& d, const LabelDocument&) {
         // The three stored fields equal the registered 9, so only the missing items 3 to 9
         // change, to the built-in 12.
         for (int j = 3; j < kItemsPerLabel; ++j)
             d.ItemSettings[29].FontSize[j] = 12;
     }},
    {"UpperAsList", "SetUpperLineStartPoi(0)", QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
     [](LabelDocument& d, const LabelDocument&) {
         // A value stored as a string list must be read like comma-separated text, here giving 1
         // for item 0 up to 10 for item 9.
         for (int j = 0; j < kItemsPerLabel; ++j)
             d.ItemSettings[0].UpperLineStartPoi[j] = float(j + 1);
     }},
    {"UpperFewFieldsGetTheirOwnItemDefaults", "SetUpperLineStartPoi(0)", "1",
     [](LabelDocument& d, const LabelDocument& b) {
         // Copies the whole array first and then puts back the one field that was readable. The
         // result is 1,6,10 and so on to 38, not one default repeated.
         d.ItemSettings[0].UpperLineStartPoi = b.ItemSettings[0].UpperLineStartPoi;
         d.ItemSettings[0].UpperLineStartPoi[0] = 1;
     }},
    {"FontNameEmptyField", "SetFontName(2)", "A,,C,D,E,F,G,H,I,J",
     [](LabelDocument& d, const LabelDocument&) { d.ItemSettings[2].FontName[1] = kBuiltInFontName; }},
    {"ItemEnabledOutOfRange", "SetItem(4)", "0,0,2,0,0,0,0,0,0,-1",
     [](LabelDocument& d, const LabelDocument&) {
         // Only 0 and 1 are valid here, so 2 and -1 fall back to the built-in 1 while the zeros
         // around them are kept.
         d.ItemSettings[4].ItemEnabled[2] = 1;
         d.ItemSettings[4].ItemEnabled[9] = 1;
     }},
    {"FontStyleOutOfRange", "SetFontStyle(4)", "4,0,0,0,0,0,0,0,0,0",
     [](LabelDocument& d, const LabelDocument&) { d.ItemSettings[4].FontStyle[0] = 1; }},
    {"FontColorTooLarge", "SetFontColor(5)", "4294967295,0,0,0,0,0,0,0,0,0",
     [](LabelDocument& d, const LabelDocument&) { d.ItemSettings[5].FontColor.fill(0); }},
    {"CuttingLineTypeOutOfRange", "SetCuttingLineType", "7",
     [](LabelDocument& d, const LabelDocument&) { d.Options.CuttingLineType = 1; }},
    {"RuledLineLenNotANumber", "SetRuledLineLen", "thick",
     [](LabelDocument& d, const LabelDocument&) { d.Options.RuledLineLen = 0; }},
    {"CuttingLineMissing",
     "SetCuttingLine",
     {},
     [](LabelDocument& d, const LabelDocument&) { d.Options.CuttingLine = 0; }},
};

void PrintTo(const DamagedItemKey& damage, std::ostream* os)
{
    *os << damage.name;
}

// Uses WithParamInterface because the fixture already brings in the GoogleTest base class;
// TestWithParam would add a second one.
class DamagedItemStoreTest : public DefaultItemSettingsTest, public ::testing::WithParamInterface<DamagedItemKey> {};

// Writes a complete store, damages one key, and compares the whole document, so damage that leaks
// into another key fails too.
TEST_P(DamagedItemStoreTest, unreadableFieldFallsBackToItsBuiltInValue)
{
    const DamagedItemKey& damage = GetParam();
    LabelDocument registered = builtInDocument();
    registered.LabelStyleName = QStringLiteral("registered");
    // These values differ from the built-in ones in every field, such as size 9 against 12. A
    // field that wrongly falls back, or wrongly stays, is therefore visible.
    for (LabelItemSettings& s : registered.ItemSettings) {
        s.ItemEnabled.fill(0);
        s.FontName = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
        s.FontSize.fill(9);
        s.FontStyle.fill(0);
        s.FontColor.fill(255);
        s.UpperLineStartPoi.fill(50);
        s.LeftLineStartPoi.fill(5);
    }
    // The last two stay 0 because position corrections are not among the keys written here, yet
    // the final check compares all options.
    registered.Options = {1, 4, 1, 3, 0, 0};
    {
        SettingsStore store(root());
        WriteDefaultItemSettings(store, registered);
    }
    editOnDisk([&damage](QSettings& s) {
        // An invalid QVariant marks a row whose key is to be missing altogether.
        if (damage.stored.isValid())
            s.setValue(damage.key, damage.stored);
        else
            s.remove(damage.key);
    });

    // Starts as a full copy, so whatever the row does not mention is expected to be read
    // unchanged.
    LabelDocument expected = registered;
    damage.expect(expected, builtInDocument());
    const LabelDocument read = readBack();
    EXPECT_EQ(read.LabelStyleName, expected.LabelStyleName);
    // Compared one position at a time so that a failure names the position and prints only its
    // settings.
    for (int n = 0; n < kLabelPositions; ++n)
        EXPECT_EQ(read.ItemSettings[n], expected.ItemSettings[n]) << "position " << n;
    EXPECT_EQ(read.Options, expected.Options);
}

INSTANTIATE_TEST_SUITE_P(Keys, DamagedItemStoreTest, ::testing::ValuesIn(kDamagedItemKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// No first start has run, so there is no key at all and each value must come from the reader's own
// fallback.
TEST_F(DefaultItemSettingsTest, emptyStore_readsAsTheBuiltInDocument)
{
    const LabelDocument read = readBack();
    const LabelDocument builtIn = builtInDocument();
    EXPECT_EQ(read.LabelStyleName, builtIn.LabelStyleName);
    EXPECT_EQ(read.ItemSettings, builtIn.ItemSettings);
    EXPECT_EQ(read.Options, builtIn.Options);
}

} // namespace
} // namespace test
} // namespace kestro
