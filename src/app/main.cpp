// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/frmmain.h"
#include "app/headless.h"
#include "app/startup.h"
#include "base/product.h"
#include "platform/filemessage.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtchoosers.h"
#include "platform/gui/qtplatform.h"
#include "platform/gui/qtprinter.h"
#include "platform/gui/spoolfolder.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"
#include "platform/windowsfolder.h"
#include "settings/settingskeys.h"
#include "stocks/stockcatalogue.h"
#include "stocks/stockfile.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Starts the program and picks one of two ways to run it. The command line is read first under a
// short-lived console application object; then a command runs without a window, or the main window
// opens and the event loop takes over. Both ways share the one stock catalogue built at the start.
// The three application objects must not overlap, as Qt allows one at a time, so the first is
// confined to a block that ends before either of the others is built.
bool StandardErrorIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// The sheets done so far on a terminal's standard error, on one line that ends before anything else is written there;
// nothing where it is not a terminal.
class TerminalProgress {
public:
    // Gives an empty function where standard error is not a terminal. The function it gives
    // otherwise holds a pointer to this object, which must therefore outlive the merge, and it
    // answers true each time, so progress from here does not stop a merge.
    kestro::MergeProgress callback()
    {
        if (!StandardErrorIsTerminal())
            return {};
        return [this](int sheetsDone, int sheetCount) {
            // The carriage return goes back to the start of the line, so each count overwrites the
            // one before: after 2 of 5 sheets the line reads "2 / 5", then "3 / 5" in the same
            // place.
            std::fprintf(stderr, "\r%d / %d", sheetsDone, sheetCount);
            std::fflush(stderr);
            m_lineOpen = true;
            return true;
        };
    }

    void endLine()
    {
        // A line break is written only if a count was, so commands without progress get no blank
        // line, and a second call does nothing.
        if (m_lineOpen)
            std::fputc('\n', stderr);
        m_lineOpen = false;
    }

private:
    bool m_lineOpen = false;
};

