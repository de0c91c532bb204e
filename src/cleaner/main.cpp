#include "cleaner/fontsubstitutes.h"
#include "cleaner/frmmain.h"
#include "cleaner/messagebox.h"
#include "cleaner/settingsstore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    purgella::InstallFontSubstitutes();

    purgella::SettingsStore store;
    purgella::QtMessageBox messages;
    purgella::frmMain window(store, messages);
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
