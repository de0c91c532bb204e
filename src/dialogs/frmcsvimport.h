// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/csvimport.h"
#include "platform/filedialogs.h"
#include "stocks/catalogue.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QFormLayout;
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
    // `stock` is the document's, as the caller looked it up.
    frmCsvImport(QWidget* owner, QString path, const LabelDocument& document, std::optional<Stock> stock,
                 CsvReadResult read);

    const CsvImportPlan& plan() const { return m_plan; }

private:
    void readWithChosenEncoding();
    void showPlan();

    QString m_path;
    const LabelDocument& m_document;
    std::optional<Stock> m_stock;
    CsvReadResult m_read;
    CsvImportPlan m_plan;

    QComboBox* cmbEncoding;
    QSpinBox* spnFirstLabel;
    QComboBox* cmbCommas;
    QTableWidget* grdPreview;
    QListWidget* lstMessages;
    QPushButton* cmdDecision;
    QPushButton* cmdCancel;
};

// The open dialog for a comma-separated file, starting from the one chosen last.
FileDialogService::Request CsvOpenRequest(const QString& lastName);

// The choices both CSV dialogs offer: the encoding (detected first) and what becomes of a comma in a quoted field.
void FillEncodingChoices(QComboBox& choices, CsvEncoding detected);
CsvEncoding ChosenEncoding(const QComboBox& choices);
void FillCommaChoices(QComboBox& choices);
CommaReplacement ChosenCommas(const QComboBox& choices);
// The rows both CSV dialogs open with: the file's name, its encoding, where the first row goes (captioned as each
// dialog says it) and what becomes of a comma in a quoted field.
QFormLayout* CsvOptionsForm(QWidget& owner, const QString& path, QComboBox& encoding, const QString& firstLabelCaption,
                            QSpinBox& firstLabel, QComboBox& commas);
// Refusals first, in red, then what is left out, cut or replaced; a line saying there is nothing when the plan is
// clean.
void ShowPlanMessages(QListWidget& messages, const CsvImportPlan& plan);

// The dialog over a file already read with its encoding detected; the plan the user confirmed, or nothing.
std::optional<CsvImportPlan> ChooseCsvImport(QWidget* owner, const QString& path, const LabelDocument& document,
                                             std::optional<Stock> stock, CsvReadResult read);

} // namespace kestro
