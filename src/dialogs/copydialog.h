// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kestro {

class MessageBoxService;

// Where an item is copied to; the option buttons' order.
enum class CopyTarget { AllItems, OneItem, AllLabels, OneLabel };

struct CopyRequest {
    CopyTarget target = CopyTarget::AllItems;
    int item = 0;  // 0-based, for OneItem
    int label = 0; // 0-based, for OneLabel
};

struct ItemPosition {
    int label;
    int item;
    friend bool operator==(const ItemPosition&, const ItemPosition&) = default;
};

// The positions that a copy of item `source` of label `current` writes; AllLabels reaches labels below
// `labelCount` only.
std::vector<ItemPosition> CopyDestinations(const CopyRequest& request, int source, int current, int labelCount);

// The question asked before a copy of item `source` (0-based).
QString CopyQuestion(const CopyRequest& request, int source);

// The layout both copy dialogs share: four options, the item and label lists, "ｷｬﾝｾﾙ" and "実行". Each opening
// starts on the first option with both lists at "1". "実行" asks first; a cancelled question keeps the dialog open.
class CopyDialog : public QDialog {
    Q_OBJECT
public:
    // `stem` names the controls: "Item" gives optItemCopy0..3, cmdItemCopyItem, lblItemCopyItem and so on.
    CopyDialog(QWidget* owner, const QString& stem, int sourceItem, int labelCount, MessageBoxService& messages);

    void FillCopyLists();
    void EnableCopyLists();
    CopyRequest request() const;

protected:
    // Runs the question and, on OK, `copy` and closes.
    void run();
    virtual void copy(const CopyRequest& request) = 0;
    int sourceItem() const { return m_sourceItem; }

private:
    int m_sourceItem;
    int m_labelCount;
    MessageBoxService& m_messages;
    std::array<QRadioButton*, 4> m_options{};
    QComboBox* m_itemList;
    QLabel* m_itemLabel;
    QComboBox* m_labelList;
    QLabel* m_labelLabel;
    QPushButton* m_cancel;
    QPushButton* m_decision;
};

} // namespace kestro
