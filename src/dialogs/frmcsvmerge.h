// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "print/csvmerge.h"
#include "settings/usedpositions.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace kestro {

class UsedSheetNotice;

// The sheets a comma-separated file makes of the document's sheet, page by page, before anything prints: the
// encoding, the position of the first sheet the first row goes to, what becomes of commas, the count of sheets and
// labels, and what is left out, cut, replaced or refused; the sheets show their rows even while they cannot print.
// Print and PDF are offered only for a plan that is not refused and run the job with the dialog still open, which
// closes once the job has run and stays when the user stopped it. The first sheet starts where `start` says,
// with the positions used before said so. The document is not changed.
class frmCsvMerge : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Print, ExportPdf };
    // Where the rows come from: a comma-separated file, whose encoding the user may choose, or the disk images of a
    // folder, a row each, read once.
    enum class Source { CsvFile, ImageFolder };
    // Runs the chosen job over this dialog: false when the user stopped it before or while it ran.
    using Job = std::function<bool(QWidget* dialog, Choice choice, const std::shared_ptr<const CsvMergePlan>& plan)>;

    // `stock` is the template's, as the caller looked it up.
    frmCsvMerge(QWidget* owner, QString path, const LabelDocument& templateSheet, std::optional<Stock> stock,
                CsvReadResult read, Job job, const MergeStart& start = {}, Source source = Source::CsvFile);

    const CsvMergePlan& plan() const { return m_plan; }
    // The positions used before that still hold: none once the user took a new sheet.
    LabelPositions usedBefore() const;
    // The sheet shown, from 0.
    int shownSheet() const { return m_sheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readWithChosenEncoding();
    void showPlan();
    void showSheet(int sheet);
    void finish(Choice choice);

    QString m_path;
    Source m_source;
    const LabelDocument& m_template;
    std::optional<Stock> m_stock;
    CsvReadResult m_read;
    CsvMergePlan m_plan;
    int m_sheet = 0;
    Job m_job;

    QComboBox* cmbEncoding;
    QSpinBox* spnFirstLabel;
    UsedSheetNotice* m_usedBefore;
    QComboBox* cmbCommas;
    QLabel* lblSummary;
    QLabel* picSheet;
    QPushButton* cmdPrevious;
    QSpinBox* spnSheet;
    QLabel* lblSheet;
    QPushButton* cmdNext;
    QListWidget* lstMessages;
    QPushButton* cmdPrint;
    QPushButton* cmdPdf;
    QPushButton* cmdCancel;
};

// The picture of one sheet of `stock` as the preview draws it, at the given zoom; a null image for a stock without an
// entry.
QImage MergeSheetPicture(const LabelDocument& sheet, const std::optional<Stock>& stock, double zoomFactor);

// The dialog over a file already read whole with its encoding detected, or a folder's images read, running the job
// the user chooses.
void RunCsvMergeDialog(QWidget* owner, const QString& path, const LabelDocument& templateSheet,
                       std::optional<Stock> stock, CsvReadResult read, const frmCsvMerge::Job& job,
                       const MergeStart& start = {}, frmCsvMerge::Source source = frmCsvMerge::Source::CsvFile);

} // namespace kestro
