// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kestro {

// The About box: the program's icon, name, version and legal notice, and an "OK" button that both Enter and Esc
// press.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner, const QString& versionText);

private:
    QLabel* ImgAboutIcon;
    QLabel* lblAppname;
    QLabel* lblAppVersion;
    QLabel* lblLegalNotice;
    QPushButton* cmdOk;
};

// Shows the About box modally, centred over the owner and kept on the owner's screen; returns when it is closed.
void OpenAboutBox(QWidget* owner, const QString& versionText);

} // namespace kestro
