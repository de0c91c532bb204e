// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/product.h"
#include "document/labeldocument.h"
#include "settings/defaultitemsettings.h"
#include "stocks/catalogue.h"
#include "support/documents.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

using test::BuiltInDocument;

// Checks the document as it stands in memory, without files: what clearing resets and what it
// keeps, the fixed width of item texts, the built-in defaults and the window caption. Three of the
// tests work on BuiltInDocument or a bare LabelTexts and compare fields directly. The caption test
// needs no window, since a CaptionSink that just holds a string takes its place and lets a second
// call see what the first one set.
class RecordedCaption : public CaptionSink {
public:
    explicit RecordedCaption(QString text)
        : m_text(std::move(text))
    {
    }
    QString caption() const override { return m_text; }
    void setCaption(const QString& caption) override { m_text = caption; }

private:
    QString m_text;
};

TEST(LabelDocument, clearingBlanksBothCopiesAndKeepsStockOptionsFlagAndPath)
{
    LabelDocument document = BuiltInDocument();
    document.Options.PosCorrectX = 3;
    document.Modified = true;
    document.FilePath = QStringLiteral("/labels/a.dat");
    document.Texts[29].setItem(9, u"text");
    WorkingCopies working;
    working.WorkingTexts[4].setItem(2, u"work");
    working.WorkingSettings[7].FontName[1] = QStringLiteral("font");

    ClearDocument(document, working);

    // A cleared item is sixty blanks and not an empty string, so a comparison with QString() would
    // fail.
    const QString blank(60, u' ');
    for (int p = 0; p < kLabelPositions; ++p) {
        for (int i = 0; i < kItemsPerLabel; ++i) {
            EXPECT_EQ(document.Texts[p].ItemText[i], blank);
            EXPECT_EQ(working.WorkingTexts[p].ItemText[i], blank);
        }
        EXPECT_EQ(document.ItemSettings[p], LabelItemSettings{});
        EXPECT_EQ(working.WorkingSettings[p], LabelItemSettings{});
    }
    EXPECT_EQ(document.LabelStyleName, kBuiltInLabelStyle);
    EXPECT_EQ(document.LabelCount, 6);
    // The 3 was set above and the cutting line type 1 comes from the built-in document, so changed
    // and unchanged options both survive.
    EXPECT_EQ(document.Options.PosCorrectX, 3);
    EXPECT_EQ(document.Options.CuttingLineType, 1);
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(document.FilePath, QStringLiteral("/labels/a.dat"));
}

TEST(LabelDocument, textsAreKeptAtSixtyCharacters)
{
    LabelTexts texts;
    // Of 61 characters the last is dropped, and two characters gain 58 blanks, so both items end
    // up exactly 60 long.
    texts.setItem(0, QString(61, u'x'));
    texts.setItem(1, u"ab");
    EXPECT_EQ(texts.ItemText[0], QString(60, u'x'));
    EXPECT_EQ(texts.ItemText[1], QStringLiteral("ab") + QString(58, u' '));
}

TEST(LabelDocument, builtInDefaultsSwitchOnEveryItemInItalicGothic)
{
    const LabelDocument document = BuiltInDocument();
    EXPECT_EQ(document.LabelCount, 6);
    for (int p = 0; p < kLabelPositions; ++p) {
        const LabelItemSettings& s = document.ItemSettings[p];
        for (int j = 0; j < kItemsPerLabel; ++j) {
            EXPECT_EQ(s.ItemEnabled[j], 1);
            EXPECT_EQ(s.FontName[j], QStringLiteral("ＭＳ Ｐゴシック"));
            EXPECT_EQ(s.FontSize[j], 12.0f);
            EXPECT_EQ(s.FontStyle[j], 1);
            EXPECT_EQ(s.FontColor[j], 0);
            // The lines lie 4 apart: item 0 starts at 2 and item 9 at 2 + 4 * 9 = 38.
            EXPECT_EQ(s.UpperLineStartPoi[j], float(2 + 4 * j));
            EXPECT_EQ(s.LeftLineStartPoi[j], 2.0f);
        }
    }
    EXPECT_EQ(document.Options, (SheetOptions{0, 1, 0, 0, 0, 0}));
}

TEST(LabelDocument, modifiedMarkIsAppendedOnce)
{
    LabelDocument document;
    RecordedCaption window(UntitledCaption());
    // The second call is the one that matters: it meets a caption already marked and must leave it
    // as it is.
    MarkDocumentModified(document, window);
    MarkDocumentModified(document, window);
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(window.caption(), QStringLiteral("無題 - Velmora for Win(更新)"));
    // The file name is shown in capitals, so sample.dat becomes SAMPLE.DAT.
    EXPECT_EQ(NamedCaption(QStringLiteral("sample.dat")), QStringLiteral("SAMPLE.DAT - Velmora for Win"));
}

} // namespace
} // namespace kestro
