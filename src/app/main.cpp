#include "app/frmmain.h"
#include "base/product.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtplatform.h"
#include "platform/qtprinter.h"
#include "platform/windowsfolder.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kestro::kProductTitle);
    // The common dialogs speak the program's language whatever the desktop's locale is.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    kestro::InstallJapaneseFontSubstitutions();
    kestro::InstallBusyCursorHook();

    kestro::SettingsStore store;
    kestro::QtMessageBoxService messages;
    kestro::QtFileDialogService fileDialogs;
    kestro::QtScreenMetrics screen;
    kestro::QtPrinterDevice printer;
    kestro::frmMain window({store, messages, fileDialogs, screen, printer, kestro::WindowsFolder()});
    messages.setOwner(&window);
    fileDialogs.setOwner(&window);
    if (!window.Load())
        return 0;
    window.show();
    return app.exec();
}
