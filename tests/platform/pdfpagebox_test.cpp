// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pdfpagebox.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace kestro {
namespace {

// The bytes of a writer's file through the filter, handed over `piece` bytes at a time.
QByteArray Passed(const QByteArray& file, QSizeF page, qsizetype piece)
{
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    ExactPageBoxes boxes(target, page);
    for (qsizetype at = 0; at < file.size(); at += piece)
        EXPECT_EQ(boxes.write(file.mid(at, piece)), std::min(piece, file.size() - at));
    EXPECT_TRUE(boxes.finish());
    return out;
}

TEST(ExactPageBoxes, everyBoxBecomesTheExactPageFromItsTopInItsOwnLength)
{
    const QByteArray file = "%PDF-1.4\n3 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 516.000000 729.000000]\n>>\nendobj\n"
                            "5 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 516.000000 729.000000]\n>>\nendobj\n%%EOF\n";
    // JIS B5, 182 × 257 mm; the box keeps its top at 729 and its length, so no offset of the file moves.
    const QByteArray expected =
        "%PDF-1.4\n3 0 obj\n<<\n/Type /Page\n/MediaBox [0 0.4961 515.9055 729    ]\n>>\nendobj\n"
        "5 0 obj\n<<\n/Type /Page\n/MediaBox [0 0.4961 515.9055 729    ]\n>>\nendobj\n%%EOF\n";
    const QSizeF b5(182 * 72 / 25.4, 257 * 72 / 25.4);
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(40), file.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Passed(file, b5, piece), expected);
    }
    // A page taller than its whole points hangs below zero; one of whole points keeps its box.
    EXPECT_EQ(Passed("/MediaBox [0 0 255.000000 428.000000]", QSizeF(255.1181, 428.0315), 5),
              "/MediaBox [0 -0.0315 255.1181 428   ]");
    EXPECT_EQ(Passed("/MediaBox [0 0 612.000000 792.000000]", QSizeF(612, 792), 9),
              "/MediaBox [0 0 612 792              ]");
}

TEST(ExactPageBoxes, leavesWhatIsNoBoxOfTheWritersAsItIs)
{
    for (const QByteArray& text : {QByteArray("/MediaBox [0 0 516.000000]"), QByteArray("/MediaBox [0 0 a b]"),
                                   QByteArray("/MediaBox [0 0 516")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Passed(text, QSizeF(515.9, 728.5), 3), text);
    }
}

} // namespace
} // namespace kestro
