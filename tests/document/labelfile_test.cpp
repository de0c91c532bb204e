// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labelfile.h"

#include "base/cp932.h"
#include "base/fixedtext.h"
#include "base/numbertext.h"
#include "settings/defaultitemsettings.h"
#include "support/documents.h"
#include "support/filebytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace kestro {

// Checks that label files are saved byte for byte as expected, and that a read takes over what a
// damaged or older file still gives. The helpers build the expected lines, and DistinctSettings
// and DistinctSettingsLine are a pair that must agree field for field. The fixture gives each test
// a folder of its own and collects the messages of its reads and writes, so loops clear that list
// where they count messages case by case. GoogleTest finds PrintTo through the type of its
// argument, which is why it stands in kestro itself and not in the unnamed namespace.
void PrintTo(const LabelItemSettings& settings, std::ostream* out)
{
    *out << "{enabled " << settings.ItemEnabled[0] << ", font " << settings.FontName[0].toStdString() << ", size "
         << settings.FontSize[0] << ", style " << settings.FontStyle[0] << ", colour " << settings.FontColor[0]
         << ", upper " << settings.UpperLineStartPoi[0] << ", left " << settings.LeftLineStartPoi[0] << ", ...}";
}

namespace {

const QString kUnrecognised = QStringLiteral("選択したファイルを読むことができません.\n\n古いバージョンのファイルか、"
                                             "または Velmora for Win のファイルではありません.");
// The warning after a read that kept some of the sheet shown before.
QString Damaged(int line)
{
    return QStringLiteral("このファイルは完全ではありません. 最初に壊れている行は %1 行目です.\n\n"
                          "読めなかった値は、それまで表示していたシートの値のままです.")
        .arg(line);
}

// The stock name of the built-in document. The run of blanks inside it belongs to the name and has
// to survive a save, which drops blanks at the ends only.
const QString kDefaultStock = QStringLiteral("エーワン社製品  ２８３２３          (ＦＤ 3.5inh 緑色)");

QByteArray Cp932(const QString& text)
{
    // The text has to be one CP932 can hold, since value() has nothing to give otherwise. Test
    // data with other characters must not pass through here.
    return cp932::Encode(text).value();
}

// Lines joined the way the format ends every line.
QByteArray FileBytes(const QStringList& lines)
{
    // The join puts CR LF between lines but not behind the last one, so that one is added.
    return Cp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString Repeat(const QString& field, int times)
{
    return field.repeated(times);
}

// Seven groups of ten fields, one field an item: enabled, font name, size, style, colour, upper
// start, left start. The fields are grouped by kind and not by item, so field 20, counted from 0,
// is the size of item 1 and field 49 the colour of item 10. The last field ends with a comma too.
QString DefaultSettingsLine()
{
    return Repeat("1,", 10) + Repeat("ＭＳ Ｐゴシック,", 10) + Repeat("12,", 10) + Repeat("1,", 10) + Repeat("0,", 10) +
           "2,6,10,14,18,22,26,30,34,38," + Repeat("2,", 10);
}

// The header is at index 0, the thirty text lines at 1 to 30, the settings at 31 to 60 and the
// sheet line at 61. Later tests cut and edit the list by these indices. An empty text line has
// nine commas for its ten items.
QStringList DefaultFileLines()
{
    QStringList lines{"kestro-v Ver2.01"};
    for (int i = 0; i < 30; ++i)
        lines << ",,,,,,,,,";
    for (int i = 0; i < 30; ++i)
        lines << DefaultSettingsLine();
    // The stock name stands between the fourth option and the two position corrections, while
    // SheetOptions keeps the six numbers together in the same order.
    lines << "0,1,0,0," + kDefaultStock + ",0,0";
    return lines;
}

using test::BuiltInDocument;

// Settings that differ from the defaults in every field, and from position to position.
LabelItemSettings DistinctSettings(int seed)
{
    LabelItemSettings settings;
    for (int item = 0; item < kItemsPerLabel; ++item) {
        // The flag alternates from item to item and its start depends on the seed, so values that
        // slip by one item or one position show up.
        settings.ItemEnabled[item] = std::int16_t((seed + item) % 2);
        settings.FontName[item] = QStringLiteral("ＭＳ 明朝%1").arg(seed);
        // Sizes and starts are multiples of a quarter, which a float holds exactly. They can
        // therefore be compared with == after a trip through text.
        settings.FontSize[item] = 8.5f + float(seed);
        settings.FontStyle[item] = std::int16_t((seed + item) % 4);
        settings.FontColor[item] = Rgb(seed, item, 200);
        settings.UpperLineStartPoi[item] = 0.25f * float(item + seed);
        settings.LeftLineStartPoi[item] = -1.5f + float(seed);
    }
    return settings;
}

// The 70 fields of DistinctSettings(seed), each followed by ",".
QString DistinctSettingsLine(int seed)
{
    // Repeats the formulas of DistinctSettings in the order of the file, one loop for each group
    // of ten, and has to change along with them. With seed 4 the sizes are 8.5 + 4 = 12.5, and the
    // upper start of the third item is 0.25 * (2 + 4) = 1.5. The sums are made in double here,
    // which gives the same text because the values are exact.
    QString line;
    auto add = [&line](const QString& field) { line += field + u','; };
    for (int item = 0; item < 10; ++item)
        add(QString::number((seed + item) % 2));
    for (int item = 0; item < 10; ++item)
        add(QStringLiteral("ＭＳ 明朝%1").arg(seed));
    for (int item = 0; item < 10; ++item)
        add(QString::number(8.5 + seed));
    for (int item = 0; item < 10; ++item)
        add(QString::number((seed + item) % 4));
    for (int item = 0; item < 10; ++item)
        add(QString::number(Rgb(seed, item, 200)));
    for (int item = 0; item < 10; ++item)
        add(QString::number(0.25 * (item + seed)));
    for (int item = 0; item < 10; ++item)
        add(QString::number(-1.5 + seed));
    return line;
}

// Compares just what a file carries. Modified, FilePath, FileName and LabelCount are left out, as
// a read does not touch them and the caller may have set them to anything.
void ExpectSameFileContent(const LabelDocument& actual, const LabelDocument& expected)
{
    for (int label = 0; label < kLabelPositions; ++label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(actual.Texts[label].ItemText, expected.Texts[label].ItemText);
        EXPECT_EQ(actual.ItemSettings[label], expected.ItemSettings[label]);
    }
    EXPECT_EQ(actual.Options, expected.Options);
    EXPECT_EQ(actual.LabelStyleName, expected.LabelStyleName);
}

class LabelFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir.filePath(name); }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_TRUE(test::WriteFileBytes(pathOf(name), bytes));
        return pathOf(name);
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Hidden files are listed as well, so a temporary file left by a failed save would be seen
    // even if its name began with a dot.
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    void expectOneMessage(const QString& text) const
    {
        // A failed ASSERT leaves just this helper, which is enough to keep messages[0] from being
        // read out of an empty list. The calling test goes on.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], text);
    }

