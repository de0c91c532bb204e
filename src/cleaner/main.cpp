// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/licence.h"
#include "cleaner/frmmain.h"
#include "cleaner/titles.h"
#include "platform/gui/fontsubstitutions.h"
#include "platform/gui/qtmessagebox.h"
#include "platform/settingsstore.h"
#include "platform/uilanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <optional>

namespace {

// --help and --version are answered on the terminal before any window system is reached, so they work without a
// display; anything else on the command line is refused with the usage (exit status 2). Nothing: open the window.
std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    // A console application object needs no display. It is a local, so it is gone before main
    // creates the QApplication; Qt allows only one application object at a time.
    QCoreApplication console(argc, argv);
    const kestro::InterfaceLanguage language(kestro::UserUiLanguage());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("purgella::CommandLine",
                                    "%1 - Velmora for Win とその姉妹製品の設定情報を削除します")
            .arg(purgella::ProductTitle));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("purgella::CommandLine", "この説明を表示します."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("purgella::CommandLine", "バージョン情報を表示します."));
    parser.addOption(help);
    parser.addOption(version);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // parse() only reports, where process() would print and exit by itself, so the stream and the
    // status are chosen here. An unknown option makes parse() fail; a stray word such as "foo"
    // parses well and is caught by the second test.
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        // An empty error text means that parsing succeeded, so the stray words are what is
        // reported. Message and usage both go to stderr, leaving stdout empty on a refusal.
        err << QStringLiteral("purgella: ")
            << (parser.errorText().isEmpty()
                    ? QCoreApplication::translate("purgella::CommandLine", "引数は取りません: %1")
                          .arg(parser.positionalArguments().join(QLatin1Char(' ')))
                    : parser.errorText())
            << '\n'
            << parser.helpText();
        return 2;
    }
    // Tested first, so --help wins when both options are given.
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << QStringLiteral("purgella ") << purgella::VersionText << '\n'
            << kestro::kCopyrightLine << '\n'
            << kestro::LicenceLine() << '\n';
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must stay ahead of the QApplication, which needs the window system.
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;

    QApplication app(argc, argv);
    const kestro::InterfaceLanguage language(kestro::UserUiLanguage());
    kestro::InstallJapaneseFontSubstitutions();

    kestro::SettingsStore store;
    kestro::QtMessageBoxService messages;
    // The window keeps references to the store and the message service, so both are declared
    // before it and outlive it. The service in turn can learn its owner only once the window
    // exists.
    purgella::frmMain window(store, messages);
    messages.setOwner(&window);
    // finished is emitted however the dialog is closed, by accept, reject or the title bar, so
    // each of these ends exec() below.
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    return app.exec();
}
