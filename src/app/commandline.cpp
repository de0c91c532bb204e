#include "app/commandline.h"

#include "base/product.h"
#include "platform/filemessage.h"
#include "print/printjob.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace kestro {

namespace {

CommandLineRequest EndsWith(int status)
{
    CommandLineRequest request;
    request.exitStatus = status;
    return request;
}

QString ProgramName(const QString& path)
{
    return EscapedControls(QFileInfo(path).fileName());
}

// The bytes of an argument as they can be shown: printable ASCII as it is, every other byte as \xHH.
QString ShownBytes(QByteArrayView bytes)
{
    QString shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code < 0x7f)
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(unsigned(code), 2, 16, QChar(u'0'));
    }
    return shown;
}

const QString kExitStatusHelp = QStringLiteral("\n終了コード:\n"
                                               "  0  正常に終わりました.\n"
                                               "  1  読み書きか出力に失敗しました (理由は標準エラー出力に).\n"
                                               "  2  指定に誤りがあります.\n"
                                               "  3  ラベルファイルが壊れていたので、読めた値で出力しました "
                                               "(どの行かは標準エラー出力に).\n");

} // namespace

std::optional<QStringList> DecodeArguments(int argc, const char* const argv[], QTextStream& err)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        const QByteArrayView bytes(argv[index]);
        QString text = QFile::decodeName(bytes.toByteArray());
        if (QFile::encodeName(text) != bytes) {
            err << ProgramName(QFile::decodeName(argv[0])) << ": "
                << QStringLiteral("引数 \"%1\" は UTF-8 ではありません. この名前のファイルは読むことも書くこともでき"
                                  "ないので、UTF-8 の名前に変えてください.")
                       .arg(ShownBytes(bytes))
                << '\n';
            err.flush();
            return std::nullopt;
        }
        arguments << std::move(text);
    }
    return arguments;
}

