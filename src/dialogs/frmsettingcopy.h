// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/copydialog.h"
#include "document/labeldocument.h"

#include <functional>

namespace kestro {

// Copies one item row's seven settings within the item settings dialog's working copy.
class frmSettingCopy : public CopyDialog {
    Q_OBJECT
public:
    // `source` holds the row as the owner's controls show it, at item `sourceItem`. `showPage` refills the owner's
    // rows after a copy onto the label they show.
    frmSettingCopy(QWidget* owner, MessageBoxService& messages, std::array<LabelItemSettings, kLabelPositions>& working,
                   const LabelItemSettings& source, int sourceItem, int currentLabel, int labelCount,
                   std::function<void()> showPage);

    void RunSettingCopy() { run(); }

protected:
    void copy(const CopyRequest& request) override;

private:
    std::array<LabelItemSettings, kLabelPositions>& m_working;
    LabelItemSettings m_source;
    int m_currentLabel;
    int m_labelCount;
    std::function<void()> m_showPage;
};

// Copies the seven fields of item `fromItem` into item `toItem`.
void CopyItemSettings(const LabelItemSettings& from, int fromItem, LabelItemSettings& to, int toItem);

} // namespace kestro
