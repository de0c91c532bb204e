// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmmain.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtmessagebox.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const kestro::InterfaceLanguage language(kestro::UserUiLanguage());
    kestro::InstallJapaneseFontSubstitutions();

    kestro::SettingsStore store;
    kestro::QtMessageBoxService messages;
    purgella::frmMain window(store, messages);
    messages.setOwner(&window);
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
