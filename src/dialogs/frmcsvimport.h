#pragma once

#include "document/csvimport.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kestro {

// What a comma-separated file will put into the sheet, before anything changes: the encoding (as detected, or as
// chosen), the label position the first row goes to, the rows as they will land and what will be left out, cut or
// refused. OK takes the plan and is only offered for one that is not refused.
class frmCsvImport : public QDialog {
    Q_OBJECT
public:
    frmCsvImport(QWidget* owner, QString path, const LabelDocument& document, CsvReadResult read);

    const CsvImportPlan& plan() const { return m_plan; }

private:
    void readWithChosenEncoding();
    void showPlan();

    QString m_path;
    const LabelDocument& m_document;
    CsvReadResult m_read;
    CsvImportPlan m_plan;

    QComboBox* cmbEncoding;
    QSpinBox* spnFirstLabel;
    QTableWidget* grdPreview;
    QListWidget* lstMessages;
    QPushButton* cmdDecision;
    QPushButton* cmdCancel;
};

// The dialog over a file already read with its encoding detected; the plan the user confirmed, or nothing.
std::optional<CsvImportPlan> ChooseCsvImport(QWidget* owner, const QString& path, const LabelDocument& document,
                                             CsvReadResult read);

} // namespace kestro