// Export and printing from the command line: no window, so no widgets and no display; the printer alone is built
// for printing.
int RunWithoutWindow(int argc, char* argv[], const kestro::CommandLineRequest& request,
                     kestro::StockCatalogue& catalogue)
{
    // Has to be set before the application object is built, because Qt picks its platform plugin
    // then. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(kestro::kProductTitle);
    kestro::SpoolFolder::RemoveLeftovers();
    // No dialog of Qt's is shown here; the system's own words (file errors) and the locale stay as they are.
    const kestro::InterfaceLanguage language(kestro::UserUiLanguage(), kestro::QtFollows::Nothing);
    kestro::InstallJapaneseFontSubstitutions();
    kestro::HeadlessResult result;
    kestro::SettingsStore store;
    QTextStream err(stderr);
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    // The commands that read the store say what the window would say of a damaged settings file set aside.
    const auto openStore = [&] {
        // A value comes back only when a settings file was set aside; otherwise there is nothing
        // to tell.
        const std::optional<kestro::SetAsideStoreFile> setAside =
            store.Open(kestro::kProductTitle, kestro::kSettingsSection);
        if (!setAside)
            return;
        if (!setAside->reason.isEmpty())
            err << program << ": " << kestro::FileMessage(setAside->path, setAside->reason) << '\n';
        err << program << ": " << kestro::SetAsideStoreNotice(*setAside) << '\n';
        // This stream is buffered while the progress count goes straight to stderr, so without the
        // flush the count could come out ahead of these lines.
        err.flush();
    };
    QTextStream out(stdout);
    // Runs for each command, before the store is opened, as only the folder of the settings is
    // needed here.
    kestro::UserStockLibrary stocks(catalogue, kestro::StocksFilePath(store.ConfigRoot()));
    // The user's stocks have to be in the catalogue before a command below looks one up. A damaged
    // stocks file is told, but the command still goes on.
    if (const kestro::StocksFileRead read = stocks.Load(); read.damaged)
        err << program << ": " << kestro::StocksSetAsideMessage(read, stocks.path()) << '\n';
    kestro::QtPrinterDevice printer(request.printer);
    TerminalProgress progress;
    // The system is asked for its queues only when a printer was named, so a plain PDF export does
    // not depend on the printing system.
    const QStringList queues = request.printer.isEmpty() ? QStringList() : kestro::QtPrinterDevice::QueueNames();
    if (!request.printer.isEmpty() && !queues.contains(request.printer)) {
        // An unknown queue takes the place of the whole command: the switch is skipped, so nothing
        // is read or printed.
        result = kestro::UnknownPrinter(request.printer, queues);
    } else {
        switch (request.action) {
        case kestro::CommandLineAction::ExportPdf:
            result = request.merge
                         ? kestro::ExportCsvMergeFromFile(catalogue, request.file, *request.merge, request.pdfPath,
                                                          progress.callback())
                         : kestro::ExportPdfFromFile(catalogue, request.file, request.pdfPath, request.selection);
            break;
        case kestro::CommandLineAction::ExportAlignment:
            openStore();
            result = kestro::ExportAlignmentForStock(catalogue, request.stock, request.pdfPath, store);
            break;
        case kestro::CommandLineAction::Print:
            openStore(); // the printers' calibrations
            result = request.merge ? kestro::PrintCsvMergeFromFile(catalogue, request.file, *request.merge, printer,
                                                                   store, progress.callback())
                                   : kestro::PrintFromFile(catalogue, request.file, printer, store, request.selection);
            break;
        case kestro::CommandLineAction::PrintAlignment:
            openStore();
            result = kestro::PrintAlignmentForStock(catalogue, request.stock, printer, store);
            break;
        case kestro::CommandLineAction::ImportStocks: {
            // Lines for standard output are written even when the import also reports an error,
            // which then sets exit status 1.
            const kestro::StocksImport import = kestro::ImportTemplateFile(request.file, stocks);
            for (const QString& line : import.lines)
                out << line << '\n';
            if (!import.error.isEmpty())
                result = {1, import.error, {}};
            break;
        }
        // main() does not come here with this action; the case keeps the switch complete.
        case kestro::CommandLineAction::OpenWindow:
            break;
        }
    }
    // Has to come before the messages below, or the first of them would continue on the line of
    // the progress count.
    progress.endLine();
    for (const QString& warning : std::as_const(result.warnings))
        err << program << ": " << warning << '\n';
    // Tested apart from the exit code, since a success can carry a message too, such as a job held
    // by a stopped queue.
    if (!result.message.isEmpty())
        err << program << ": " << result.message << '\n';
    return result.exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    // The label stocks, one catalogue for the whole run, which the user's stocks file fills.
    kestro::StockCatalogue catalogue;
    // The command line is answered before any window system is reached, so --help works without a display.
    kestro::CommandLineRequest request;
    {
        // Lives only to the end of this block, so that the application object built later is the
        // only one.
        QCoreApplication console(argc, argv);
        const kestro::InterfaceLanguage language(kestro::UserUiLanguage());
        QTextStream out(stdout);
        QTextStream err(stderr);
        const std::optional<QStringList> arguments = kestro::DecodeArguments(argc, argv, err);
        if (!arguments)
            return kestro::kUsageErrorStatus;
        request = kestro::ReadCommandLine(*arguments, catalogue, out, err);
    }
    // Tests whether there is a status, not its value, so a status of 0 ends the program here as
    // well.
    if (request.exitStatus)
        return *request.exitStatus;
    if (request.action != kestro::CommandLineAction::OpenWindow)
        return RunWithoutWindow(argc, argv, request, catalogue);

    QApplication app(argc, argv);
    QApplication::setApplicationName(kestro::kProductTitle);
    kestro::SpoolFolder::RemoveLeftovers();
    const kestro::InterfaceLanguage language(kestro::UserUiLanguage());
    kestro::InstallJapaneseFontSubstitutions();

    // The services are declared before the window and so are destroyed after it, which lets the
    // window use them until its end.
    kestro::SettingsStore store;
    kestro::QtMessageBoxService messages;
    kestro::QtFileDialogService fileDialogs;
    kestro::QtChooserService choosers;
    kestro::QtScreenMetrics screen;
    kestro::QtPrinterDevice printer;
    kestro::frmMain window(
        {store, catalogue, messages, fileDialogs, choosers, screen, printer, kestro::WindowsFolder()});
    // The services had to exist before the window could be built, so they learn their owner only
    // now, still ahead of Load().
    messages.setOwner(&window);
    fileDialogs.setOwner(&window);
    choosers.setOwner(&window);
    // Ends the program before the window is shown, with status 0, as this is not reported as an
    // error.
    if (!window.Load())
        return 0;
    window.show();
    // Opened once the window is shown, so that it is already there for whatever opening the file
    // has to tell.
    if (!request.file.isEmpty())
        window.OpenDocumentFile(request.file);
    return app.exec();
}
