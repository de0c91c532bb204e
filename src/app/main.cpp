#include "app/commandline.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "base/product.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtchoosers.h"
#include "platform/qtplatform.h"
#include "platform/qtprinter.h"
#include "platform/windowsfolder.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is answered before any window system is reached, so --help works without a display.
    kestro::CommandLineRequest request;
    {
        QCoreApplication console(argc, argv);
        QTranslator qtTranslations;
        kestro::UseJapaneseForQt(qtTranslations);
        QTextStream out(stdout);
        QTextStream err(stderr);
        request = kestro::ReadCommandLine(QCoreApplication::arguments(), out, err);
    }
    if (request.exitStatus)
        return *request.exitStatus;

    QApplication app(argc, argv);
    QApplication::setApplicationName(kestro::kProductTitle);
    QTranslator qtTranslations;
    kestro::UseJapaneseForQt(qtTranslations);
    kestro::InstallJapaneseFontSubstitutions();

    kestro::SettingsStore store;
    kestro::QtMessageBoxService messages;
    kestro::QtFileDialogService fileDialogs;
    kestro::QtChooserService choosers;
    kestro::QtScreenMetrics screen;
    kestro::QtPrinterDevice printer;
    kestro::frmMain window({store, messages, fileDialogs, choosers, screen, printer, kestro::WindowsFolder()});
    messages.setOwner(&window);
    fileDialogs.setOwner(&window);
    choosers.setOwner(&window);
    if (!window.Load())
        return 0;
    window.show();
    if (!request.file.isEmpty())
        window.OpenDocumentFile(request.file);
    return app.exec();
}
