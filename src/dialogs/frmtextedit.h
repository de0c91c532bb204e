// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"

#include <QDialog>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kestro {

// The item text entry dialog: one tab per label and ten text boxes, working on WorkingTexts until "更新" or
// "確定" copies them into the document.
class frmTextEdit : public QDialog {
    Q_OBJECT
public:
    frmTextEdit(QWidget* owner, EditDialogServices services);

    // Stores the shown page into WorkingTexts. Refused when a box holds a comma or a character that a label file
    // cannot carry; the first such box gets the focus after the message.
    PageCommit CommitTextEditPage();
    void ShowTextEditPage();
    // "更新": false when the page was refused.
    bool ApplyTextEdit();
    int currentLabel() const { return m_currentLabel; }

protected:
    void done(int result) override;

private:
    void copyItem(int item);
    void markOverflow(int item);
    void readDisk();

    EditDialogServices m_services;
    std::optional<Stock> m_stock; // the document's, which stays while the dialog is open
    int m_currentLabel = 0;
    LabelTabs* tabTextEdit;
    QScrollArea* picItem;
    std::array<QLabel*, kItemsPerLabel> lblItemEditTytle{};
    std::array<QLineEdit*, kItemsPerLabel> txtItemEdit{};
    std::array<QAction*, kItemsPerLabel> actOverflow{}; // the mark inside a box whose text runs past its label
    std::array<QPushButton*, kItemsPerLabel> cmdCommonItem{};
    QPushButton* cmdReadDisk;
    QPushButton* cmdHelp;
    QPushButton* cmdDecision;
    QPushButton* cmdCancel;
    QPushButton* cmdUpdate;
};

// Shows the dialog modally at its remembered position on the first label; returns when it is closed.
void OpenTextEditDialog(QWidget* owner, const EditDialogServices& services);

} // namespace kestro
