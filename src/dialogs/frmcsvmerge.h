// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "print/csvmerge.h"
#include "settings/usedpositions.h"

#include <QDialog>
#include <QImage>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace kestro {

class UsedSheetNotice;

// The sheets a comma-separated file makes of the document's sheet, page by page, before anything prints: the
// encoding, the position of the first sheet the first row goes to, what becomes of commas, the count of sheets and
// labels, and what is left out, cut, replaced or refused. Print and PDF are offered only for a plan that is not
// refused. The first sheet starts where `start` says, with the positions used before said so. The document is not
// changed.
class frmCsvMerge : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Print, ExportPdf };

    frmCsvMerge(QWidget* owner, QString path, const LabelDocument& templateSheet, CsvReadResult read,
                const MergeStart& start = {});

    const CsvMergePlan& plan() const { return m_plan; }
    // The positions used before that still hold: none once the user took a new sheet.
    LabelPositions usedBefore() const;
    std::optional<Choice> choice() const { return m_choice; }
    // The sheet shown, from 0.
    int shownSheet() const { return m_sheet; }

private:
    void readWithChosenEncoding();
    void showPlan();
    void showSheet(int sheet);
    void finish(Choice choice);

    QString m_path;
    const LabelDocument& m_template;
    CsvReadResult m_read;
    CsvMergePlan m_plan;
    int m_sheet = 0;
    std::optional<Choice> m_choice;

    QComboBox* cmbEncoding;
    QSpinBox* spnFirstLabel;
    UsedSheetNotice* m_usedBefore;
    QComboBox* cmbCommas;
    QLabel* lblSummary;
    QLabel* picSheet;
    QPushButton* cmdPrevious;
    QLabel* lblSheet;
    QPushButton* cmdNext;
    QListWidget* lstMessages;
    QPushButton* cmdPrint;
    QPushButton* cmdPdf;
    QPushButton* cmdCancel;
};

// The picture of one sheet as the preview draws it, at the given zoom; a null image for a stock without an entry.
QImage MergeSheetPicture(const LabelDocument& sheet, double zoomFactor);

// The dialog over a file already read whole with its encoding detected: the choice with the plan and the positions
// used before that still hold, or nothing.
struct CsvMergeChoice {
    frmCsvMerge::Choice choice;
    CsvMergePlan plan;
    LabelPositions usedBefore;
};
std::optional<CsvMergeChoice> ChooseCsvMerge(QWidget* owner, const QString& path, const LabelDocument& templateSheet,
                                             CsvReadResult read, const MergeStart& start = {});

} // namespace kestro