    // Read and write, keeping every message they return for the caller to show.
    LabelFileRead read(const QString& path, LabelDocument& document)
    {
        const LabelFileReadResult result = ReadLabelFile(path, document);
        note(result.message);
        return result.outcome;
    }
    bool write(const QString& path, const LabelDocument& document)
    {
        const LabelFileWriteResult result = WriteLabelFile(path, document);
        note(result.message);
        return result.saved;
    }
    // An empty message means there is nothing to tell. Leaving it out lets a test ask for an empty
    // list after a complete read or save, and count real messages otherwise.
    void note(const QString& message)
    {
        if (!message.isEmpty())
            messages.append(message);
    }

    QTemporaryDir dir;
    QStringList messages;
};

// A document that differs from the default in every part the file carries.
LabelDocument VariedDocument()
{
    LabelDocument document = BuiltInDocument();
    for (int label = 0; label < kLabelPositions; ++label) {
        document.Texts[label].setItem(0, QStringLiteral("ラベル%1 ㌫㎜①～").arg(label + 1));
        document.Texts[label].setItem(4, QStringLiteral("two  blanks inside"));
        // Fills the item to its limit with a different kana for each position. The limit counts
        // characters and not bytes, as these sixty take 120 bytes in the file.
        document.Texts[label].setItem(9, QString(60, QChar(u'あ' + label)));
        document.ItemSettings[label] = DistinctSettings(label);
    }
    document.ItemSettings[5].FontColor[3] = kSystemWindowText;
    document.Options = {1, 6, 1, 5, -3, 7};
    // A name that stands in no catalogue; it has to come back from a file unchanged all the same.
    document.LabelStyleName = QStringLiteral("カタログにない用紙 ＡＢＣ");
    return document;
}

// Checks the same content twice: the decoded lines show at once which line differs, and the bytes
// settle the encoding and the line ends.
TEST_F(LabelFileTest, writesTheDefaultDocumentAsTheSixtyTwoLinesOfVersion201)
{
    const QString path = pathOf("default.dat");
    ASSERT_TRUE(write(path, BuiltInDocument()));
    EXPECT_TRUE(messages.isEmpty());

    const QByteArray bytes = contents(path);
    QStringList lines = cp932::Decode(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString()); // the last line ends with CR LF too
    EXPECT_EQ(lines, DefaultFileLines());
    EXPECT_EQ(bytes, FileBytes(DefaultFileLines()));
    // Both counts have to be 62. If the first were larger, some line feed would stand without its
    // CR.
    EXPECT_EQ(bytes.count('\n'), 62);
    EXPECT_EQ(bytes.count("\r\n"), 62);
    // The font name as Windows encodes it, independent of the codec under test.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("2c826c827220826f835383568362834e2c")));
}

TEST_F(LabelFileTest, readingAWrittenFileAndWritingItAgainGivesTheSameBytes)
{
    const LabelDocument varied = VariedDocument();
    const QString first = pathOf("first.dat");
    ASSERT_TRUE(write(first, varied));
    const QByteArray firstBytes = contents(first);
    // ㌫ ㎜ ① ～ in the NEC row 13 and Microsoft's forms.
    EXPECT_TRUE(firstBytes.contains(QByteArray::fromHex("876c876f87408160")));

    LabelDocument reread = BuiltInDocument();
    // These four fields are not part of the file. They get values the built-in document would not
    // give them by chance, so a read that reset one of them would be noticed.
    reread.Modified = true;
    reread.FilePath = QStringLiteral("/elsewhere/other.dat");
    reread.FileName = QStringLiteral("other.dat");
    reread.LabelCount = 3;
    ASSERT_EQ(read(first, reread), LabelFileRead::Success);
    ExpectSameFileContent(reread, varied);
    EXPECT_TRUE(reread.Modified);
    EXPECT_EQ(reread.FilePath, QStringLiteral("/elsewhere/other.dat"));
    EXPECT_EQ(reread.FileName, QStringLiteral("other.dat"));
    EXPECT_EQ(reread.LabelCount, 3);

    const QString second = pathOf("second.dat");
    ASSERT_TRUE(write(second, reread));
    EXPECT_EQ(contents(second), firstBytes);
    EXPECT_TRUE(messages.isEmpty());
}

