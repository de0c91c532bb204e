// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"

#include <QDialog>
#include <QLabel>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kestro {

// A label that reports a click of the left button while it is enabled, and Space or Enter while it has the focus.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The item settings dialog: the label stock, per item of every label whether it is printed, its font, colour and
// start position, and the sheet's cutting and ruled lines. Works on WorkingSettings until "更新" or "確定".
class frmItemSetting : public QDialog {
    Q_OBJECT
public:
    frmItemSetting(QWidget* owner, EditDialogServices services);

    // Stores the shown rows into WorkingSettings and marks the document modified where they differ from it; a row
    // always holds a value it can store.
    void CommitItemSettingPage();
    void ShowItemSettingPage();
    void ApplyItemSetting();
    // Opens the font chooser for row i and shows the chosen font in the row.
    void ChooseItemFont(int row);
    int currentLabel() const { return m_currentLabel; }
    int WorkingLabelCount() const { return m_workingLabelCount; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillStyleList();
    void BuildItemSettingTabs();
    void FillItemSettingDialog();
    void styleSelected();
    void readRow(int row, LabelItemSettings& into) const;
    void showRow(int row);
    void setRowEnabled(int row, bool enabled);
    void setRowColour(int row, OleColor colour);
    void chooseColour(int row);
    void copyItem(int row);

    EditDialogServices m_services;
    int m_currentLabel = 0;
    int m_workingLabelCount = 0;
    QString m_shownStyleName;
    bool m_listHandling = true;
    std::array<OleColor, kItemsPerLabel> m_rowColours{};

    QComboBox* cmbStyle;
    LabelTabs* tabItemSetting;
    QScrollArea* picItem;
    std::array<QCheckBox*, kItemsPerLabel> chkItem{};
    std::array<ClickLabel*, kItemsPerLabel> lblFontName{};
    std::array<ClickLabel*, kItemsPerLabel> lblFontSize{};
    std::array<ClickLabel*, kItemsPerLabel> lblFontStyle{};
    std::array<ClickLabel*, kItemsPerLabel> picFontColor{};
    std::array<QLineEdit*, kItemsPerLabel> txtUpperLineStartPoi{};
    std::array<QLineEdit*, kItemsPerLabel> txtLeftLineStartPoi{};
    std::array<QPushButton*, kItemsPerLabel> cmdCommonItem{};
    QButtonGroup* optCuttingLine;
    QComboBox* cmbCuttingLine;
    QButtonGroup* optRuledLine;
    QComboBox* cmbRuledLine;
    QCheckBox* chkSettingDefault;
    QPushButton* cmdHelp;
    QPushButton* cmdCorrect;
    QPushButton* cmdDecision;
    QPushButton* cmdCancel;
    QPushButton* cmdUpdate;
};

// Shows the dialog modally at its remembered position on the first label; returns when it is closed.
void OpenItemSettingDialog(QWidget* owner, const EditDialogServices& services);

} // namespace kestro
