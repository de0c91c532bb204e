// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/templateimport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// Checks how label templates in XML become user stock definitions, and which of them are turned
// away. Reading gives either an error for the whole text or a list in which each template carries
// a stock or a refusal in words; TakeTemplates then adds the chosen ones to the user's stocks, up
// to a limit. The tests read a corpus file through TemplateFile or parse XML written inline, and
// pick single templates with Find. Stock lengths are compared in hundredths of a millimetre.
QString TemplateFile()
{
    // The macro has to be a string literal, as the compiler joins it to the path that follows.
    return QStringLiteral(KESTRO_SOURCE_DIR "/fuzz/corpus/templates/two-brands-templates.xml");
}

// Compares the part alone, not the brand, and returns the first match or nullptr. The pointer
// leads into read.templates, so it is valid only while that result lives unchanged.
const LabelTemplate* Find(const TemplateFileRead& read, const char* part)
{
    for (const LabelTemplate& t : read.templates) {
        if (t.part == QLatin1String(part))
            return &t;
    }
    return nullptr;
}

TEST(TemplateImport, takesTheRectanglesWithTheirSizesInEveryUnitAndNamesTheOthersWithReasons)
{
    const TemplateFileRead read = ReadLabelTemplateFile(TemplateFile());
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // Refused templates count too, as they stay in the list with their reason: six taken and five
    // refused.
    ASSERT_EQ(read.templates.size(), 11u);

    struct Taken {
        const char* part;
        PaperKind paper;
        // Lengths are rounded to the unit: 2.625 in is 66.675 mm and becomes 6668. x0 and y0 are
        // the corner of the first label; dx and dy are the steps from one label to the next, not
        // the gaps between them.
        int width, height, corner, columns, rows, x0, y0, dx, dy;
    };
    const Taken taken[] = {
        {"A-210", PaperKind::A4, 8500, 5400, 300, 2, 5, 1500, 1350, 9500, 5400},
        {"A-211", PaperKind::A4, 8500, 5400, 300, 2, 5, 1500, 1350, 9500, 5400}, // by equiv
        // 2.625 × 1 in, corner 1/16 in, from (3/16, 1/2) in at 2.75 × 1 in: to the hundredth of a millimetre.
        {"B-30", PaperKind::Letter, 6668, 2540, 159, 3, 10, 476, 1270, 6985, 2540},
        // 144 pt × 72 (points) from (36, 1 in) at 158.4 pt × 2 in; 182 × 257 mm is B5 as in Japan.
        {"B-12", PaperKind::B5, 5080, 2540, 0, 3, 4, 1270, 2540, 5588, 5080},
        // Two blocks of 2 × 3 make one grid of 2 × 6; the corner is one pica.
        {"G-2L", PaperKind::A4, 9000, 4000, 423, 2, 6, 1000, 2000, 10000, 4000},
        // A3 is a paper of its own size.
        {"B-A3", PaperKind::Custom, 10000, 10000, 0, 2, 4, 1000, 1000, 11000, 10000},
    };
    for (const Taken& t : taken) {
        SCOPED_TRACE(t.part);
        const LabelTemplate* found = Find(read, t.part);
        ASSERT_NE(found, nullptr);
        // A refused template ends the test here with its reason in the output, since the next line
        // reads the stock.
        ASSERT_TRUE(found->stock) << found->refusal.toStdString();
        const UserStockDefinition& d = *found->stock;
        // Brand and part are joined with a space, as in "Beta B-30".
        EXPECT_EQ(d.name, found->brand + u' ' + found->part);
        EXPECT_EQ(d.paper, t.paper);
        EXPECT_EQ(d.labelWidth, t.width);
        EXPECT_EQ(d.labelHeight, t.height);
        EXPECT_EQ(d.cornerRadius, t.corner);
        EXPECT_EQ(d.columns, t.columns);
        EXPECT_EQ(d.rows, t.rows);
        EXPECT_EQ(d.x0, t.x0);
        EXPECT_EQ(d.y0, t.y0);
        EXPECT_EQ(d.dx, t.dx);
        EXPECT_EQ(d.dy, t.dy);
        EXPECT_FALSE(d.ruledLines);
        EXPECT_FALSE(d.cuttingLines);
    }
    EXPECT_EQ(Find(read, "A-211")->description, QStringLiteral("Business cards, white"));
    // The text keeps the measures of the sheet, although the paper itself is recognised as B5.
    EXPECT_EQ(Find(read, "B-12")->size, QStringLiteral("182 × 257 mm"));

    const struct {
        const char* part;
        const char* reason;
    } refused[] = {
        {"A-999", "A-000"}, {"A-R", "丸い"}, {"B-ROLL", "連続紙"}, {"G-MIX", "一つの格子"}, {"G-CD", "CD"},
    };
    // Only a telling fragment of each reason is compared, so the rest of the wording may change.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.part);
        const LabelTemplate* found = Find(read, r.part);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->stock);
        EXPECT_TRUE(found->refusal.contains(QString::fromUtf8(r.reason))) << found->refusal.toStdString();
    }
}

