// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kestro {
class MessageBoxService;
class SettingsStore;
} // namespace kestro

namespace purgella {

// The tool's only window. It is a dialog so that the exit button can be the default and the cancel button: Enter
// and Esc end the program from anywhere in the window, the product list included.
class frmMain : public QDialog {
    Q_OBJECT

public:
    frmMain(kestro::SettingsStore& store, kestro::MessageBoxService& messages, QWidget* parent = nullptr);

    void FillProductList();
    void DeleteSettingsSection(const QString& application);
    void DeleteControlAndPosSections();
    void OpenAboutBox();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Acts on the product the edit field names; typed text that names none of the four products does nothing.
    void DeleteSelectedProduct();
    void ConfirmAndDelete(const QString& application, const QString& testedSection, const QStringList& sections);

    kestro::SettingsStore& m_store;
    kestro::MessageBoxService& m_messages;
    bool m_placed = false;

    QComboBox* cmbAppName;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;
    QLabel* lblMsg;
    QMenu* mnuFile;
    QAction* mnuFileDelete;
    QAction* mnuFileExit;
    QMenu* mnuHelp;
    QAction* mnuHelpAbout;
};

} // namespace purgella