// Floats are written to 7 significant digits, so a float with more (from a foreign file) is written in that shorter
// form; the written form then reads back to itself and is written again byte for byte.
TEST_F(LabelFileTest, aFloatWithMoreDigitsThanTheFileKeepsSettlesAfterOneSave)
{
    // The third value is held as 1234567.875, since floats of that size are 0.125 apart, and seven
    // digits round it to 1234568. The second is rounded up in its last digit, from 0.123456789 to
    // 0.1234568.
    const struct {
        float value;
        const char* written;
        float reread;
    } cases[] = {{2.11111116f, "2.111111,", 2.111111f},
                 {0.123456789f, "0.1234568,", 0.1234568f},
                 {1234567.89f, "1234568,", 1234568.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        LabelDocument document = BuiltInDocument();
        document.ItemSettings[3].UpperLineStartPoi[7] = c.value;
        const QString first = pathOf("first.dat");
        ASSERT_TRUE(write(first, document));
        EXPECT_TRUE(contents(first).contains(c.written));
        LabelDocument reread = BuiltInDocument();
        ASSERT_EQ(read(first, reread), LabelFileRead::Success);
        EXPECT_EQ(reread.ItemSettings[3].UpperLineStartPoi[7], c.reread);
        const QString second = pathOf("second.dat");
        ASSERT_TRUE(write(second, reread));
        EXPECT_EQ(contents(second), contents(first));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LabelFileTest, aHandWrittenVersion201FileIsWrittenBackUnchanged)
{
    // Items 1, 2 and 10 are filled and the seven between are empty, so a reader that skipped empty
    // fields would put the last text in the wrong item.
    QStringList lines{"kestro-v Ver2.01", "表題,㌫㎜①～,,,,,,,,最後"};
    for (int label = 1; label < 30; ++label)
        lines << QStringLiteral("label %1,,,,,,,,,").arg(label);
    // Values from the edges: 0.1, which has no exact binary form, a size with seven digits,
    // negative colours and starts, and 2147483647 as the largest 32-bit number. Each is spelled
    // the way the writer spells it, or the copy at the end could not have the same bytes.
    lines << "1,0,1,1,1,1,1,1,1,0,"
             "ＭＳ 明朝,Arial,標準ゴシック,ＭＳ ゴシック,ＭＳ Ｐ明朝,a,b,c,d,e,"
             "10.5,0.1,72,9,9,9,9,9,9,1234.567,"
             "0,1,2,3,0,0,0,0,0,0,"
             "255,16711680,-2147483633,0,0,0,0,0,0,2147483647,"
             "2,6.25,10.5,14,18,22,26,30,34,38,"
             "0.5,-1.25,2,2,2,2,2,2,2,-32767,";
    for (int label = 1; label < 30; ++label)
        lines << DistinctSettingsLine(label);
    lines << "1,4,0,3,コクヨ製品  タイ-G7142 (MO 3.5inh),-12,9";
    const QString source = writeFile("hand.dat", FileBytes(lines));

    LabelDocument document = BuiltInDocument();
    ASSERT_EQ(read(source, document), LabelFileRead::Success);
    EXPECT_EQ(document.ItemSettings[0].FontColor[2], -2147483633);
    EXPECT_EQ(document.ItemSettings[0].FontSize[1], 0.1f);
    EXPECT_EQ(document.ItemSettings[7], DistinctSettings(7));
    EXPECT_EQ(document.Options, (SheetOptions{1, 4, 0, 3, -12, 9}));

    const QString copy = pathOf("copy.dat");
    ASSERT_TRUE(write(copy, document));
    // The copy was made from the document alone, so equal bytes show that no field was lost, moved
    // or respelled between the read and the write.
    EXPECT_EQ(contents(copy), contents(source));
}

// One header with one ending of the settings line. The tail is what follows the stock name, and
// correctX and correctY are the corrections expected after a read that starts from 5 and -3.
struct Version1Case {
    const char* header;
    const char* tail;
    std::int16_t correctX;
    std::int16_t correctY;
    int damagedLine; // 0 for a complete file
};

TEST_F(LabelFileTest, version1FilesSpreadTheirOneSettingsSetOverAllPositions)
{
    const Version1Case cases[] = {
        {"kestro-v Ver1.01", "", 0, 0, 0},
        {"kestro-v Ver1.02", "", 0, 0, 0},
        {"kestro-v Ver1.02", ",4,-2", 0, 0, 0}, // fields a 1.02 file cannot have are ignored
        {"kestro-v Ver1.03", ",4,-2", 4, -2, 0},
        {"kestro-v Ver1.03", "", 5, -3, 32}, // a 1.03 line that ends early keeps the corrections
    };
    for (const Version1Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + c.tail);
        QStringList lines{QString::fromLatin1(c.header)};
        for (int label = 0; label < 30; ++label)
            lines << QStringLiteral("old file %1,second,,,,,,,,").arg(label + 1);
        // The settings part ends with a comma, so the sheet options continue the same line as its
        // 71st field and those after it.
        lines << DistinctSettingsLine(4) + "1,3,1,2,ヒサゴ製品 ＯＰ８７４" + QString::fromLatin1(c.tail);
        lines << DistinctSettingsLine(9); // never read: a version 1 file ends with its settings line
        const QString path = writeFile("old.dat", FileBytes(lines));

        LabelDocument document = BuiltInDocument();
        // The start values 5 and -3 differ from 0 and 0 as well as from 4 and -2, so the result
        // tells whether the corrections were cleared, read or kept.
        document.Options.PosCorrectX = 5;
        document.Options.PosCorrectY = -3;
        messages.clear();
        ASSERT_EQ(read(path, document), LabelFileRead::Success);
        if (c.damagedLine)
            expectOneMessage(Damaged(c.damagedLine));
        else
            EXPECT_TRUE(messages.isEmpty());
        for (int label = 0; label < kLabelPositions; ++label) {
            // Position 0 is where the line is read to, and the other 29 have to end up equal to
            // it.
            EXPECT_EQ(document.ItemSettings[label], DistinctSettings(4)) << "label " << label;
            EXPECT_EQ(document.Texts[label].ItemText[1], FixedWidth(u"second", 60));
        }
        EXPECT_EQ(document.Texts[29].ItemText[0], FixedWidth(u"old file 30", 60));
        EXPECT_EQ(document.Options, (SheetOptions{1, 3, 1, 2, c.correctX, c.correctY}));
        EXPECT_EQ(document.LabelStyleName, QStringLiteral("ヒサゴ製品 ＯＰ８７４"));
    }
}

// A damaged settings line still stands for every position, and a 1.01 or 1.02 file still has no correction.
TEST_F(LabelFileTest, aDamagedVersion1SettingsLineIsStillSpreadAndStillClearsTheCorrection)
{
    // Fields 0 to 19 are the enabled flags and the font names. The word big then stands where the
    // size of the first item belongs, and the reading of the line stops there.
    const QString brokenAfterTheFontNames = DistinctSettingsLine(6).section(u',', 0, 19) + ",big,";
    for (const char* header : {"kestro-v Ver1.01", "kestro-v Ver1.02"}) {
        SCOPED_TRACE(header);
        QStringList lines{QString::fromLatin1(header)};
        for (int label = 0; label < 30; ++label)
            lines << "text,,,,,,,,,";
        lines << brokenAfterTheFontNames;
        const QString path = writeFile("damaged.dat", FileBytes(lines));

        LabelDocument document = BuiltInDocument();
        // Positions 0 and 7 start with different sizes to show whose old values fill the gap:
        // after the read position 7 has the 20 of position 0 and no longer its own 30.
        document.ItemSettings[0].FontSize.fill(20.0f);
        document.ItemSettings[7].FontSize.fill(30.0f);
        document.Options = {1, 4, 1, 3, 5, -3};
        ASSERT_EQ(read(path, document), LabelFileRead::Success);

        LabelItemSettings expected = BuiltInDocument().ItemSettings[0];
        expected.ItemEnabled = DistinctSettings(6).ItemEnabled;
        expected.FontName = DistinctSettings(6).FontName;
        expected.FontSize.fill(20.0f); // position 0's sizes, as the line broke there
        for (int label = 0; label < kLabelPositions; ++label)
            EXPECT_EQ(document.ItemSettings[label], expected) << "label " << label;
        // The line broke before its sheet options, so the first four and the stock name keep their
        // old values. The corrections go from 5 and -3 to 0 because of the version and not because
        // of anything in the line.
        EXPECT_EQ(document.Options, (SheetOptions{1, 4, 1, 3, 0, 0}));
        EXPECT_EQ(document.LabelStyleName, kDefaultStock);
    }
    EXPECT_EQ(messages, QStringList(2, Damaged(32)));
}

// The file ends after the settings of position 8: 1 + 30 + 9 = 40 lines. Positions 9 to 29 and the
// sheet options must then keep what the document held before, and a text line with a single field
// replaces item 1.
TEST_F(LabelFileTest, aFortyLineVersion201FileChangesOnlyTheSettingsItHolds)
{
    QStringList lines{"kestro-v Ver2.01"};
    for (int label = 0; label < 30; ++label)
        lines << QStringLiteral("short %1").arg(label);
    for (int label = 0; label < 9; ++label)
        lines << DistinctSettingsLine(label);
    ASSERT_EQ(lines.size(), 40);
    const QString path = writeFile("forty.dat", FileBytes(lines));

    LabelDocument document = BuiltInDocument();
    document.Options = {1, 4, 1, 3, 2, -1};
    const LabelDocument before = document;
    ASSERT_EQ(read(path, document), LabelFileRead::Success);
    for (int label = 0; label < kLabelPositions; ++label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(document.ItemSettings[label], label < 9 ? DistinctSettings(label) : before.ItemSettings[label]);
        EXPECT_EQ(document.Texts[label].ItemText[0], FixedWidth(QStringLiteral("short %1").arg(label), 60));
    }
    EXPECT_EQ(document.Options, before.Options);
    EXPECT_EQ(document.LabelStyleName, kDefaultStock);
}

TEST_F(LabelFileTest, anUnrecognisedHeaderIsRejectedAndTheDocumentIsUntouched)
{
    QStringList valid = DefaultFileLines();
    // Marks the body with a text that neither document helper contains, so a read that went on
    // past a bad header would show in the comparison.
    valid[1] = QStringLiteral("would be read,,,,,,,,,");
    // Takes off the header and its line end, 18 bytes, so that each case can put its own line in
    // front of the same valid body.
    const QByteArray body = FileBytes(valid).mid(int(qstrlen("kestro-v Ver2.01\r\n")));
    // The header has to match exactly. Other case, a blank before or behind, an unknown version, a
    // byte order mark, a comma or a second CR each refuse the file, and so do an empty first line
    // and an empty file.
    const QByteArray files[] = {
        "KESTRO-V Ver2.01\r\n" + body,
        "kestro-v ver2.01\r\n" + body,
        "kestro-v Ver2.01 \r\n" + body,
        " kestro-v Ver2.01\r\n" + body,
        "kestro-v Ver2.02\r\n" + body,
        "kestro-v Ver1.04\r\n" + body,
        " kestro-v Ver1.01\r\n" + body,
        "kestro-v Ver1.03 \r\n" + body,
        "\xEF\xBB\xBFkestro-v Ver2.01\r\n" + body,
        "kestro-v Ver2.01,\r\n" + body,
        "kestro-v Ver2.01\r\r\n" + body,
        "\r\n" + body,
        "",
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        const QString path = writeFile("foreign.dat", bytes);
        messages.clear();
        LabelDocument document = VariedDocument();
        EXPECT_EQ(read(path, document), LabelFileRead::HeaderNotRecognised);
        ExpectSameFileContent(document, VariedDocument());
        expectOneMessage(kUnrecognised);
    }
}

TEST_F(LabelFileTest, damagedTextLinesChangeOnlyTheItemsTheyHold)
{
    QStringList lines{"kestro-v Ver2.01"};
    lines << ""                               // position 0: empties item 1 only
          << "a,b"                            // position 1: items 1 and 2
          << "  lead,trail  ,  both  ,　全角" // position 2: read as they stand
          << QString(59, u'x') + "yz,next"    // position 3: item 1 cut to 60
          << "1,2,3,4,5,6,7,8,9,10,11,12";    // position 4: extra fields ignored
    for (int label = 5; label < 30; ++label)
        lines << "fine";
    for (int label = 0; label < 30; ++label)
        lines << DefaultSettingsLine();
    lines << "0,1,0,0," + kDefaultStock + ",0,0";
    const QString path = writeFile("texts.dat", FileBytes(lines));

    LabelDocument document = BuiltInDocument();
    // Each old text names its label and item, so a kept value can be told from one that came from
    // the wrong place.
    for (int label = 0; label < kLabelPositions; ++label)
        for (int item = 0; item < kItemsPerLabel; ++item)
            document.Texts[label].setItem(item, QStringLiteral("old %1 %2").arg(label).arg(item));
    ASSERT_EQ(read(path, document), LabelFileRead::Success);

    auto text = [&document](int label, int item) { return document.Texts[label].ItemText[item]; };
    // Gives the old text in its padded form, since setItem stored it at sixty characters.
    auto old = [](int label, int item) { return FixedWidth(QStringLiteral("old %1 %2").arg(label).arg(item), 60); };
    EXPECT_EQ(text(0, 0), QString(60, u' '));
    EXPECT_EQ(text(1, 0), FixedWidth(u"a", 60));
    EXPECT_EQ(text(1, 1), FixedWidth(u"b", 60));
    // Position 0 lost item 1 alone and position 1 had items 1 and 2 replaced, so the old texts are
    // expected from index 1 in the first and from index 2 in the second.
    for (int item = 1; item < kItemsPerLabel; ++item) {
        EXPECT_EQ(text(0, item), old(0, item));
        if (item >= 2) {
            EXPECT_EQ(text(1, item), old(1, item));
        }
    }
    // Blanks inside a field belong to the text, in front as well as behind. They are dropped when
    // a file is written and not when it is read.
    EXPECT_EQ(text(2, 0), FixedWidth(u"  lead", 60));
    EXPECT_EQ(text(2, 1), FixedWidth(u"trail  ", 60));
    EXPECT_EQ(text(2, 2), FixedWidth(u"  both  ", 60));
    EXPECT_EQ(text(2, 3), FixedWidth(u"　全角", 60));
    // The field has 61 characters: 59 times x, then y and z. The z is cut off, and the next field
    // still lands in item 2.
    EXPECT_EQ(text(3, 0), QString(59, u'x') + u'y');
    EXPECT_EQ(text(3, 1), FixedWidth(u"next", 60));
    EXPECT_EQ(text(4, 9), FixedWidth(u"10", 60));
    EXPECT_EQ(text(29, 0), FixedWidth(u"fine", 60));
    EXPECT_EQ(text(29, 1), old(29, 1));
    expectOneMessage(Damaged(2));
}

TEST_F(LabelFileTest, aDamagedSettingsLineStopsAtItsFirstUnreadableField)
{
    const QString good = DistinctSettingsLine(3);
    QStringList fields = good.split(u',');
    // Index 20 is the size of item 1. The blanks around 9.25 do not matter, but abc ends the line
    // at item 3, so the other sizes and all styles, colours and starts of this position keep their
    // old values.
    fields[20] = "9";
    fields[21] = " 9.25 ";
    fields[22] = "abc"; // FontSize of item 3
    const QString brokenAtSize = fields.join(u',');

    // This line is odd but readable to its end: whole-number fields may be written with a fraction
    // and are rounded, a font name loses the blanks around it, and a colour may be negative.
    QStringList rounding = DistinctSettingsLine(5).split(u',');
    rounding[0] = "2.5";
    rounding[1] = " 3.5 ";
    rounding[10] = "  padded name  ";
    rounding[40] = "-2147483633";

    QStringList lines{"kestro-v Ver2.01"};
    for (int label = 0; label < 30; ++label)
        lines << ",,,,,,,,,";
    lines << brokenAtSize                          // position 0
          << ""                                    // position 1: changes nothing
          << "40000," + good                       // position 2: 16-bit overflow in the first field
          << good.section(u',', 0, 49) + ","       // position 3: ends after the colours
          << DistinctSettingsLine(4) + "extra,99," // position 4: extra fields ignored
          << rounding.join(u',');                  // position 5
    for (int label = 6; label < 30; ++label)
        lines << DefaultSettingsLine();
    // The x stands in the third option. The first two are taken, and the stock name and the
    // corrections behind it are not, although they could be read.
    lines << "1,2,x,3,Other stock,4,5";
    const QString path = writeFile("settings.dat", FileBytes(lines));

    LabelDocument document = BuiltInDocument();
    document.Options = {0, 0, 1, 4, -7, 8};
    const LabelDocument before = document;
    ASSERT_EQ(read(path, document), LabelFileRead::Success);

    // Starts from the old settings and lays over them just the fields in front of the break: ten
    // flags, ten names and two sizes.
    LabelItemSettings expected0 = before.ItemSettings[0];
    const LabelItemSettings distinct3 = DistinctSettings(3);
    expected0.ItemEnabled = distinct3.ItemEnabled;
    expected0.FontName = distinct3.FontName;
    expected0.FontSize[0] = 9;
    expected0.FontSize[1] = 9.25f;
    EXPECT_EQ(document.ItemSettings[0], expected0);
    EXPECT_EQ(document.ItemSettings[1], before.ItemSettings[1]);
    // 40000 is more than 32767, the largest 16-bit number, so this line breaks at its first field.
    // The good fields behind it are not taken, which also keeps them from landing one place too
    // far on.
    EXPECT_EQ(document.ItemSettings[2], before.ItemSettings[2]);

    LabelItemSettings expected3 = distinct3;
    expected3.UpperLineStartPoi = before.ItemSettings[3].UpperLineStartPoi;
    expected3.LeftLineStartPoi = before.ItemSettings[3].LeftLineStartPoi;
    EXPECT_EQ(document.ItemSettings[3], expected3);
    EXPECT_EQ(document.ItemSettings[4], DistinctSettings(4));

    LabelItemSettings expected5 = DistinctSettings(5);
    expected5.ItemEnabled[0] = 2; // a half goes to the even neighbour
    expected5.ItemEnabled[1] = 4;
    expected5.FontName[0] = QStringLiteral("padded name");
    expected5.FontColor[0] = -2147483633;
    EXPECT_EQ(document.ItemSettings[5], expected5);
    EXPECT_EQ(document.ItemSettings[6], before.ItemSettings[6]);

    EXPECT_EQ(document.Options, (SheetOptions{1, 2, 1, 4, -7, 8}));
    EXPECT_EQ(document.LabelStyleName, kDefaultStock);
    expectOneMessage(Damaged(32));
}

TEST_F(LabelFileTest, linesEndedByALineFeedAloneAndALastLineWithoutItsEndAreReadToo)
{
    const QByteArray written = FileBytes(DefaultFileLines());
    // The second file has lost its last CR LF, and the third just the line feed, so its last field
    // is followed by a lone CR. That CR must not spoil the number: the varied document starts with
    // a correction of 7 there, so an unread field would not come out as 0.
    const QByteArray files[] = {
        QByteArray(written).replace("\r\n", "\n"),
        written.chopped(2),
        written.chopped(1),
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.right(8).toHex().toStdString());
        LabelDocument document = VariedDocument();
        ASSERT_EQ(read(writeFile("other.dat", bytes), document), LabelFileRead::Success);
        ExpectSameFileContent(document, BuiltInDocument());
    }
}

