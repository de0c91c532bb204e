// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/disklabel.h"

#include "document/csvimport.h"

#include <QCoreApplication>

namespace kestro {

namespace {

// The item number in %1 counts from 1, as a user sees it; the plan's arrays count from 0, so
// callers pass item + 1.
QString UnstorableText()
{
    return QCoreApplication::translate("kestro::DiskLabel",
                                       "項目 %1 に、ラベルファイルに保存できない文字「%2」があります.");
}
QString UndecodableText()
{
    return QCoreApplication::translate("kestro::DiskLabel", "項目 %1 に、CP932 として読めない文字があります.");
}
QString TextCutText()
{
    return QCoreApplication::translate("kestro::DiskLabel", "項目 %1 は %2 文字を超えるため、後を切り捨てます.");
}
QString NamesLeftOutText()
{
    return QCoreApplication::translate("kestro::DiskLabel",
                                       "名前 %1 個のうち、後の %2 個 (%3 から) は項目に入りきらないため載せません.");
}
const QString kSizesKb = QStringLiteral("%1 / %2 KB");
const QString kSizesMb = QStringLiteral("%1 / %2 MB");
const QString kNameGap = QStringLiteral("  ");

// In whole KB (1024 bytes) up to 10 MB, in MB to one decimal above, as a label has room for; half rounds up and
// anything used shows as more than nothing. A comma cannot stand in an item, so there is no thousands separator.
QString InUnits(qint64 bytes, qint64 unit, int decimals)
{
    // One decimal is kept by counting in tenths of the unit: 1500000 bytes in MB is (15000000 +
    // 524288) / 1048576 = 14, shown as "1.4". In whole KB a single used byte would round to 0, and
    // the lower bound lifts it to 1.
    const qint64 steps = decimals == 0 ? 1 : 10;
    const qint64 scaled = std::max<qint64>(bytes > 0 ? 1 : 0, (bytes * steps + unit / 2) / unit);
    return decimals == 0 ? QString::number(scaled) : QStringLiteral("%1.%2").arg(scaled / steps).arg(scaled % steps);
}

QString DateText(const DiskContents& contents)
{
    return contents.newest.isValid() ? contents.newest.date().toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString SizeText(const DiskContents& contents)
{
    constexpr qint64 kKb = 1024;
    constexpr qint64 kMb = 1024 * 1024;
    // An unknown or zero total gives no text, and the callers then leave out the gap beside the
    // date as well.
    if (contents.totalBytes <= 0)
        return {};
    // The total alone picks the unit, so used and total stay comparable. A total of 1457664 bytes
    // is 1423.5 KB and shows as "1424"; one of exactly 10 MB is already shown as "10.0 MB".
    if (contents.totalBytes < 10 * kMb)
        return kSizesKb.arg(InUnits(contents.usedBytes, kKb, 0), InUnits(contents.totalBytes, kKb, 0));
    return kSizesMb.arg(InUnits(contents.usedBytes, kMb, 1), InUnits(contents.totalBytes, kMb, 1));
}

QString Shown(const DiskEntry& entry)
{
    return entry.folder ? entry.name + u'\\' : entry.name;
}

QStringList Names(const DiskContents& contents)
{
    // The top folder comes first in full, then the contents of the folders that were read, so when
    // room runs out the inner names are dropped before the top ones.
    QStringList names;
    for (const DiskEntry& entry : contents.top)
        names << Shown(entry);
    for (const DiskFolder& folder : contents.folders)
        for (const DiskEntry& entry : folder.entries)
            names << folder.name + u'\\' + Shown(entry);
    return names;
}

QString ImageText(const DiskContents& contents)
{
    QStringList facts = DiskImageFacts(contents);
    if (!contents.crc32.isEmpty())
        facts << QStringLiteral("CRC32 ") + contents.crc32;
    return facts.join(kNameGap);
}

// The first item the names go to, and whether the layout has names at all.
int FirstNameItem(DiskLabelLayout layout, const DiskContents& contents)
{
    // The result is a 0-based index and has to agree with the items PlanDiskLabel sets itself, or
    // names would overwrite them or leave a stale item between. kItemsPerLabel means the layout
    // has no names.
    switch (layout) {
    case DiskLabelLayout::LabelDateImage:
        // The unreadable sectors take index 3 when there are some; otherwise the names move up
        // into it.
        return contents.badSectors > 0 ? 4 : 3;
    case DiskLabelLayout::LabelDateNames:
        return 2;
    case DiskLabelLayout::LabelNames:
        return 1;
    case DiskLabelLayout::NamesOnly:
        return 0;
    case DiskLabelLayout::LabelDateSize:
        break;
    }
    return kItemsPerLabel;
}

} // namespace

QString DiskLabelLayoutName(DiskLabelLayout layout)
{
    switch (layout) {
    case DiskLabelLayout::LabelDateNames:
        return QCoreApplication::translate("kestro::DiskLabel", "ボリュームラベル / 日付と容量 / 名前");
    case DiskLabelLayout::LabelNames:
        return QCoreApplication::translate("kestro::DiskLabel", "ボリュームラベル / 名前");
    case DiskLabelLayout::NamesOnly:
        return QCoreApplication::translate("kestro::DiskLabel", "名前だけ");
    case DiskLabelLayout::LabelDateSize:
        return QCoreApplication::translate("kestro::DiskLabel",
                                           "ボリュームラベル / 日付 / 容量 (項目 4 から後はそのまま)");
    case DiskLabelLayout::LabelDateImage:
        return QCoreApplication::translate("kestro::DiskLabel",
                                           "ボリュームラベル / 日付と容量 / イメージと CRC32 / 読めないセクタ / 名前");
    }
    // A value outside the enum gets an empty name.
    return {};
}

QStringList DiskImageFacts(const DiskContents& contents)
{
    QStringList facts;
    for (const QString& fact : {contents.format, contents.media, contents.diskName})
        if (!fact.isEmpty())
            facts << fact;
    // Protection the container does not record counts as not protected here, so nothing is claimed
    // about it.
    if (contents.writeProtected.value_or(false))
        facts << QCoreApplication::translate("kestro::DiskLabel", "書込禁止");
    return facts;
}

QString BadSectorsText(const DiskContents& contents, const QString& separator)
{
    if (contents.badSectors <= 0)
        return {};
    const QString count =
        QCoreApplication::translate("kestro::DiskLabel", "読めないセクタ %1 個").arg(contents.badSectors);
    // Unreadable sectors may lie where no file was found to hold them; then the count stands
    // alone.
    return contents.badFiles.isEmpty() ? count : count + QStringLiteral(": ") + contents.badFiles.join(separator);
}

DiskLabelPlan PlanDiskLabel(const DiskContents& contents, const DiskLabelChoice& choice)
{
    DiskLabelPlan plan;
    // What was already left out while reading the disk is reported together with what the layout
    // drops.
    plan.cuts = contents.notes;
    std::array<QString, kItemsPerLabel> wanted;
    // An item is marked as written even when its text is empty, so a disk without a volume label
    // clears that item on the label instead of keeping the old text.
    const auto set = [&](int item, const QString& text) {
        wanted[item] = text;
        plan.written[item] = true;
    };
    switch (choice.layout) {
    case DiskLabelLayout::LabelDateNames: {
        set(0, contents.volumeLabel);
        const QString date = DateText(contents);
        // With the date or the sizes missing, the other stands alone without the gap.
        const QString sizes = SizeText(contents);
        set(1, date.isEmpty() || sizes.isEmpty() ? date + sizes : date + kNameGap + sizes);
        break;
    }
    case DiskLabelLayout::LabelNames:
        set(0, contents.volumeLabel);
        break;
    case DiskLabelLayout::NamesOnly:
        break;
    case DiskLabelLayout::LabelDateSize:
        set(0, contents.volumeLabel);
        set(1, DateText(contents));
        set(2, SizeText(contents));
        break;
    case DiskLabelLayout::LabelDateImage: {
        set(0, contents.volumeLabel);
        const QString date = DateText(contents);
        const QString sizes = SizeText(contents);
        set(1, date.isEmpty() || sizes.isEmpty() ? date + sizes : date + kNameGap + sizes);
        set(2, ImageText(contents));
        if (contents.badSectors > 0)
            set(3, BadSectorsText(contents, kNameGap));
        break;
    }
    }

    const int first = FirstNameItem(choice.layout, contents);
    if (first < kItemsPerLabel) {
        // A stored choice outside the range is brought to the nearest limit: 0 becomes 1 and 9
        // becomes 4. Zero would place no name at all.
        const int perLine = std::clamp(choice.namesPerLine, 1, kMaxNamesPerLine);
        const QStringList names = Names(contents);
        qsizetype next = 0;
        // The loop runs to the last item even after the names are used up, which blanks the rest.
        // Seven names, three to an item, from index 2 fill three items with 3, 3 and 1 names, and
        // the last five become empty.
        for (int item = first; item < kItemsPerLabel; ++item) {
            const QStringList line = names.mid(next, perLine);
            next += line.size();
            set(item, line.join(kNameGap));
        }
        // Here next is the index of the first name without a place. Thirty names at three to an
        // item over eight items place 24, so the message says 6 of 30 are left out and gives
        // names[24].
        if (next < names.size())
            plan.cuts << NamesLeftOutText().arg(names.size()).arg(names.size() - next).arg(names[next]);
    }

    for (int item = 0; item < kItemsPerLabel; ++item) {
        if (!plan.written[item])
            continue;
        const QString& text = wanted[item];
        // The check runs on the same kept text that goes into the plan, so a character beyond the
        // kept part cannot refuse it.
        const QStringView kept = KeptItemText(text);
        if (const auto refusal = RefuseItemText(kept))
            plan.refusals << (refusal->kind == ItemTextRefusal::Undecodable
                                  ? UndecodableText().arg(item + 1)
                                  : UnstorableText().arg(item + 1).arg(refusal->character));
        // Measured on the uncut text; a text of exactly kItemTextLength loses nothing and is not
        // reported.
        if (text.size() > kItemTextLength)
            plan.cuts << TextCutText().arg(item + 1).arg(kItemTextLength);
        plan.texts[item] = kept.toString();
    }
    return plan;
}

bool ApplyDiskLabel(const DiskLabelPlan& plan, LabelTexts& label)
{
    if (plan.refused())
        return false;
    bool changed = false;
    for (int item = 0; item < kItemsPerLabel; ++item) {
        if (!plan.written[item])
            continue;
        // The old text is copied first and compared with what the label holds after setItem, so
        // the result reflects the label itself and not the plan's wording.
        const QString before = label.ItemText[item];
        label.setItem(item, plan.texts[item]);
        changed = changed || label.ItemText[item] != before;
    }
    return changed;
}

} // namespace kestro