// Templates as the format's own files write them: the translatable "_description", lengths in points rounded so that
// neighbouring labels overlap by 0.035 mm, papers named by their id alone. What cannot be printed is refused in the
// words of the file.
TEST(TemplateImport, takesTheFormatsOwnFilesAsTheyAreAndRefusesInTheirWords)
{
    // The XML declaration must be the very first thing in a document, so it follows the opening
    // bracket of the raw string without a line break. Of the seven templates the first two can be
    // printed; each of the others breaks one rule.
    const TemplateFileRead read = ParseLabelTemplates(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="7161" size="A4" _description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="180pt" height="132.6pt" round="0">
      <Markup-margin size="5pt"/>
      <Layout nx="3" ny="6" x0="20.5pt" y0="28.1pt" dx="185pt" dy="132.5pt"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="A5-8" size="A5" _description="Small sheet">
    <Label-rectangle id="0" width="60mm" height="40mm" round="2mm">
      <Layout nx="2" ny="4" x0="10mm" y0="10mm" dx="65mm" dy="45mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="OVERLAP" size="A4" _description="Overlapping">
    <Label-rectangle id="0" width="180pt" height="134pt" round="0">
      <Layout nx="3" ny="6" x0="20.5pt" y0="28.1pt" dx="185pt" dy="132.5pt"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="WIDE" size="A5" _description="Off the paper">
    <Label-rectangle id="0" width="80mm" height="40mm" round="0">
      <Layout nx="2" ny="4" x0="10mm" y0="10mm" dx="85mm" dy="45mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="NOSIZE" size="Roll-62" _description="Unknown paper">
    <Label-rectangle id="0" width="60mm" height="40mm" round="0">
      <Layout nx="1" ny="1" x0="1mm" y0="1mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Test" part="FLAT" size="A4" _description="No height">
    <Label-rectangle id="0" width="60mm" height="0" round="0">
      <Layout nx="1" ny="1" x0="1mm" y0="1mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="A&#127;B" part="1" size="A4" _description="Control character">
    <Label-rectangle id="0" width="60mm" height="40mm" round="0">
      <Layout nx="1" ny="1" x0="1mm" y0="1mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // A refused template is no error of the file: the five refusals here leave the error empty.
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    ASSERT_EQ(read.templates.size(), 7u);

    const LabelTemplate* rounded = Find(read, "7161");
    ASSERT_TRUE(rounded->stock) << rounded->refusal.toStdString();
    EXPECT_EQ(rounded->description, QStringLiteral("Address labels"));
    EXPECT_EQ(rounded->stock->paper, PaperKind::A4);
    EXPECT_EQ(rounded->stock->rows, 6);
    EXPECT_EQ(rounded->stock->dy, 4674); // 132.5 pt
    // The height of 132.6 pt would be 4678, which is 4 more than the step down. So small an
    // overlap is cut off the label, and height and step become equal.
    EXPECT_EQ(rounded->stock->labelHeight, 4674);
    EXPECT_EQ(rounded->stock->labelWidth, 6350); // 180 pt

    const LabelTemplate* a5 = Find(read, "A5-8");
    ASSERT_TRUE(a5->stock) << a5->refusal.toStdString();
    // A5 comes out as a custom paper, so its size of 148 × 210 mm has to travel with the stock.
    EXPECT_EQ(a5->stock->paper, PaperKind::Custom);
    EXPECT_EQ(PaperSizeOf(*a5->stock).width, 14800);
    EXPECT_EQ(PaperSizeOf(*a5->stock).height, 21000);
    // The size text is the id as the file gives it, not the measures.
    EXPECT_EQ(a5->size, QStringLiteral("A5"));

    // The reasons quote the attribute names of the file, with the measures in millimetres. OVERLAP
    // is 134 pt high, or 47.27 mm, at a step of 46.74 mm; this excess of 0.53 mm is too much to be
    // cut off as rounding. WIDE reaches 10 + 85 + 80 = 175 mm on a paper 148 mm wide.
    const struct {
        const char* part;
        const char16_t* reason;
    } refused[] = {
        {"OVERLAP", u"ラベルが重なります: dy (46.74 mm) が height (47.27 mm) より小さくなっています."},
        {"WIDE",
         u"ラベルが用紙からはみ出します: x0 + (nx - 1) * dx + width = 175 mm が用紙の幅 148 mm を越えています."},
        {"NOSIZE", u"用紙 \"Roll-62\" の大きさがわかりません"},
        {"FLAT", u"ラベルの height が 0 です."},
        {"1", u"制御文字 (\\x7f)"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.part);
        // The control character is in the brand, so that template is still found by its part "1".
        const LabelTemplate* found = Find(read, r.part);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->stock);
        EXPECT_TRUE(found->refusal.contains(QString::fromUtf16(r.reason))) << found->refusal.toStdString();
    }
}

