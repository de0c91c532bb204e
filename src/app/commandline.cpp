#include "app/commandline.h"

#include "base/product.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace kestro {

namespace {

constexpr int kUsageErrorStatus = 2;

} // namespace

CommandLineRequest ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(kProductTitle + QStringLiteral(" - フロッピーディスクと MO のラベルを印刷します"));
    // Not addHelpOption: it also offers Qt's own options, which this program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示します."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("開くラベルファイル"),
                                 QStringLiteral("[FILE]"));

    const auto fail = [&](const QString& reason) {
        err << QFileInfo(arguments.value(0)).fileName() << ": " << reason << '\n'
            << parser.helpText().section(u'\n', 0, 0) << '\n';
        err.flush();
        return CommandLineRequest{kUsageErrorStatus, {}};
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        return {0, {}};
    }
    if (parser.isSet(version)) {
        out << QFileInfo(arguments.value(0)).fileName() << ' ' << kAppVersionText << '\n';
        out.flush();
        return {0, {}};
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("開けるラベルファイルは一つだけです."));
    return {std::nullopt, files.isEmpty() ? QString() : QFileInfo(files[0]).absoluteFilePath()};
}

} // namespace kestro
