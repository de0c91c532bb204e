// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace purgella {

// The version box; OK, Enter, Esc and the close box close it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner);

protected:
    // Placed on every showing, once the frame around the box is known: centred over the owner, wholly on the screen.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* ImgAboutIcon;
    QLabel* lblAppname;
    QLabel* lblAppVersion;
    QLabel* lblCopyright;
    QPushButton* cmdOk;
};

} // namespace purgella