// Layouts that together make one grid, with their corners merged to the hundredth of a millimetre: even from the
// first gap on, and no label standing in for another that is missing.
TEST(TemplateImport, severalLayoutsMakeOneGridOnlyWhenEvenAndWholeToTheHundredth)
{
    const TemplateFileRead read = ParseLabelTemplates(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Grid" part="NUDGED" size="A4" _description="Corners a half hundredth apart">
    <Label-rectangle id="0" width="50mm" height="40mm" round="0">
      <Layout nx="1" ny="2" x0="10mm" y0="10mm" dx="60mm" dy="50mm"/>
      <Layout nx="1" ny="2" x0="70mm" y0="10.005mm" dx="60mm" dy="50mm"/>
      <Layout nx="1" ny="2" x0="130.005mm" y0="10mm" dx="60mm" dy="50mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Grid" part="UNEVEN" size="A4" _description="Gaps of 60 and 70 mm">
    <Label-rectangle id="0" width="50mm" height="40mm" round="0">
      <Layout nx="1" ny="1" x0="10mm" y0="10mm"/>
      <Layout nx="1" ny="1" x0="70mm" y0="10mm"/>
      <Layout nx="1" ny="1" x0="140mm" y0="10mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Grid" part="STAND-IN" size="A4" _description="Two labels on one corner, one corner empty">
    <Label-rectangle id="0" width="50mm" height="40mm" round="0">
      <Layout nx="1" ny="1" x0="10mm" y0="10mm"/>
      <Layout nx="1" ny="1" x0="10mm" y0="10.005mm"/>
      <Layout nx="1" ny="1" x0="70mm" y0="10mm"/>
      <Layout nx="1" ny="1" x0="70mm" y0="60mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();

    const LabelTemplate* nudged = Find(read, "NUDGED");
    ASSERT_NE(nudged, nullptr);
    ASSERT_TRUE(nudged->stock) << nudged->refusal.toStdString();
    EXPECT_EQ(nudged->stock->columns, 3);
    EXPECT_EQ(nudged->stock->rows, 2);
    EXPECT_EQ(nudged->stock->x0, 1000);
    // The second column starts at 10.005 mm, yet the grid has 10 mm for all three.
    EXPECT_EQ(nudged->stock->y0, 1000);
    // From 70 to 130.005 mm is a step of 60.005 mm, which passes as the 60 mm of the first gap.
    EXPECT_EQ(nudged->stock->dx, 6000);
    EXPECT_EQ(nudged->stock->dy, 5000);

    for (const char* part : {"UNEVEN", "STAND-IN"}) {
        SCOPED_TRACE(part);
        const LabelTemplate* found = Find(read, part);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->stock);
        // Both are refused in the same words, compared in full here: the layouts do not form one
        // grid.
        EXPECT_EQ(found->refusal, QStringLiteral("複数の配置が一つの格子になりません."));
    }
}

