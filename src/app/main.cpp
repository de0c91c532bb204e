#include "app/commandline.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "base/product.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtchoosers.h"
#include "platform/qtplatform.h"
#include "platform/qtprinter.h"
#include "platform/settingsstore.h"
#include "platform/windowsfolder.h"
#include "print/headless.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace {

// Export and printing from the command line: no window, so no widgets and no display; the printer alone is built
// for printing.
int RunWithoutWindow(int argc, char* argv[], const kestro::CommandLineRequest& request)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(kestro::kProductTitle);
    kestro::InstallJapaneseFontSubstitutions();
    kestro::HeadlessResult result;
    const kestro::SettingsStore store;
    switch (request.action) {
    case kestro::CommandLineAction::ExportPdf:
        result = kestro::ExportPdfFromFile(request.file, request.pdfPath, request.selection);
        break;
    case kestro::CommandLineAction::ExportAlignment:
        result = kestro::ExportAlignmentForStock(request.stock, request.pdfPath, store);
        break;
    case kestro::CommandLineAction::Print: {
        kestro::QtPrinterDevice printer;
        result = kestro::PrintFromFile(request.file, printer, request.selection);
        break;
    }
    case kestro::CommandLineAction::PrintAlignment: {
        kestro::QtPrinterDevice printer;
        result = kestro::PrintAlignmentForStock(request.stock, printer, store);
        break;
    }
    case kestro::CommandLineAction::OpenWindow:
        break;
    }
    if (result.exitCode != 0) {
        QTextStream err(stderr);
        err << QFileInfo(QCoreApplication::arguments().value(0)).fileName() << ": " << result.message << '\n';
    }
    return result.exitCode;
}

} // namespace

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
    if (request.action != kestro::CommandLineAction::OpenWindow)
        return RunWithoutWindow(argc, argv, request);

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
