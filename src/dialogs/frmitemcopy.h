// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/copydialog.h"
#include "document/labeldocument.h"

#include <functional>

namespace kestro {

// Copies one item's text within the text entry dialog's working copy.
class frmItemCopy : public CopyDialog {
    Q_OBJECT
public:
    // `showPage` refills the owner's text boxes after a copy onto the label they show.
    frmItemCopy(QWidget* owner, MessageBoxService& messages, std::array<LabelTexts, kLabelPositions>& working,
                QString sourceText, int sourceItem, int currentLabel, int labelCount, std::function<void()> showPage);

    void RunTextCopy() { run(); }

protected:
    void copy(const CopyRequest& request) override;

private:
    std::array<LabelTexts, kLabelPositions>& m_working;
    QString m_sourceText;
    int m_currentLabel;
    int m_labelCount;
    std::function<void()> m_showPage;
};

} // namespace kestro