// The user's stocks are at most 500: what would pass that is counted, not taken.
TEST(TemplateImport, takesNoMoreThanTheUsersStocksMayHold)
{
    const TemplateFileRead read = ReadLabelTemplateFile(TemplateFile());
    // Leaves exactly one free place.
    std::vector<UserStockDefinition> stocks(kMaxUserStocks - 1);
    // The numbers keep these names distinct from each other and from the brand and part names of
    // the templates.
    for (int i = 0; i < kMaxUserStocks - 1; ++i)
        stocks[i].name = QStringLiteral("Mine %1").arg(i);
    // Three templates meet one free place: 499 + 1 = 500 stocks, and 3 - 1 = 2 are counted as over
    // the limit. The vector is changed in place.
    const TakenTemplates taken =
        TakeTemplates({*Find(read, "A-210"), *Find(read, "B-30"), *Find(read, "G-2L")}, stocks);
    EXPECT_EQ(taken.taken, 1);
    EXPECT_EQ(taken.overLimit, 2);
    EXPECT_EQ(stocks.size(), std::size_t(kMaxUserStocks));
    EXPECT_EQ(OverLimitText(taken),
              QStringLiteral("ユーザー定義の用紙は 500 件までのため, ほかの 2 件は取り込めませんでした."));
    // A default result has nothing over the limit and gives no text, so there is no message to
    // show.
    EXPECT_TRUE(OverLimitText({}).isEmpty());
}

TEST(TemplateImport, takingTheChosenAddsThemOnceAndNamesTheRefused)
{
    const TemplateFileRead read = ReadLabelTemplateFile(TemplateFile());
    std::vector<UserStockDefinition> stocks;
    // The refusal of G-CD does not keep A-210 out. The same vector goes on to the second call,
    // which depends on what this one added.
    const TakenTemplates first = TakeTemplates({*Find(read, "A-210"), *Find(read, "G-CD")}, stocks);
    EXPECT_EQ(first.taken, 1);
    // Ends the test unless there is one entry, since the next line reads it.
    ASSERT_EQ(first.refused.size(), 1);
    EXPECT_TRUE(first.refused[0].startsWith(QStringLiteral("Gamma G-CD: ")));
    // A-210 is in the stocks from the first call and is turned away as already there, while B-30
    // is still added.
    const TakenTemplates again = TakeTemplates({*Find(read, "A-210"), *Find(read, "B-30")}, stocks);
    EXPECT_EQ(again.taken, 1);
    ASSERT_EQ(again.refused.size(), 1);
    EXPECT_TRUE(again.refused[0].contains(QStringLiteral("すでにあります")));
    ASSERT_EQ(stocks.size(), 2u);
    // The stock of the second call stands after that of the first.
    EXPECT_EQ(stocks[1].name, QStringLiteral("Beta B-30"));
}

TEST(TemplateImport, refusesWhatIsNoTemplateFileOrTooDeepOrTooLarge)
{
    const QByteArray deep = QByteArray("<Glabels-templates>") + QByteArray("<a>").repeated(40);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another root", "<?xml version=\"1.0\"?><kestro-stocks version=\"1\"/>"},
        {"not XML", "Glabels-templates"},
        {"cut short", "<Glabels-templates><Template brand=\"A\" part=\"1\" size=\"A4\">"},
        {"entities", "<!DOCTYPE g [<!ENTITY x \"xxxx\">]><Glabels-templates><Template brand=\"&x;\"/>"
                     "</Glabels-templates>"},
        {"nested too deep", deep},
        {"too large", QByteArray(kMaxTemplateFileBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Here the text as a whole is at fault, so the error is set and no template comes back,
        // not even one begun before the text breaks off.
        const TemplateFileRead read = ParseLabelTemplates(c.bytes);
        EXPECT_FALSE(read.error.isEmpty());
        EXPECT_TRUE(read.templates.empty());
    }
    // A layout that puts more labels on the sheet than a label file holds.
    const TemplateFileRead many = ParseLabelTemplates(
        "<Glabels-templates><Template brand=\"A\" part=\"40\" size=\"A4\"><Label-rectangle width=\"10mm\" "
        "height=\"5mm\"><Layout nx=\"4\" ny=\"10\" x0=\"0\" y0=\"0\" dx=\"10mm\" dy=\"5mm\"/></Label-rectangle>"
        "</Template></Glabels-templates>");
    // The 4 × 10 labels cover 40 × 50 mm, fit on A4 and do not overlap, so only their number rules
    // them out. That refuses the template and not the text, which is why it is still in the list.
    ASSERT_EQ(many.templates.size(), 1u);
    EXPECT_FALSE(many.templates[0].stock);
    // The reason names the limit of 30 labels, against the 40 asked for.
    EXPECT_TRUE(many.templates[0].refusal.contains(QStringLiteral("30")));
}

} // namespace
} // namespace kestro
