// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a label file of any version over a document that differs from the default everywhere,
// and checks the reader's promises: a failed read changes nothing, every text is exactly 60 characters, and a file
// the writer makes from what was read reads back to the same document and is written again byte for byte.
#include "base/numbertext.h"
#include "check.h"
#include "document/labelfile.h"
#include "plain.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kestro;

namespace {

LabelDocument StartingDocument()
{
    LabelDocument document;
    for (int label = 0; label < kLabelPositions; ++label) {
        for (int item = 0; item < kItemsPerLabel; ++item) {
            document.Texts[label].setItem(item, QStringLiteral("before %1 %2").arg(label).arg(item));
            document.ItemSettings[label].FontName[item] = QStringLiteral("before");
            document.ItemSettings[label].FontSize[item] = float(label + item) / 4;
            document.ItemSettings[label].FontColor[item] = label * 1000 + item;
        }
    }
    document.Options = {1, 5, 1, 4, -7, 9};
    document.LabelStyleName = QStringLiteral("before");
    return document;
}

// The parts a label file carries, floats as the file writes them: to 7 significant digits, so that a float with more
// digits from a foreign file is the same as its written form.
bool SameFileContent(const LabelDocument& a, const LabelDocument& b)
{
    const auto same = [](const auto& x, const auto& y) {
        for (int item = 0; item < kItemsPerLabel; ++item)
            if (Plain(x[item]) != Plain(y[item]))
                return false;
        return true;
    };
    for (int label = 0; label < kLabelPositions; ++label) {
        const LabelItemSettings& x = a.ItemSettings[label];
        const LabelItemSettings& y = b.ItemSettings[label];
        if (a.Texts[label].ItemText != b.Texts[label].ItemText || x.ItemEnabled != y.ItemEnabled ||
            x.FontName != y.FontName || !same(x.FontSize, y.FontSize) || x.FontStyle != y.FontStyle ||
            x.FontColor != y.FontColor || !same(x.UpperLineStartPoi, y.UpperLineStartPoi) ||
            !same(x.LeftLineStartPoi, y.LeftLineStartPoi))
            return false;
    }
    return a.Options == b.Options && a.LabelStyleName == b.LabelStyleName;
}

// A failed read leaves every bit as it was.
bool Unchanged(const LabelDocument& a, const LabelDocument& b)
{
    for (int label = 0; label < kLabelPositions; ++label)
        if (a.Texts[label].ItemText != b.Texts[label].ItemText || !(a.ItemSettings[label] == b.ItemSettings[label]))
            return false;
    return a.Options == b.Options && a.LabelStyleName == b.LabelStyleName;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    KESTRO_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir dir;
    static const LabelDocument before = StartingDocument();
    const QString input = dir.filePath(QStringLiteral("input.dat"));
    {
        QFile file(input);
        KESTRO_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        KESTRO_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    LabelDocument document = before;
    const LabelFileReadResult read = ReadLabelFile(input, document);
    if (read.outcome != LabelFileRead::Success) {
        KESTRO_CHECK(Unchanged(document, before));
        KESTRO_CHECK(!read.message.isEmpty());
        return 0;
    }
    for (const LabelTexts& label : document.Texts)
        for (const QString& text : label.ItemText)
            KESTRO_CHECK(text.size() == kItemTextLength);

    const QString written = dir.filePath(QStringLiteral("written.dat"));
    if (!WriteLabelFile(written, document).saved)
        return 0;
    LabelDocument again;
    const LabelFileReadResult reread = ReadLabelFile(written, again);
    KESTRO_CHECK(reread.outcome == LabelFileRead::Success && reread.message.isEmpty());
    // Blanks around a text are not written, so the texts compare as the file holds them.
    LabelDocument trimmed = document;
    for (LabelTexts& label : trimmed.Texts)
        for (int item = 0; item < kItemsPerLabel; ++item)
            label.setItem(item, TrimBlanks(label.ItemText[item]));
    KESTRO_CHECK(SameFileContent(again, trimmed));
    const QByteArray first = Contents(written);
    KESTRO_CHECK(WriteLabelFile(written, again).saved);
    KESTRO_CHECK(Contents(written) == first);
    return 0;
}
