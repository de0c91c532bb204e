// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/diskread.h"
#include "document/labeldocument.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kestro {

// How what was read off a disk is laid out over the ten items of one label.
enum class DiskLabelLayout {
    LabelDateNames, // item 1 the volume label, item 2 the date and the sizes, items 3-10 the names
    LabelNames,     // item 1 the volume label, items 2-10 the names
    NamesOnly,      // items 1-10 the names
    LabelDateSize,  // item 1 the volume label, item 2 the date, item 3 the sizes; the other items stay
    // item 1 the volume label, item 2 the date and the sizes, item 3 what the image is (format, media, disk name,
    // write protection, CRC32), item 4 its unreadable sectors where it has any, the next items the names
    LabelDateImage,
};
inline constexpr int kDiskLabelLayoutCount = 5;

// What the image's container knows, in the order a label shows it: format, media, disk name, write protection.
QStringList DiskImageFacts(const DiskContents& contents);

// "読めないセクタ N 個: FILE1, FILE2" (the files, where any hold them, joined by `separator`); empty for none.
QString BadSectorsText(const DiskContents& contents, const QString& separator);

// How the dialog lists the layout.
QString DiskLabelLayoutName(DiskLabelLayout layout);

struct DiskLabelChoice {
    DiskLabelLayout layout = DiskLabelLayout::LabelDateNames;
    int namesPerLine = 3; // 1 to kMaxNamesPerLine
};
inline constexpr int kMaxNamesPerLine = 4;

struct DiskLabelPlan {
    std::array<QString, kItemsPerLabel> texts;
    std::array<bool, kItemsPerLabel> written{}; // the items the layout sets; the others are left as they are
    QStringList refusals;                       // any one of them stops it
    QStringList cuts;                           // what is left out or cut to fit

    bool refused() const { return !refusals.isEmpty(); }
};

// Lays the contents out by the choice. The names are those of the top folder in the disk's order, a folder's
// followed by "\", then, where items are left, those of the first folders as "FOLDER\NAME"; so many to an item,
// two blanks apart. Sizes are "used / total KB" (or MB above 10 MB), the date that of the newest file. What the items
// cannot take is left out, and a text over 60 characters is cut, each said in cuts; a character that a label file
// cannot carry, or a name the CP932 codec could not read, refuses the plan.
DiskLabelPlan PlanDiskLabel(const DiskContents& contents, const DiskLabelChoice& choice);

// Writes the items the plan sets into the label; false, with nothing changed, when the plan is refused or the label
// already holds every one of them. Marking the document modified is the caller's.
bool ApplyDiskLabel(const DiskLabelPlan& plan, LabelTexts& label);

} // namespace kestro
