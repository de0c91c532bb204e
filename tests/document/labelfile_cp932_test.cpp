// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labelfile.h"

#include "base/numbertext.h"
#include "support/documents.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace kestro {
namespace {

// The same mappings through a label file written and read back, as a user meets them.
class Cp932LabelFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    // The only calls of the label file functions in this file.
    bool write(const QString& path, const LabelDocument& document) { return WriteLabelFile(path, document).saved; }
    // Success also covers a file with damaged lines, whose message is dropped here, so the tests
    // compare the values themselves.
    bool read(const QString& path, LabelDocument& document)
    {
        return ReadLabelFile(path, document).outcome == LabelFileRead::Success;
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(Cp932LabelFileTest, lookAlikesAreSavedAndReadBackAsWindowsWritesThem)
{
    const struct {
        const char16_t* typed;
        // The literals are split after some escapes because a hex escape takes in all hex digits
        // that follow: without the break, the 20 behind \x60 would become part of it.
        const char* bytes;
        const char16_t* readBack;
    } cases[] = {
        {u"10〜20",
         "10\x81\x60"
         "20",
         u"10～20"},
        {u"−5 ‖ A—B",
         "\x81\x7c"
         "5 \x81\x61 A\x81\x5c"
         "B",
         u"－5 ∥ A―B"},
        {u"¢£¬", "\x81\x91\x81\x92\x81\xca", u"￠￡￢"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // The same text goes into an item, a font name and the stock name, so the conversion is
        // checked for each of the three kinds of string in the file.
        LabelDocument document = test::BuiltInDocument();
        document.Texts[0].setItem(0, typed);
        document.ItemSettings[0].FontName[0] = typed;
        document.LabelStyleName = typed;
        const QString path = pathOf(QStringLiteral("typed.dat"));
        ASSERT_TRUE(write(path, document));

        const QList<QByteArray> lines = contents(path).split('\n');
        // The 62 lines each end with CR LF. Splitting at the line feed leaves an empty 63rd part
        // and a CR at the end of the others.
        ASSERT_EQ(lines.size(), 63);
        EXPECT_TRUE(lines[1].startsWith(QByteArray(c.bytes) + ','));
        EXPECT_TRUE(lines[31].contains(',' + QByteArray(c.bytes) + ','));
        EXPECT_TRUE(lines[61].contains(',' + QByteArray(c.bytes) + ','));

        LabelDocument reread = test::BuiltInDocument();
        ASSERT_TRUE(read(path, reread));
        const QString readBack = QString::fromUtf16(c.readBack);
        // Item texts come back padded to sixty characters and need trimming; font and stock names
        // do not.
        EXPECT_EQ(TrimBlanks(reread.Texts[0].ItemText[0]), readBack);
        EXPECT_EQ(reread.ItemSettings[0].FontName[0], readBack);
        EXPECT_EQ(reread.LabelStyleName, readBack);
    }
}

// Bytes without a character of their own are read as placeholders, A0 as U+F8F0 and FF as U+F8F3,
// and saved as the same bytes again.
TEST_F(Cp932LabelFileTest, aFileWithLoneBytesIsSavedBackByteForByte)
{
    const QString original = pathOf(QStringLiteral("original.dat"));
    ASSERT_TRUE(write(original, test::BuiltInDocument()));
    QList<QByteArray> lines = contents(original).split('\n');
    // The CR is written out because the split removed the line feed alone.
    lines[1] = QByteArray("a\x80 b\xa0 c\xfd\xfe\xff,\xff,,,,,,,,\r");
    lines[61].replace(",0,0\r", "\xa0\x80,0,0\r");
    {
        // The block ends the life of the QFile, which closes and flushes it before the read below.
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n'));
    }

    LabelDocument document = test::BuiltInDocument();
    ASSERT_TRUE(read(original, document));
    EXPECT_EQ(TrimBlanks(document.Texts[0].ItemText[0]), u"a\u0080 b\uf8f0 c\uf8f1\uf8f2\uf8f3");
    EXPECT_EQ(TrimBlanks(document.Texts[0].ItemText[1]), u"\uf8f3");
    EXPECT_TRUE(document.LabelStyleName.endsWith(u"\uf8f0\u0080"));

    const QString copy = pathOf(QStringLiteral("copy.dat"));
    ASSERT_TRUE(write(copy, document));
    EXPECT_EQ(contents(copy), contents(original));
}

} // namespace
} // namespace kestro
