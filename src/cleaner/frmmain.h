#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace purgella {

class MessageBox;
class SettingsStore;

// The tool's only window. It is a dialog so that the exit button can be the default and the cancel button: Enter
// and Esc end the program from anywhere in the window, the product list included.
class frmMain : public QDialog {
    Q_OBJECT

public:
    frmMain(SettingsStore& store, MessageBox& messages, QWidget* parent = nullptr);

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

    SettingsStore& m_store;
    MessageBox& m_messages;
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
