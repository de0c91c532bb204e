// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/usedpositions.h"

#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "storefixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace kestro {
namespace {

using enum LayoutFamily;

LabelPositions At(std::initializer_list<int> positions) // 1-based
{
    LabelPositions set;
    for (const int position : positions)
        set.set(std::size_t(position - 1));
    return set;
}

LabelPositions Range(int first, int last)
{
    LabelPositions set;
    for (int position = first; position <= last; ++position)
        set.set(std::size_t(position - 1));
    return set;
}

const QString kSection = QStringLiteral("UsedPositions");

class UsedPositionsTest : public test::StoreFixture {
protected:
    QByteArray fileBytes() const
    {
        QFile file(storeFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const Stock tenLabels = test::ProductOf(test::SheetOf(Kokuyo_KJ8666));
    const Stock sixLabels = test::ProductOf(test::SheetOf(A4_FD35_TopMargin));
};

// What a job keeps of its last sheet: its first page goes on the sheet used before, later copies on new sheets; a
// sheet left full, or with nothing used, keeps no key.
TEST_F(UsedPositionsTest, aPrintKeepsWhatItsLastSheetHasUsedAndAFullSheetKeepsNothing)
{
    const struct {
        const char* name;
        LabelPositions before;
        LabelPositions skipped;
        int copies;
        QString kept; // empty: no key
    } cases[] = {
        {"first three of a new sheet", {}, Range(4, 10), 1, QStringLiteral("1-3")},
        {"three more after those", Range(1, 3), At({1, 2, 3, 7, 8, 9, 10}), 1, QStringLiteral("1-6")},
        {"every other one", {}, At({2, 4, 6, 8, 10}), 1, QStringLiteral("1,3,5,7,9")},
        {"the rest of the sheet", Range(1, 3), Range(1, 3), 1, {}},
        {"the second copy on a new sheet", Range(1, 3), At({1, 2, 3, 6, 7, 8, 9, 10}), 2, QStringLiteral("4-5")},
        {"every position on a new sheet", {}, {}, 1, {}},
    };
    SettingsStore store(root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeepUsedAfterPrint(store, tenLabels, c.before, {c.skipped, c.copies});
        EXPECT_EQ(onDisk(kSection).value(tenLabels.name), c.kept);
        EXPECT_EQ(onDisk(kSection).contains(tenLabels.name), !c.kept.isEmpty());
        SettingsStore reread(root());
        EXPECT_EQ(PositionListText(ReadUsedPositions(reread, tenLabels), 10), c.kept);
    }
    // Without a stock to keep, the section is gone from the file.
    EXPECT_FALSE(fileBytes().contains("[UsedPositions]")) << fileBytes().toStdString();
}

// A window keeps its store open for the whole session: what a print from the command line kept meanwhile is what
// the window's next picker or merge starts from.
TEST_F(UsedPositionsTest, whatAnotherProgramKeptMeanwhileIsRead)
{
    SettingsStore window(root());
    KeepUsedAfterPrint(window, tenLabels, {}, {Range(4, 10), 1});
    ASSERT_EQ(PositionListText(ReadUsedPositions(window, tenLabels), 10), QStringLiteral("1-3"));

    // The other program's file, as it writes it: made under a root of its own, then put in place of the window's.
    QTemporaryDir elsewhere;
    {
        SettingsStore other(elsewhere.path());
        KeepUsedAfterPrint(other, tenLabels, {}, {At({1, 2, 3, 7, 9, 10}), 1});
    }
    QFile written(SettingsStore::StoreFilePath(elsewhere.path(), QStringLiteral("Velmora for Win")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    ASSERT_TRUE(bytes.contains("=\"4-6,8\"")) << bytes.toStdString();
    QFile replaced(storeFile());
    ASSERT_TRUE(replaced.open(QIODevice::WriteOnly | QIODevice::Truncate));
    replaced.write(bytes);
    replaced.close();

    EXPECT_EQ(PositionListText(ReadUsedPositions(window, tenLabels), 10), QStringLiteral("4-6,8"));
}

TEST_F(UsedPositionsTest, everyStockKeepsItsOwnAndTheFirstStartStoreHasNone)
{
    SettingsStore store(root());
    AppSettings settings;
    LabelDocument document;
    WriteSettings(store, settings, document, SettingsWrite::FirstStart);
    EXPECT_FALSE(fileBytes().contains("UsedPositions"));

    KeepUsedAfterPrint(store, tenLabels, {}, {Range(4, 10), 1});
    KeepUsedAfterPrint(store, sixLabels, {}, {Range(3, 6), 1});
    EXPECT_EQ(ReadUsedPositions(store, tenLabels), Range(1, 3));
    EXPECT_EQ(ReadUsedPositions(store, sixLabels), Range(1, 2));
    KeepUsedAfterPrint(store, sixLabels, Range(1, 2), {Range(1, 2), 1});
    EXPECT_EQ(ReadUsedPositions(store, sixLabels), LabelPositions());
    EXPECT_EQ(ReadUsedPositions(store, tenLabels), Range(1, 3));
}

// A list edited by hand, or one the stock no longer has room for, reads as a sheet with nothing used.
TEST_F(UsedPositionsTest, aListThatDoesNotFitTheStockReadsAsNothingUsed)
{
    const struct {
        const char* stored;
        LabelPositions read;
    } cases[] = {{"abc", {}}, {"0-3", {}}, {"1-11", {}}, {"3-1", {}}, {"1,,2", {}}, {" 2 - 4 ", Range(2, 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            QSettings file(storeFile(), QSettings::IniFormat);
            file.setValue(kSection + u'/' + tenLabels.name, QString::fromLatin1(c.stored));
        }
        SettingsStore store(root());
        EXPECT_EQ(ReadUsedPositions(store, tenLabels), c.read);
    }
}

CsvTable Rows(int count)
{
    QByteArray bytes;
    for (int row = 1; row <= count; ++row)
        bytes += QStringLiteral("R%1\n").arg(row).toUtf8();
    return ParseCsv(bytes, CsvEncoding::Utf8, CsvRowsKept::All).table;
}

// A merge goes on after the last position used; its last sheet keeps the positions of its rows, and those used before
// when it is also the first.
TEST_F(UsedPositionsTest, aMergeGoesOnAfterTheLastUsedPositionAndKeepsItsLastSheet)
{
    const struct {
        LabelPositions used;
        int firstLabel;
        LabelPositions before;
    } starts[] = {
        {{}, 1, {}},       {Range(1, 3), 4, Range(1, 3)}, {At({5, 6}), 7, At({5, 6})}, {Range(1, 9), 10, Range(1, 9)},
        {At({10}), 1, {}}, // no room after it: a new sheet
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(PositionListText(s.used, 10).toStdString());
        const MergeStart start = MergeStartAfter(s.used, 10);
        EXPECT_EQ(start.firstLabel, s.firstLabel);
        EXPECT_EQ(start.usedBefore, s.before);
    }

    const struct {
        int rows;
        QString kept;
    } merges[] = {{12, QStringLiteral("1-5")}, {5, QStringLiteral("1-8")}, {7, {}}, {17, {}}};
    SettingsStore store(root());
    for (const auto& m : merges) {
        SCOPED_TRACE(m.rows);
        const CsvMergePlan plan = PlanCsvMerge(tenLabels, Rows(m.rows), 4, CommaReplacement::Refuse);
        KeepUsedAfterMerge(store, tenLabels, Range(1, 3), plan);
        EXPECT_EQ(PositionListText(ReadUsedPositions(store, tenLabels), 10), m.kept);
    }
}

} // namespace
} // namespace kestro