CommandLineRequest ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(kProductTitle + QStringLiteral(" - フロッピーディスクと MO のラベルを印刷します"));
    // Not addHelpOption: it also offers Qt's own options, which this program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示します."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportPdf(QStringLiteral("export-pdf"),
                                       QStringLiteral("ウィンドウを開かずに FILE のラベル用紙を PDF ファイル OUT.pdf "
                                                      "に出力します."),
                                       QStringLiteral("OUT.pdf"));
    parser.addOption(exportPdf);
    const QCommandLineOption print(
        QStringLiteral("print"),
        QStringLiteral("ウィンドウを開かずに FILE のラベル用紙を通常使うプリンタで印刷します."));
    parser.addOption(print);
    const QCommandLineOption labels(QStringLiteral("labels"),
                                    QStringLiteral("--print と --export-pdf で出力するラベルの位置 (1 から数えて "
                                                   "1-4,7,12 のように). 省略するとすべての位置."),
                                    QStringLiteral("LIST"));
    parser.addOption(labels);
    const QCommandLineOption copies(
        QStringLiteral("copies"),
        QStringLiteral("--print と --export-pdf の部数 (1 から %1, 一部が一ページ).").arg(kMaxCopies),
        QStringLiteral("N"));
    parser.addOption(copies);
    const QCommandLineOption printAlignment(QStringLiteral("print-alignment"),
                                            QStringLiteral("ラベル用紙 STOCK の位置合わせ用紙を通常使うプリンタで"
                                                           "印刷します (STOCK は一覧に出る名前)."),
                                            QStringLiteral("STOCK"));
    parser.addOption(printAlignment);
    const QCommandLineOption exportAlignment(QStringLiteral("export-alignment"),
                                             QStringLiteral("ラベル用紙 STOCK (FILE の位置に指定) の位置合わせ用紙を "
                                                            "PDF ファイル OUT.pdf に出力します."),
                                             QStringLiteral("OUT.pdf"));
    parser.addOption(exportAlignment);
    const QCommandLineOption importStocks(QStringLiteral("import-stocks"),
                                          QStringLiteral("ラベルのテンプレートのファイル TEMPLATES (*-templates.xml) "
                                                         "の四角いラベルの用紙をユーザー定義の用紙に取り込みます."),
                                          QStringLiteral("TEMPLATES"));
    parser.addOption(importStocks);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("開くラベルファイル"),
                                 QStringLiteral("[FILE]"));

    const auto fail = [&](const QString& reason) {
        err << ProgramName(arguments.value(0)) << ": " << EscapedControls(reason) << '\n'
            << parser.helpText().section(u'\n', 0, 0) << '\n';
        err.flush();
        return EndsWith(kUsageErrorStatus);
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText() << kExitStatusHelp;
        out.flush();
        return EndsWith(0);
    }
    if (parser.isSet(version)) {
        out << QFileInfo(arguments.value(0)).fileName() << ' ' << kAppVersionText << '\n';
        out.flush();
        return EndsWith(0);
    }
    // A second value would silently take the place of the first.
    const QStringList given = parser.optionNames();
    for (const QString& name : given)
        if (given.count(name) > 1)
            return fail(QStringLiteral("%1%2 は一度だけ指定できます.")
                            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("開けるラベルファイルは一つだけです."));

    CommandLineRequest request;
    if (parser.isSet(importStocks)) {
        if (!files.isEmpty() || parser.isSet(exportPdf) || parser.isSet(print) || parser.isSet(printAlignment) ||
            parser.isSet(exportAlignment) || parser.isSet(labels) || parser.isSet(copies))
            return fail(QStringLiteral("--import-stocks は他のオプションやファイルと一緒に指定できません."));
        request.action = CommandLineAction::ImportStocks;
        request.file = QFileInfo(parser.value(importStocks)).absoluteFilePath();
        return request;
    }
    if (int(parser.isSet(exportPdf)) + parser.isSet(print) + parser.isSet(printAlignment) +
            parser.isSet(exportAlignment) >
        1)
        return fail(
            QStringLiteral("--export-pdf, --print, --print-alignment, --export-alignment は一つだけ指定できます."));
    if (parser.isSet(printAlignment) || parser.isSet(exportAlignment)) {
        if (parser.isSet(labels) || parser.isSet(copies))
            return fail(QStringLiteral("位置合わせ用紙には --labels と --copies を指定できません."));
        if (parser.isSet(printAlignment)) {
            if (!files.isEmpty())
                return fail(QStringLiteral("--print-alignment にはファイルを指定できません."));
            request.action = CommandLineAction::PrintAlignment;
            request.stock = parser.value(printAlignment);
        } else {
            if (files.isEmpty())
                return fail(QStringLiteral("位置合わせ用紙のラベル用紙 STOCK を指定してください."));
            request.action = CommandLineAction::ExportAlignment;
            request.pdfPath = QFileInfo(parser.value(exportAlignment)).absoluteFilePath();
            request.stock = files[0];
        }
        return request;
    }
    request.file = files.isEmpty() ? QString() : QFileInfo(files[0]).absoluteFilePath();
    if (parser.isSet(exportPdf)) {
        request.action = CommandLineAction::ExportPdf;
        request.pdfPath = QFileInfo(parser.value(exportPdf)).absoluteFilePath();
    } else if (parser.isSet(print)) {
        request.action = CommandLineAction::Print;
    }
    if (request.action == CommandLineAction::OpenWindow) {
        if (parser.isSet(labels) || parser.isSet(copies))
            return fail(QStringLiteral("--labels と --copies は --print か --export-pdf と一緒に指定します."));
        return request;
    }
    if (request.file.isEmpty())
        return fail(QStringLiteral("出力するラベルファイル FILE を指定してください."));
    request.selection.labels = parser.value(labels);
    if (parser.isSet(labels) && request.selection.labels.trimmed().isEmpty())
        return fail(QStringLiteral("--labels にラベルの位置を指定してください."));
    if (parser.isSet(copies)) {
        bool number = false;
        request.selection.copies = parser.value(copies).trimmed().toInt(&number);
        if (!number || request.selection.copies < 1 || request.selection.copies > kMaxCopies)
            return fail(QStringLiteral("部数 \"%1\" が正しくありません. 1 から %2 までの数を指定してください.")
                            .arg(parser.value(copies))
                            .arg(kMaxCopies));
    }
    return request;
}

} // namespace kestro
