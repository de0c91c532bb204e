// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/colour.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kestro {

class ChooserService;
class SettingsStore;
class SpinButton;
struct AppSettings;

// What the grid dialog works on.
struct GridSettingContext {
    AppSettings& settings;
    SettingsStore& store;
    ChooserService& choosers;
    std::function<void()> redrawPreview;
};

// The preview grid: shown or not, its spacing from 0 to 100 mm and its colour. The controls are the working values
// until "確定" stores them.
class frmGridSetting : public QDialog {
    Q_OBJECT
public:
    frmGridSetting(QWidget* owner, GridSettingContext context);

    void ShowGridSetting();
    void EnableGridSetting();
    void TakeGridSetting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stepSpacing(int delta);
    void chooseColour();
    void showColour(OleColor colour);
    void decide();

    GridSettingContext m_context;
    OleColor m_colour = 0;
    QCheckBox* chkShowGridLine;
    QGroupBox* fraSettingGridLine;
    QLabel* lblGridLineSpase0;
    QLabel* lblGridLineSpaseField;
    QLabel* lblGridLineSpase1;
    SpinButton* spnGridLineSpase;
    QLabel* lblGridLineColor;
    QLabel* lblGridLineColorField;
    QPushButton* cmdGridLineColor;
    QPushButton* cmdCancel;
    QPushButton* cmdDecision;
};

// Shows the dialog modally, centred over the owner and kept on the screen.
void OpenGridSettingDialog(QWidget* owner, GridSettingContext context);

} // namespace kestro
