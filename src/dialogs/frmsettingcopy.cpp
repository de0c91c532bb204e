// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmsettingcopy.h"

namespace kestro {

// Copies one item row's settings to the destinations picked in a copy dialog, straight into the
// caller's working array. The copy method expands the request into label and item positions and
// calls CopyItemSettings for each. No index is checked here, so both items must lie within the
// arrays.
void CopyItemSettings(const LabelItemSettings& from, int fromItem, LabelItemSettings& to, int toItem)
{
    to.ItemEnabled[toItem] = from.ItemEnabled[fromItem];
    to.FontName[toItem] = from.FontName[fromItem];
    to.FontSize[toItem] = from.FontSize[fromItem];
    to.FontStyle[toItem] = from.FontStyle[fromItem];
    to.FontColor[toItem] = from.FontColor[fromItem];
    to.UpperLineStartPoi[toItem] = from.UpperLineStartPoi[fromItem];
    to.LeftLineStartPoi[toItem] = from.LeftLineStartPoi[fromItem];
}

frmSettingCopy::frmSettingCopy(QWidget* owner, MessageBoxService& messages,
                               std::array<LabelItemSettings, kLabelPositions>& working, const LabelItemSettings& source,
                               int sourceItem, int currentLabel, int labelCount, std::function<void()> showPage)
    : CopyDialog(owner, QStringLiteral("Setting"), sourceItem, labelCount, messages)
    , m_working(working)
    , m_source(source)
    , m_currentLabel(currentLabel)
    , m_labelCount(labelCount)
    , m_showPage(std::move(showPage))
{
    setObjectName(QStringLiteral("frmSettingCopy"));
}

void frmSettingCopy::copy(const CopyRequest& request)
{
    // The source is the dialog's own copy, so a destination on the same label cannot change what
    // later destinations receive.
    for (const ItemPosition& to : CopyDestinations(request, sourceItem(), m_currentLabel, m_labelCount))
        CopyItemSettings(m_source, sourceItem(), m_working[to.label], to.item);
    // Only these two targets refill the owner's rows; after the others they are left alone.
    if (request.target == CopyTarget::AllItems || request.target == CopyTarget::OneItem)
        m_showPage();
}

} // namespace kestro
