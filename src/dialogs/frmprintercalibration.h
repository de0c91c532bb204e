// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printercalibration.h"

#include <QDialog>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace kestro {

class SettingsStore;

// The fine calibration of one printer: offsets in 0.1 mm and scales in 0.1 %, as read off the alignment sheet
// printed on it. "確定" stores them under the printer's name; nothing is stored for a printer before that, nor when
// the values confirmed are those of no calibration and none was stored.
class frmPrinterCalibration : public QDialog {
    Q_OBJECT
public:
    frmPrinterCalibration(QWidget* owner, SettingsStore& store, QString printer);

    void ShowCalibration();
    PrinterCalibration TakeCalibration() const;

private:
    void decide();

    SettingsStore& m_store;
    QString m_printer;
    QLabel* lblPrinter;
    QLabel* lblGuide;
    QDoubleSpinBox* spnOffsetX;
    QDoubleSpinBox* spnOffsetY;
    QDoubleSpinBox* spnScaleX;
    QDoubleSpinBox* spnScaleY;
    QPushButton* cmdCancel;
    QPushButton* cmdDecision;
};

// Shows the dialog modally for the printer the next job goes to, centred over the owner and kept on the screen.
// Without a printer it says so and stores nothing.
void OpenPrinterCalibrationDialog(QWidget* owner, SettingsStore& store, const QString& printer);

} // namespace kestro
