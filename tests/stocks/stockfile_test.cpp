// SPDX-License-Identifier: GPL-3.0-or-later
#include "stocks/stockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// A stocks file as a user's editor might leave it: attributes in another order, a named paper with stale sizes, a
// comment.
const char kHandWritten[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<kestro-stocks version="1">
  <!-- two sheets -->
  <stock paper="B5" name="事務用 B5 12面" width="1" height="1" label-width="8000" label-height="4000" corner="250"
         columns="2" rows="6" x0="1000" y0="850" dx="8200" dy="4000" ruled-lines="no" cutting-lines="no"/>
  <stock name="Custom 100x148" paper="Custom" width="10000" height="14800" label-width="9000" label-height="6000"
         corner="0" columns="1" rows="2" x0="500" y0="1000" dx="0" dy="6800" ruled-lines="yes" cutting-lines="yes"/>
</kestro-stocks>
)";

// Gives each test a temporary folder of its own, removed with the fixture, so files set aside by
// one test cannot meet those of another.
class StockFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Replaces stocks.xml with exactly these bytes. The file is closed when the function returns,
    // so the caller can read it at once. The check on open is an EXPECT because ASSERT needs a
    // function returning void.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("stocks.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(StockFileTest, readsAHandWrittenFileAndWritesWhatItReadsBack)
{
    const StocksParse parse = ParseStocks(kHandWritten);
    // Stops here on a parse error, since the stocks are dereferenced in the lines that follow.
    ASSERT_TRUE(parse.stocks) << parse.error.toStdString();
    ASSERT_EQ(parse.stocks->size(), 2u);
    const UserStockDefinition& b5 = (*parse.stocks)[0];
    EXPECT_EQ(b5.name, QStringLiteral("事務用 B5 12面"));
    EXPECT_EQ(b5.paper, PaperKind::B5);
    // The file gives this stock a width of 1, but a named paper has its own size: B5 is 182 mm
    // wide, or 18200 hundredths.
    EXPECT_EQ(PaperSizeOf(b5).width, 18200);
    EXPECT_EQ(b5.labelWidth, 8000);
    EXPECT_EQ(b5.cornerRadius, 250);
    EXPECT_EQ(b5.rows, 6);
    EXPECT_EQ(b5.dx, 8200);
    EXPECT_FALSE(b5.ruledLines);
    const UserStockDefinition& custom = (*parse.stocks)[1];
    EXPECT_EQ(custom.paper, PaperKind::Custom);
    // For a custom paper the width and height in the file do count.
    EXPECT_EQ(custom.paperWidth, 10000);
    EXPECT_EQ(custom.paperHeight, 14800);
    EXPECT_TRUE(custom.ruledLines);
    EXPECT_TRUE(custom.cuttingLines);

    // The folder does not exist yet, so the writer has to create it before it can write.
    const QString path = m_dir.filePath(QStringLiteral("folder not there yet/stocks.xml"));
    ASSERT_EQ(WriteStocksFile(path, *parse.stocks), std::nullopt);
    const StocksFileRead read = ReadStocksFile(path);
    EXPECT_FALSE(read.damaged);
    std::vector<UserStockDefinition> expected = *parse.stocks;
    expected[0].paperWidth = 18200; // a named paper is written with its own size
    expected[0].paperHeight = 25700;
    // Compares the whole definitions, so members not checked one by one above must come through
    // the round trip too.
    EXPECT_EQ(read.stocks, expected);
}

