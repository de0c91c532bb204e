// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/labeldocument.h"

#include "base/fixedtext.h"
#include "base/product.h"

#include <QCoreApplication>

namespace kestro {

namespace {

// Gives the sheet and the dialogs' working copies their blank state, and shows in the window
// caption that the document has changed. The constructors and ClearDocument share the same
// blanking helper for texts, so that an item holds 60 blanks from the start, and setItem keeps
// that length.
const QString& BlankItemText()
{
    static const QString blank(kItemTextLength, u' ');
    return blank;
}

void BlankTexts(std::array<LabelTexts, kLabelPositions>& texts)
{
    for (LabelTexts& label : texts)
        label.ItemText.fill(BlankItemText());
}

void BlankSettings(std::array<LabelItemSettings, kLabelPositions>& settings)
{
    settings.fill(LabelItemSettings{});
}

} // namespace

void LabelTexts::setItem(int item, QStringView text)
{
    ItemText[item] = FixedWidth(text, kItemTextLength);
}

LabelDocument::LabelDocument()
{
    BlankTexts(Texts);
}

WorkingCopies::WorkingCopies()
{
    BlankTexts(WorkingTexts);
}

void ClearDocument(LabelDocument& document, WorkingCopies& working)
{
    BlankTexts(document.Texts);
    BlankTexts(working.WorkingTexts);
    BlankSettings(document.ItemSettings);
    BlankSettings(working.WorkingSettings);
}

void MarkDocumentModified(LabelDocument& document, CaptionSink& window)
{
    document.Modified = true;
    const QString caption = window.caption();
    // Looks for the mark anywhere in the caption, so repeated changes add it once; a caption set
    // anew without it gets it again at the next change.
    if (!caption.trimmed().contains(ModifiedMarkText()))
        window.setCaption(caption + ModifiedMarkText());
}

QString UntitledCaption()
{
    return QCoreApplication::translate("kestro::LabelDocument", "無題 - %1").arg(kProductTitle);
}

QString NamedCaption(const QString& fileName)
{
    return fileName.toUpper() + QStringLiteral(" - ") + kProductTitle;
}

} // namespace kestro
