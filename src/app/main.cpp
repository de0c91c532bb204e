#include "app/commandline.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "base/product.h"
#include "platform/filemessage.h"
#include "platform/fontsubstitutions.h"
#include "platform/qtchoosers.h"
#include "platform/qtplatform.h"
#include "platform/qtprinter.h"
#include "platform/settingsstore.h"
#include "platform/windowsfolder.h"
#include "print/headless.h"
#include "settings/settingskeys.h"
#include "settings/stockfile.h"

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
    kestro::SettingsStore store;
    QTextStream err(stderr);
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    // The commands that read the store say what the window would say of a damaged settings file set aside.
    const auto openStore = [&] {
        const std::optional<kestro::SetAsideStoreFile> setAside =
            store.Open(kestro::kProductTitle, kestro::kSettingsSection);
        if (!setAside)
            return;
        if (!setAside->reason.isEmpty())
            err << program << ": " << kestro::FileMessage(setAside->path, setAside->reason) << '\n';
        err << program << ": " << kestro::SetAsideStoreNotice(*setAside) << '\n';
    };
    QTextStream out(stdout);
    kestro::UserStockLibrary stocks(kestro::StocksFilePath(store.ConfigRoot()));
    if (const kestro::StocksFileRead read = stocks.Load(); read.damaged)
        err << program << ": " << kestro::StocksSetAsideMessage(read, stocks.path()) << '\n';
    switch (request.action) {
    case kestro::CommandLineAction::ExportPdf:
        result = kestro::ExportPdfFromFile(request.file, request.pdfPath, request.selection);
        break;
    case kestro::CommandLineAction::ExportAlignment:
        openStore();
        result = kestro::ExportAlignmentForStock(request.stock, request.pdfPath, store);
        break;
    case kestro::CommandLineAction::Print: {
        kestro::QtPrinterDevice printer;
        result = kestro::PrintFromFile(request.file, printer, request.selection);
        break;
    }
    case kestro::CommandLineAction::PrintAlignment: {
        openStore();
        kestro::QtPrinterDevice printer;
        result = kestro::PrintAlignmentForStock(request.stock, printer, store);
        break;
    }
    case kestro::CommandLineAction::ImportStocks: {
        const kestro::StocksImport import = kestro::ImportTemplateFile(request.file, stocks);
        for (const QString& line : import.lines)
            out << line << '\n';
        if (!import.error.isEmpty())
            result = {1, import.error};
        break;
    }
    case kestro::CommandLineAction::OpenWindow:
        break;
    }
    if (!result.message.isEmpty())
        err << program << ": " << result.message << '\n';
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
        const std::optional<QStringList> arguments = kestro::DecodeArguments(argc, argv, err);
        if (!arguments)
            return kestro::kUsageErrorStatus;
        request = kestro::ReadCommandLine(*arguments, out, err);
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