TEST_F(LabelFileTest, blanksAroundStringsAreNotWrittenAndTheDocumentKeepsThem)
{
    LabelDocument document = BuiltInDocument();
    document.Texts[0].setItem(0, u"   indented");
    // The ordinary blank in front is dropped, while the full-width blank behind it counts as text
    // and stays.
    document.Texts[0].setItem(1, u" 　full-width blank stays");
    document.ItemSettings[0].FontName[0] = QStringLiteral("  Arial  ");
    document.LabelStyleName = "  " + kDefaultStock + "  ";
    const LabelDocument before = document;

    const QString path = pathOf("blanks.dat");
    ASSERT_TRUE(write(path, document));
    // The trimming belongs to the file alone. The document shown to the user must keep its blanks
    // after the save.
    ExpectSameFileContent(document, before);

    const QStringList lines = cp932::Decode(contents(path)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[1], QStringLiteral("indented,　full-width blank stays,,,,,,,,"));
    EXPECT_TRUE(lines[31].startsWith(QStringLiteral("1,1,1,1,1,1,1,1,1,1,Arial,ＭＳ Ｐゴシック,")));
    EXPECT_EQ(lines[61], "0,1,0,0," + kDefaultStock + ",0,0");
}

// label and item count from 1, as the message does. They are 0 for the stock name, which belongs
// to no label.
struct UnsavableCase {
    int label;
    int item;
    enum { Text, Font, Stock } where;
    const char16_t* value;
    const char16_t* message;
};