TEST_F(StockFileTest, aMissingFileHoldsNoStocksAndIsNoFault)
{
    const StocksFileRead read = ReadStocksFile(m_dir.filePath(QStringLiteral("stocks.xml")));
    EXPECT_FALSE(read.damaged);
    EXPECT_TRUE(read.stocks.empty());
    // Reading must not create the file or leave anything else in the folder.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

// Each case must be refused as a whole: the reader returns no stocks, gives a reason and moves the
// file to another name with its bytes unchanged, so nothing the user wrote is lost.
TEST_F(StockFileTest, aDamagedOrUnknownFileIsSetAsideWholeWithTheReason)
{
    // The cases work on copies because QByteArray::replace changes the array it is called on.
    const QByteArray good = kHandWritten;
    QByteArray overlapping = good;
    // The labels are 8000 wide, so a step of 7999 makes neighbours overlap by one hundredth of a
    // millimetre. The second stock in the file is still valid, yet it must not be returned either.
    overlapping.replace("dx=\"8200\"", "dx=\"7999\"");
    QByteArray builtInName = good;
    builtInName.replace("事務用 B5 12面", "コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)");
    QByteArray twice = good;
    twice.replace("Custom 100x148", "事務用 B5 12面");
    QByteArray child = good;
    // Opens the self-closing tag of the first stock to put a child element in it. The second stock
    // has "yes" here and is not touched.
    child.replace("cutting-lines=\"no\"/>", "cutting-lines=\"no\"><stock/></stock>");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not XML", "stocks: none"},
        {"cut short", good.left(good.size() / 2)},
        {"a later version", QByteArray(kHandWritten).replace("version=\"1\"", "version=\"2\"")},
        {"another file's root", "<?xml version=\"1.0\"?><Glabels-templates/>"},
        {"a stock the form would refuse", overlapping},
        {"a product's name", builtInName},
        {"one name twice", twice},
        {"a number that is none", QByteArray(kHandWritten).replace("rows=\"6\"", "rows=\"six\"")},
        {"an unknown paper", QByteArray(kHandWritten).replace("paper=\"B5\"", "paper=\"A3\"")},
        {"something inside a stock", child},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE k [<!ENTITY a \"aaaaaaaa\">]><kestro-stocks version=\"1\">"
                     "<stock name=\"&a;\"/></kestro-stocks>"},
        {"too large", QByteArray(kMaxStocksFileBytes + 1, ' ')},
        {"a control character in a name", QByteArray(kHandWritten).replace("Custom 100x148", "Custom&#127;100x148")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(c.bytes);
        const StocksFileRead read = ReadStocksFile(path);
        EXPECT_TRUE(read.damaged);
        EXPECT_FALSE(read.reason.isEmpty());
        EXPECT_TRUE(read.stocks.empty());
        // The file is moved, not copied: its old name is free again, and the content is found
        // under keptAs.
        EXPECT_FALSE(QFileInfo::exists(path));
        ASSERT_FALSE(read.keptAs.isEmpty());
        QFile kept(read.keptAs);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
        EXPECT_TRUE(StocksSetAsideMessage(read, path).contains(QDir::toNativeSeparators(read.keptAs)));
        // Clears the file set aside, so the next case starts without leftovers from this one.
        QFile::remove(read.keptAs);
    }
}

TEST_F(StockFileTest, theLibraryInstallsWhatItSavesAndKeepsItsListWhenTheSaveFails)
{
    const QString path = m_dir.filePath(QStringLiteral("stocks.xml"));
    StockCatalogue catalogue;
    // The library works on the catalogue given to it, so what it saves or loads can be looked up
    // there without a further call.
    UserStockLibrary library(catalogue, path);
    EXPECT_FALSE(library.Load().damaged);
    UserStockDefinition d;
    d.name = QStringLiteral("わたしの用紙");
    ASSERT_EQ(library.Save({d}).error, std::nullopt);
    ASSERT_TRUE(catalogue.find(d.name));
    // Just the name was set, so the defaults of UserStockDefinition already describe a usable
    // stock, one with 6 labels.
    EXPECT_EQ(catalogue.find(d.name)->geometry.labelCount(), 6);

    // A folder in the file's place cannot be replaced: the list and the catalogue stay as they were.
    ASSERT_TRUE(QFile::remove(path));
    // The file had to go first, since a folder cannot be made under a name in use. The inner
    // folder keeps the outer one from being empty, so it cannot simply be replaced.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    UserStockDefinition other = d;
    other.name = QStringLiteral("別の用紙");
    EXPECT_NE(library.Save({d, other}).error, std::nullopt);
    // The failed save offered two stocks. The library still lists one, and the catalogue does not
    // know the second, so memory never runs ahead of the file.
    EXPECT_EQ(library.stocks().size(), 1u);
    EXPECT_FALSE(catalogue.find(other.name));
    EXPECT_TRUE(catalogue.find(d.name));

    // Loading a file without stocks empties the catalogue's user's stocks.
    UserStockLibrary restarted(catalogue, m_dir.filePath(QStringLiteral("elsewhere.xml")));
    // No file exists at this path. Load still installs its empty list, which removes the stock
    // that the first library had put in the shared catalogue.
    restarted.Load();
    EXPECT_FALSE(catalogue.find(d.name));
    EXPECT_TRUE(catalogue.userStocks().empty());
}

// Builds definitions that differ in their names alone; everything else keeps its default, so a
// test can change one member and know that it is the sole difference.
std::vector<UserStockDefinition> Named(std::initializer_list<const char*> names)
{
    std::vector<UserStockDefinition> stocks;
    for (const char* name : names) {
        // The reference is good until the next emplace_back, which may move the elements, so it is
        // used within this pass alone.
        UserStockDefinition& d = stocks.emplace_back();
        d.name = QString::fromUtf8(name);
    }
    return stocks;
}

// The writer never writes what its reader would set aside or read otherwise: more stocks than it takes, or a name the
// file cannot carry as it is.
TEST_F(StockFileTest, theWriterRefusesWhatTheReaderWouldNotTakeBackAsItIs)
{
    const QString path = m_dir.filePath(QStringLiteral("stocks.xml"));
    // A valid file without stocks, so any byte that a refused write changes shows up in the
    // comparison.
    const QByteArray before = "<?xml version=\"1.0\"?><kestro-stocks version=\"1\"/>";
    // One stock over the limit, each with a name of its own below, so that the count is the sole
    // reason for refusal.
    std::vector<UserStockDefinition> many(kMaxUserStocks + 1);
    for (int i = 0; i < int(many.size()); ++i)
        many[i].name = QStringLiteral("Sheet %1").arg(i);
    const struct {
        const char* what;
        std::vector<UserStockDefinition> stocks;
        const char16_t* reason;
    } cases[] = {
        {"501 stocks", many, u"ユーザー定義の用紙は 500 件までです (501 件あります)."},
        {"a control character",
         Named({"A\x1b"
                "B"}),
         u"ファイルに書けない文字が用紙の名前にあります."},
        {"a name the reader refuses", Named({"A,B"}), u"\"A,B\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the file back before each case, so every refusal is checked against the same
        // starting content.
        write(before);
        const std::optional<QString> error = WriteStocksFile(path, c.stocks);
        ASSERT_NE(error, std::nullopt);
        EXPECT_TRUE(error->contains(QString::fromUtf16(c.reason))) << error->toStdString();
        // The message must name the file, and name it once, even when the reason comes from an
        // inner step.
        EXPECT_EQ(error->count(QStringLiteral("stocks.xml")), 1) << error->toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A refused write leaves the existing file as it was, so the check has to come before the
        // file is replaced.
        EXPECT_EQ(file.readAll(), before);
    }
    // With one stock fewer the list is exactly at the limit, which the writer and the reader must
    // both accept.
    many.pop_back();
    ASSERT_EQ(WriteStocksFile(path, many), std::nullopt);
    const StocksFileRead read = ReadStocksFile(path);
    EXPECT_FALSE(read.damaged) << read.reason.toStdString();
    EXPECT_EQ(read.stocks.size(), std::size_t(kMaxUserStocks));
}

// An import stops at 500 stocks, says how many it took, and leaves a file the next start reads.
TEST_F(StockFileTest, anImportTakesNoMoreThanTheFileHoldsAndSaysHowManyItTook)
{
    StockCatalogue catalogue;
    UserStockLibrary library(catalogue, m_dir.filePath(QStringLiteral("stocks.xml")));
    // Fills the library to 499 stocks, which leaves room for one from the import.
    std::vector<UserStockDefinition> mine(kMaxUserStocks - 1);
    for (int i = 0; i < int(mine.size()); ++i)
        mine[i].name = QStringLiteral("Mine %1").arg(i);
    ASSERT_EQ(library.Save(mine).error, std::nullopt);
    const StocksImport import = ImportTemplateFile(
        QStringLiteral(KESTRO_SOURCE_DIR "/fuzz/corpus/templates/two-brands-templates.xml"), library);
    EXPECT_TRUE(import.error.isEmpty()) << import.error.toStdString();
    // One stock is taken and the message below counts 5 left out, so the file offers six in all.
    // Reaching the limit is no error: the error text stays empty and the lines tell what happened.
    EXPECT_EQ(import.taken, 1);
    EXPECT_EQ(import.lines.filter(QStringLiteral("取り込みました: ")).size(), 1);
    EXPECT_TRUE(import.lines.contains(
        QStringLiteral("ユーザー定義の用紙は 500 件までのため, ほかの 5 件は取り込めませんでした.")))
        << import.lines.join(u'\n').toStdString();
    // Reads the file itself, not the library's list, to show that the import was saved and that
    // the reader accepts it.
    const StocksFileRead read = ReadStocksFile(library.path());
    EXPECT_FALSE(read.damaged) << read.reason.toStdString();
    EXPECT_EQ(read.stocks.size(), std::size_t(kMaxUserStocks));
}

// The changes of one list made to what another program wrote meanwhile, stocks matched by name.
TEST(MergeStocks, makesThisListsChangesToWhatTheFileHoldsNow)
{
    // A three-way merge: base is what both sides started from, mine is this program's list and
    // theirs is what the file holds now. A difference from base tells which side made a change.
    std::vector<UserStockDefinition> base = Named({"A", "B", "C", "D"});
    std::vector<UserStockDefinition> mine = Named({"A", "B", "C", "D", "New"});
    mine[2].rows = 5; // C changed here
    std::vector<UserStockDefinition> theirs = Named({"A", "B", "D", "Theirs"});
    theirs[2].columns = 1; // D changed there, deleted nowhere
    theirs[0].rows = 4;    // A changed there only
    // Here: C changed, New added; there: C deleted, D and A changed, Theirs added.
    const std::vector<UserStockDefinition> merged = MergeStocks(base, mine, theirs);
    std::vector<QString> names;
    for (const UserStockDefinition& d : merged)
        names.push_back(d.name);
    // The file's stocks come first in their own order, followed by those it lacks. C was deleted
    // there but changed here, and the change wins over the deletion.
    EXPECT_EQ(names, (std::vector<QString>{"A", "B", "D", "Theirs", "C", "New"}));
    EXPECT_EQ(merged[0].rows, 4);
    EXPECT_EQ(merged[2].columns, 1);
    EXPECT_EQ(merged[4].rows, 5);

    // Deleted here and unchanged there: gone; deleted here but changed there: theirs stays.
    std::vector<UserStockDefinition> changedThere = base;
    // B changes there while the list passed as mine has A alone, so B, C and D count as deleted
    // here. C and D go because nobody changed them, and B stays.
    changedThere[1].rows = 7;
    names.clear();
    for (const UserStockDefinition& d : MergeStocks(base, Named({"A"}), changedThere))
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<QString>{"A", "B"}));
}

