// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestro {

class CaptionSink;
class HelpViewer;
class ScreenMetrics;
class SettingsStore;
class SpinButton;
struct LabelDocument;

// What the position correction dialog works on.
struct PosCorrectContext {
    LabelDocument& document;
    CaptionSink& window;
    SettingsStore& store;
    HelpViewer& help;
    const ScreenMetrics& screen;
    // Prints the alignment sheet of the document's stock with the correction shown in the boxes; when set, the
    // dialog offers it on a button below its own.
    std::function<void(const LabelDocument& withCorrection)> printAlignment = {};
};

// The position correction: two spin buttons from -30 to 30 mm, a picture of the paper that moves with them, and
// the choice to keep the values as the default for new sheets.
class frmPosCorrect : public QDialog {
    Q_OBJECT
public:
    frmPosCorrect(QWidget* owner, PosCorrectContext context);

    void ShowPosCorrectValues();
    void TakePosCorrectValues();
    // Places the paper's corner 2 × dx and 2 × dy twips from its rest position in the panel.
    void MoveCorrectPaper(float dx, float dy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(QLineEdit* box, int delta);
    void movePaperToValues();
    void decide();
    QRect twipsRect(double left, double top, double width, double height) const;

    PosCorrectContext m_context;
    SpinButton* SpnXPos;
    QLineEdit* txtXPos;
    QLabel* lblPoiX;
    SpinButton* SpnYPos;
    QLineEdit* txtYPos;
    QLabel* lblPoiY;
    QFrame* PnlViewWindow;
    QWidget* ShpPaper;
    QCheckBox* chkCorrectDefault;
    QPushButton* cmdHelp;
    QPushButton* cmdCancel;
    QPushButton* cmdDecision;
    QPushButton* cmdAlignment = nullptr;
};

// Shows the dialog modally, centred over the owner and kept on the screen; returns when it has closed.
void OpenPosCorrectDialog(QWidget* owner, PosCorrectContext context);

} // namespace kestro