TEST_F(LabelFileTest, aCharacterTheFileCannotHoldRefusesTheSaveBeforeWriting)
{
    // The comma and the line feed could be encoded, but they separate fields and lines, so a saved
    // one would be read back as a border. The emoji is a surrogate pair and has to appear whole in
    // the message, and the line feed is shown by its code.
    const UnsavableCase cases[] = {
        {3, 2, UnsavableCase::Text, u"café", u"ラベル 3 の項目 2 に、ラベルファイルに保存できない文字「é」があります."},
        {30, 10, UnsavableCase::Text, u"smile 😀 ok",
         u"ラベル 30 の項目 10 に、ラベルファイルに保存できない文字「😀」があります."},
        {1, 1, UnsavableCase::Text, u"a,b", u"ラベル 1 の項目 1 に、ラベルファイルに保存できない文字「,」があります."},
        {16, 4, UnsavableCase::Text, u"two\nlines",
         u"ラベル 16 の項目 4 に、ラベルファイルに保存できない文字「U+000A」があります."},
        {2, 5, UnsavableCase::Font, u"Fonté",
         u"ラベル 2 の項目 5 のフォント名に、ラベルファイルに保存できない文字「é」があります."},
        {0, 0, UnsavableCase::Stock, u"用紙 \uf86f ",
         u"ラベル用紙の名前に、ラベルファイルに保存できない文字「\uf86f」があります."},
    };
    const QString existing = pathOf("existing.dat");
    ASSERT_TRUE(write(existing, BuiltInDocument()));
    const QByteArray existingBytes = contents(existing);

    for (const UnsavableCase& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        LabelDocument document = BuiltInDocument();
        // The cases count from 1 and the arrays from 0, hence the two subtractions.
        if (c.where == UnsavableCase::Text)
            document.Texts[c.label - 1].setItem(c.item - 1, value);
        else if (c.where == UnsavableCase::Font)
            document.ItemSettings[c.label - 1].FontName[c.item - 1] = value;
        else
            document.LabelStyleName = value;

        messages.clear();
        // The same document is saved twice. Here it goes over an existing file, whose bytes must
        // stay; below it goes to a new name, where no file may appear, not even a temporary one.
        EXPECT_FALSE(write(existing, document));
        expectOneMessage(QString::fromUtf16(c.message) + QStringLiteral("\n\nファイルは保存されていません."));
        EXPECT_EQ(contents(existing), existingBytes);

        messages.clear();
        EXPECT_FALSE(write(pathOf("new.dat"), document));
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(filesInDir(), QStringList{"existing.dat"});
    }
}