// A file another program wrote meanwhile is merged with, or set aside when it cannot be read; a file nobody else
// touched is written as the list is.
TEST_F(StockFileTest, aSaveAfterAnotherProgramWroteTheFileKeepsWhatItWrote)
{
    const QString path = m_dir.filePath(QStringLiteral("stocks.xml"));
    StockCatalogue catalogue;
    UserStockLibrary library(catalogue, path);
    // The first save gives the library a known state of the file, against which it can notice
    // later writes by others.
    ASSERT_EQ(library.Save(Named({"S1"})).error, std::nullopt);
    StocksSave save = library.Save(Named({"S1", "Mine"}));
    EXPECT_FALSE(save.otherChanges);

    // Writes past the library, as another program would, so the library's own idea of the file is
    // now out of date.
    ASSERT_EQ(WriteStocksFile(path, Named({"S1", "Mine", "Theirs"})), std::nullopt);
    // The library last knew S1 and Mine, so leaving Mine out deletes it, while Theirs is new in
    // the file. The merge gives S1 and Theirs, not the list that was passed in.
    save = library.Save(Named({"S1"}));
    ASSERT_EQ(save.error, std::nullopt);
    ASSERT_TRUE(save.otherChanges);
    EXPECT_FALSE(save.otherChanges->damaged);
    ASSERT_EQ(library.stocks().size(), 2u);
    EXPECT_EQ(library.stocks()[1].name, QStringLiteral("Theirs"));
    // After a merge the list in memory and the file must agree, or the next save would start from
    // a wrong base.
    EXPECT_EQ(ReadStocksFile(path).stocks, library.stocks());

    // This content cannot be merged with. The save must still succeed: it sets the file aside with
    // its bytes kept and writes the given list as it is, so the file ends with two stocks.
    write("damaged");
    save = library.Save(Named({"S1", "Mine"}));
    ASSERT_EQ(save.error, std::nullopt);
    ASSERT_TRUE(save.otherChanges);
    EXPECT_TRUE(save.otherChanges->damaged);
    QFile kept(save.otherChanges->keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "damaged");
    EXPECT_EQ(ReadStocksFile(path).stocks.size(), 2u);
}

} // namespace
} // namespace kestro
