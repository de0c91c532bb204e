// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"
#include "base/units.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>

namespace kestro {

inline constexpr int kLabelPositions = 30;
inline constexpr int kItemsPerLabel = 10;
inline constexpr int kItemTextLength = 60;
inline constexpr int kMaxLabelCount = 16;

// Marks a caption as changed; appears once, directly behind the caption.
inline QString ModifiedMarkText()
{
    return QCoreApplication::translate("kestro::LabelDocument", "(更新)");
}

// One label position's item texts; every text is exactly 60 characters, blank-padded.
struct LabelTexts {
    std::array<QString, kItemsPerLabel> ItemText;

    // Stores a text padded or cut to 60 characters.
    void setItem(int item, QStringView text);
};

// One label position's item settings, each an array over items 0..9.
struct LabelItemSettings {
    std::array<std::int16_t, kItemsPerLabel> ItemEnabled{}; // 1 on, 0 off
    std::array<QString, kItemsPerLabel> FontName;
    std::array<float, kItemsPerLabel> FontSize{};         // points
    std::array<std::int16_t, kItemsPerLabel> FontStyle{}; // 0 Regular, 1 Italic, 2 Bold, 3 Bold Italic
    std::array<OleColor, kItemsPerLabel> FontColor{};
    std::array<float, kItemsPerLabel> UpperLineStartPoi{}; // mm below the label's text origin
    std::array<float, kItemsPerLabel> LeftLineStartPoi{};  // mm right of the label's text origin

    bool operator==(const LabelItemSettings&) const = default;
};

// Document-wide line options and the print position correction. Note the inverted switches: 0 prints the lines.
struct SheetOptions {
    std::int16_t CuttingLine = 0;
    std::int16_t CuttingLineType = 0; // CuttingLineKind 0..6
    std::int16_t RuledLine = 0;
    std::int16_t RuledLineLen = 0; // RuledLineKind 0..5
    std::int16_t PosCorrectX = 0;  // whole mm, positive to the right
    std::int16_t PosCorrectY = 0;  // whole mm, positive downwards

    bool operator==(const SheetOptions&) const = default;
};

// The one sheet of labels the program edits; 30 positions whatever the stock shows.
struct LabelDocument {
    std::array<LabelTexts, kLabelPositions> Texts;
    bool Modified = false;
    QString FilePath;
    QString FileName;
    std::int16_t LabelCount = 0;
    QString LabelStyleName;
    std::array<LabelItemSettings, kLabelPositions> ItemSettings;
    SheetOptions Options;

    LabelDocument();
};

// The dialogs' working copies of all 30 positions, applied to the document only on "更新" or "確定".
struct WorkingCopies {
    std::array<LabelTexts, kLabelPositions> WorkingTexts;
    std::array<LabelItemSettings, kLabelPositions> WorkingSettings;

    WorkingCopies();
};

// The window whose caption carries the document's state.
class CaptionSink {
public:
    virtual ~CaptionSink() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};

// Blanks texts and item settings of the document and of the working copies; stock, count, options, flag and path
// stay as they were.
void ClearDocument(LabelDocument& document, WorkingCopies& working);

// Records a change: sets Modified and appends "(更新)" to the caption unless it already carries it.
void MarkDocumentModified(LabelDocument& document, CaptionSink& window);

// "無題 - Velmora for Win", and the file name upper-cased, " - " and the title for a named document.
QString UntitledCaption();
QString NamedCaption(const QString& fileName);

} // namespace kestro