// These failures stop root too: a folder that does not exist, and a folder that is a regular file. The message
// names what it is about: the folder where no file can be made, the path that cannot be reached.
TEST_F(LabelFileTest, aSaveThatCannotOpenReportsTheSystemsDescriptionAndThePath)
{
    const QString plain = writeFile("plain.dat", "not a folder");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {pathOf("no such folder/label.dat"), pathOf("no such folder") + ": " + qt_error_string(ENOENT)},
        {plain + "/label.dat", plain + "/label.dat: " + qt_error_string(ENOTDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        EXPECT_FALSE(write(c.path, BuiltInDocument()));
        expectOneMessage(c.message);
    }
    // The file that was used as a folder must have kept its content, and neither attempt may leave
    // anything beside it.
    EXPECT_EQ(contents(plain), QByteArray("not a folder"));
    EXPECT_EQ(filesInDir(), QStringList{"plain.dat"});
}

// Makes writes beyond a size fail with EFBIG, for root as for anyone, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Lowers just the soft limit. The hard limit stays as it was, so the destructor can raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with EFBIG, and it has to be ignored before the limit is in force.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes first, so the old handler does not return while
        // a write could still meet it.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // The limit and the signal handler belong to the whole process, so a copy would restore them a
    // second time, perhaps in the middle of another limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(LabelFileTest, aSaveThatFailsMidwayLeavesThePreviousFileIntact)
{
    const QString path = pathOf("label.dat");
    ASSERT_TRUE(write(path, VariedDocument()));
    const QByteArray previous = contents(path);

    // The default document is small enough to wait in the write buffer and fail only when it is flushed; the varied
    // one is written through at once and fails in the write itself.
    for (const LabelDocument& document : {BuiltInDocument(), VariedDocument()}) {
        messages.clear();
        // Declared outside the block so that the result is checked after the limit is lifted. The
        // limit holds for the whole process and would also stop the test's own output if that went
        // to a large log file.
        bool saved = true;
        {
            FileSizeLimit limit(4096);
            saved = write(path, document);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(messages[0].isEmpty());
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole files.
        EXPECT_TRUE(contents(path) == previous);
        EXPECT_EQ(filesInDir(), QStringList{"label.dat"});
    }
}

TEST_F(LabelFileTest, aFileThatCannotBeOpenedOrReadLeavesTheDocumentUntouched)
{
    QStringList paths{pathOf("missing.dat"), dir.path()};
    // Reading the start of one's own address space fails with an I/O error after the open succeeded.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        paths << QStringLiteral("/proc/self/mem");
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        LabelDocument document = VariedDocument();
        EXPECT_EQ(read(path, document), LabelFileRead::OpenFailed);
        ExpectSameFileContent(document, VariedDocument());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(messages[0].isEmpty());
    }
    // The expected text is taken from a QFile that fails on the same path, because its wording
    // comes from the system and may differ between machines.
    QFile probe(pathOf("missing.dat"));
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    messages.clear();
    LabelDocument document = VariedDocument();
    read(pathOf("missing.dat"), document);
    expectOneMessage(probe.errorString());
}

// A FIFO would make the open wait for a writer, and a device such as /dev/zero never ends; both are refused at once,
// as a folder is.
TEST_F(LabelFileTest, aFolderFifoOrDeviceIsRefusedAtOnceAndTheDocumentIsUntouched)
{
    const QString fifo = pathOf("fifo.dat");
    // Nothing opens the other end for writing, so a read that opened the FIFO in the ordinary way
    // would wait for good and hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToFifo = pathOf("link.dat");
    ASSERT_TRUE(QFile::link(fifo, linkToFifo));
    // The link has to be judged by what it points to. /dev/null ends at once and would look like
    // an empty file, but the result must be OpenFailed and not an unrecognised header.
    for (const QString& path :
         {fifo, linkToFifo, dir.path(), QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        LabelDocument document = VariedDocument();
        EXPECT_EQ(read(path, document), LabelFileRead::OpenFailed);
        ExpectSameFileContent(document, VariedDocument());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(messages[0].isEmpty());
    }
}

// Larger than 2 GiB; sparse, so making it costs nothing, and only a few bounded lines are ever read from it.
constexpr qint64 kHugeFileSize = qint64(2500) * 1024 * 1024;

TEST_F(LabelFileTest, aHugeOneLineFileIsRejectedWithoutReadingIt)
{
    // The resize fills the file with zero bytes and no line end, so the header line runs on for
    // 2500 MiB. Its beginning looks right in both cases; the zeros or the comma behind it are what
    // make it a wrong header.
    for (const QByteArray& start : {QByteArray("kestro-v Ver2.01"), QByteArray("kestro-v Ver2.01,")}) {
        SCOPED_TRACE(start.toStdString());
        const QString path = writeFile("huge.dat", start);
        ASSERT_TRUE(QFile::resize(path, kHugeFileSize));
        messages.clear();
        LabelDocument document = VariedDocument();
        EXPECT_EQ(read(path, document), LabelFileRead::HeaderNotRecognised);
        ExpectSameFileContent(document, VariedDocument());
        expectOneMessage(kUnrecognised);
    }
}

TEST_F(LabelFileTest, aHugeLineEndsTheReadingAfterItsWholeFields)
{
    // The line after the header has no end, so it is read up to a bound. No comma follows third
    // before that bound, so that field may be incomplete and is not taken.
    const QString path = writeFile("hugeline.dat", "kestro-v Ver2.01\r\nfirst,second,third");
    ASSERT_TRUE(QFile::resize(path, kHugeFileSize));
    LabelDocument document = VariedDocument();
    const LabelDocument before = document;
    ASSERT_EQ(read(path, document), LabelFileRead::Success);

    EXPECT_EQ(document.Texts[0].ItemText[0], FixedWidth(u"first", 60));
    EXPECT_EQ(document.Texts[0].ItemText[1], FixedWidth(u"second", 60));
    EXPECT_EQ(document.Texts[0].ItemText[2], before.Texts[0].ItemText[2]); // cut at the bound: not taken half
    // A missing text line acts like an empty one and blanks item 1, while missing settings lines
    // and a missing sheet line change nothing.
    for (int label = 1; label < kLabelPositions; ++label) {
        EXPECT_EQ(document.Texts[label].ItemText[0], QString(60, u' ')); // read as beyond the end of the file
        EXPECT_EQ(document.Texts[label].ItemText[1], before.Texts[label].ItemText[1]);
    }
    EXPECT_EQ(document.ItemSettings, before.ItemSettings);
    EXPECT_EQ(document.Options, before.Options);
    EXPECT_EQ(document.LabelStyleName, before.LabelStyleName);
    expectOneMessage(Damaged(2));

    // Without a whole field, the huge line changes nothing, unlike an empty line, which empties item 1.
    const QString noField = writeFile("nofield.dat", "kestro-v Ver2.01\r\nno comma here");
    ASSERT_TRUE(QFile::resize(noField, kHugeFileSize));
    document = VariedDocument();
    ASSERT_EQ(read(noField, document), LabelFileRead::Success);
    EXPECT_EQ(document.Texts[0].ItemText, before.Texts[0].ItemText);
    // The lines after the huge one still count as missing, so item 1 of the next position is
    // blanked even though position 0 kept all its texts.
    EXPECT_EQ(document.Texts[1].ItemText[0], QString(60, u' '));
}

// A file that ends early or holds an unreadable field is still read, with one message naming its first damaged line;
// a complete file of any version gives none.
TEST_F(LabelFileTest, aDamagedFileNamesItsFirstDamagedLine)
{
    const QStringList complete = DefaultFileLines();
    QStringList version1{"kestro-v Ver1.03"};
    for (int label = 0; label < 30; ++label)
        version1 << ",,,,,,,,,";
    // Version 1 has its sheet options on the settings line, so this list ends with its 32nd line.
    version1 << DefaultSettingsLine() + "0,1,0,0," + kDefaultStock + ",2,3";
    QStringList badField = complete;
    badField[44] = badField[44].replace(QStringLiteral("12,"), QStringLiteral("1x,"));
    QStringList shortText = complete;
    shortText[9] = QStringLiteral("a,b,c");
    const struct {
        const char* name;
        QStringList lines;
        // The line the message must name, counted from 1, or 0 for no message. A file cut after 20
        // lines gives 21, the first line that is missing.
        int damagedLine;
    } cases[] = {
        {"complete 2.01", complete, 0},
        {"complete 1.01", QStringList{"kestro-v Ver1.01"} + version1.mid(1, 31).replaceInStrings(",2,3", ""), 0},
        {"complete 1.02", QStringList{"kestro-v Ver1.02"} + version1.mid(1, 31).replaceInStrings(",2,3", ""), 0},
        {"complete 1.03", version1, 0},
        {"2.01 cut after 20 lines", complete.mid(0, 20), 21},
        {"2.01 cut after 40 lines", complete.mid(0, 40), 41},
        {"2.01 without its last line", complete.mid(0, 61), 62},
        {"1.03 cut after 20 lines", version1.mid(0, 20), 21},
        {"a size that is not a number", badField, 45},
        {"a text line of three items", shortText, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        LabelDocument document = VariedDocument();
        ASSERT_EQ(read(writeFile("case.dat", FileBytes(c.lines)), document), LabelFileRead::Success);
        if (c.damagedLine)
            expectOneMessage(Damaged(c.damagedLine));
        else
            EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(LabelFileTest, linesAfterTheLastOneNeededAreNeverRead)
{
    const QString path = writeFile("tail.dat", FileBytes(DefaultFileLines()) + "more,lines\r\n");
    ASSERT_TRUE(QFile::resize(path, kHugeFileSize));
    LabelDocument document = VariedDocument();
    ASSERT_EQ(read(path, document), LabelFileRead::Success);
    ExpectSameFileContent(document, BuiltInDocument());
}

TEST_F(LabelFileTest, aLongLineWithinTheBoundKeepsTheLinesAfterIt)
{
    QStringList lines = DefaultFileLines();
    // The kana take two bytes each, so the line has 60 + 1 + 60000 + 1 + 1000 = 61062 bytes.
    lines[1] = QString(60, u'A') + u',' + QString(30000, u'ぶ') + u',' + QString(1000, u'C'); // about 61 KB
    lines[2] = QStringLiteral("next line");
    const QByteArray bytes = FileBytes(lines);
    // The search starts at 20, behind the header's own CR LF, and so finds the end of the long
    // line. The test means something only if that line lies below the bound; otherwise it would be
    // cut like the huge ones above.
    ASSERT_LT(bytes.indexOf("\r\n", 20), kMaxLabelFileLineLength);
    LabelDocument document = VariedDocument();
    ASSERT_EQ(read(writeFile("long.dat", bytes), document), LabelFileRead::Success);
    // The long fields are cut to sixty characters each, but they are read to their ends, so the
    // third item and the next line are still found in their places.
    EXPECT_EQ(document.Texts[0].ItemText[1], QString(60, u'ぶ'));
    EXPECT_EQ(document.Texts[0].ItemText[2], QString(60, u'C'));
    EXPECT_EQ(document.Texts[1].ItemText[0], FixedWidth(u"next line", 60));
    EXPECT_EQ(document.ItemSettings, BuiltInDocument().ItemSettings);
}

TEST_F(LabelFileTest, aBinaryFileIsRejected)
{
    QByteArray bytes = QByteArray::fromHex("ffd8ffe000104a46494600010101004800480000");
    // The fixed seed gives the same megabyte in each run, so a failure can be repeated.
    QRandomGenerator generator(1234);
    while (bytes.size() < 1024 * 1024) {
        const quint32 word = generator.generate();
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    LabelDocument document = VariedDocument();
    EXPECT_EQ(read(writeFile("photo.dat", bytes), document), LabelFileRead::HeaderNotRecognised);
    ExpectSameFileContent(document, VariedDocument());
    expectOneMessage(kUnrecognised);
}

} // namespace
} // namespace kestro
