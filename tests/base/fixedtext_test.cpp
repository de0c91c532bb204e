// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fixedtext.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <type_traits>

namespace kestro {
namespace {

// Checks that text is padded or cut to a fixed width and that a line is split at its commas.
// AllFields calls next until it returns false and copies each view into a string, so the tests can
// compare whole lists.
QStringList AllFields(QStringView line)
{
    FieldReader reader(line);
    QStringList fields;
    QStringView field;
    while (reader.next(field))
        fields.append(field.toString());
    return fields;
}

TEST(FixedText, padsOrCutsToTheWidth)
{
    EXPECT_EQ(FixedWidth(u"", 60), QString(60, u' '));
    EXPECT_EQ(FixedWidth(u"abc", 60), QStringLiteral("abc") + QString(57, u' '));
    // Width counts UTF-16 units, not columns: two blanks and ａ make three, so two blanks follow.
    EXPECT_EQ(FixedWidth(u"  ａ", 5), u"  ａ  ");
    // The y marks the sixtieth place: it must survive the cut that drops the z.
    const QString sixty = QString(59, u'x') + u'y';
    EXPECT_EQ(FixedWidth(sixty, 60), sixty);
    EXPECT_EQ(FixedWidth(sixty + u'z', 60), sixty);
    EXPECT_EQ(FixedWidth(QString(200, u'ラ'), 60), QString(60, u'ラ'));
}

TEST(FixedText, fieldReaderSplitsAtEveryComma)
{
    EXPECT_EQ(AllFields(u"a,b"), (QStringList{"a", "b"}));
    // A line has one field more than it has commas, so an empty line still gives one empty field.
    EXPECT_EQ(AllFields(u""), (QStringList{""}));
    EXPECT_EQ(AllFields(u"a,"), (QStringList{"a", ""}));
    EXPECT_EQ(AllFields(u",,"), (QStringList{"", "", ""}));
    EXPECT_EQ(AllFields(u" x , y "), (QStringList{" x ", " y "}));
}

TEST(FixedText, fieldReaderSplitsFieldsOfEveryLength)
{
    QStringList expected;
    for (int length = 0; length <= 20; ++length)
        expected.append(QString(length, QChar(u'a' + length)));
    // The empty last field makes the joined line end in a comma.
    expected.append(QString());
    EXPECT_EQ(AllFields(expected.join(u',')), expected);
}

TEST(FixedText, fieldReaderEndsAfterTheLastFieldAndRefusesATemporaryLine)
{
    const QString line = QStringLiteral("first,second");
    FieldReader reader(line);
    QStringView field;
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(field, u"first");
    ASSERT_TRUE(reader.next(field));
    EXPECT_EQ(field, u"second");
    EXPECT_FALSE(reader.next(field));
    EXPECT_FALSE(reader.next(field));
    // The reader keeps a view, which a temporary would leave dangling.
    static_assert(!std::is_constructible_v<FieldReader, QString>);
    static_assert(std::is_constructible_v<FieldReader, const QString&>);
}

} // namespace
} // namespace kestro
