// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmitemcopy.h"

namespace kestro {

// Writes one item's text to the destinations that CopyDestinations works out from the user's
// request; the texts go straight into the caller's working array, held by reference, so that array
// must outlive the dialog.
frmItemCopy::frmItemCopy(QWidget* owner, MessageBoxService& messages, std::array<LabelTexts, kLabelPositions>& working,
                         QString sourceText, int sourceItem, int currentLabel, int labelCount,
                         std::function<void()> showPage)
    : CopyDialog(owner, QStringLiteral("Item"), sourceItem, labelCount, messages)
    , m_working(working)
    , m_sourceText(std::move(sourceText))
    , m_currentLabel(currentLabel)
    , m_labelCount(labelCount)
    , m_showPage(std::move(showPage))
{
    setObjectName(QStringLiteral("frmItemCopy"));
}

void frmItemCopy::copy(const CopyRequest& request)
{
    for (const ItemPosition& to : CopyDestinations(request, sourceItem(), m_currentLabel, m_labelCount))
        m_working[to.label].setItem(to.item, m_sourceText);
    // Of the targets, these two refill the owner's text boxes, which would otherwise still show
    // the text from before the copy.
    if (request.target == CopyTarget::AllItems || request.target == CopyTarget::OneItem)
        m_showPage();
}

} // namespace kestro
