// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "base/licence.h"
#include "base/product.h"
#include "platform/filemessage.h"
#include "platform/settingsstore.h"
#include "print/printjob.h"
#include "stocks/stockfile.h"
#include "stocks/stocknames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace kestro {

namespace {

// Turns the argument vector into a CommandLineRequest in two steps: DecodeArguments makes texts of
// the bytes or refuses them, and ReadCommandLine parses those texts and checks that the options
// fit together. Help, version and the stock list are answered here and end with status 0; a usage
// error ends with kUsageErrorStatus; printing, exporting and importing are only described in the
// request. A caller has to look at exitStatus first, since the other fields mean something only
// while it is unset. The checks run in a fixed order, so the first one that fails decides the
// message the user sees.
CommandLineRequest EndsWith(int status)
{
    CommandLineRequest request;
    request.exitStatus = status;
    return request;
}

// Qt's usage line names the program by the path it was started by.
QString HelpWithProgramName(QString help)
{
    // The trailing space makes the match cover the whole path as the usage line shows it. Only
    // size() - 1 characters are replaced below, so the space stays: "/opt/bin/x [options]" becomes
    // "kestro-v [options]".
    const QString started = QCoreApplication::arguments().value(0) + u' ';
    const qsizetype at = help.indexOf(started);
    // With no program argument `started` is a lone space, which would match the first gap in the
    // text, hence the trimmed test. The match must also begin before the first line break, so that
    // the same words in a description further down are left as they are.
    if (!started.trimmed().isEmpty() && at >= 0 && at < help.indexOf(u'\n'))
        help.replace(at, started.size() - 1, kProgramName);
    return help;
}

// The name put before each message on `err`: the last part of the path the program was started by,
// unlike the fixed kProgramName of the usage line. Escaping keeps control characters in a file
// name from reaching the terminal.
QString ProgramName(const QString& path)
{
    return EscapedControls(QFileInfo(path).fileName());
}

// The bytes of an argument as they can be shown: printable ASCII as it is, every other byte as \xHH.
QString ShownBytes(QByteArrayView bytes)
{
    // The result is plain ASCII whatever came in: the bytes 41 0A 83 are shown as A\x0a\x83.
    QString shown;
    for (const char byte : bytes) {
        // char may be signed, and then 0x83 would be negative, fail the range test for the wrong
        // reason and be formatted as ffffff83.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code < 0x7f)
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(unsigned(code), 2, 16, QChar(u'0'));
    }
    return shown;
}

// Follows the usage text for --help only; an error shows just the first usage line. The numbers
// are written out in the text, so changing what a status means elsewhere calls for a change here
// too.
QString ExitStatusHelpText()
{
    return QCoreApplication::translate("kestro::CommandLine",
                                       "\n終了コード:\n"
                                       "  0  正常に終わりました.\n"
                                       "  1  読み書きか出力に失敗しました (理由は標準エラー出力に).\n"
                                       "  2  指定に誤りがあります.\n"
                                       "  3  ラベルファイルが壊れていたので、読めた値で出力しました "
                                       "(どの行かは標準エラー出力に).\n");
}

// "next" for --labels and --start: after the positions the last print used on the stock's sheet.
bool IsNext(const QString& value)
{
    // Blanks around the word are ignored but its case is not: " next " counts, while "Next" is
    // handled as an ordinary value, which --start then refuses as no number.
    return value.trimmed() == QStringLiteral("next");
}

// A PDF is no sheet in the printer, so it has no positions used before.
QString NextOnlyForPrintText()
{
    // Shared by the --start and --labels checks, which both refuse "next" when the action is
    // ExportPdf.
    return QCoreApplication::translate("kestro::CommandLine",
                                       "--labels next と --start next は --print と一緒に指定します.");
}

} // namespace

std::optional<QStringList> DecodeArguments(int argc, const char* const argv[], QTextStream& err)
{
    // Stops at the first argument that cannot be decoded, so one message is written and no partial
    // list is returned. The program's own name goes through the same test as the others.
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        const QByteArrayView bytes(argv[index]);
        // Decoding does not report failure, it puts a replacement character in place of bad bytes.
        // Encoding the text again shows the loss: a lone 83 becomes U+FFFD, which encodes as EF BF
        // BD and no longer equals the argument.
        QString text = QFile::decodeName(bytes.toByteArray());
        if (QFile::encodeName(text) != bytes) {
            err << ProgramName(QFile::decodeName(argv[0])) << ": "
                << QCoreApplication::translate(
                       "kestro::CommandLine",
                       "引数 \"%1\" は UTF-8 ではありません. この名前のファイルは読むことも書くこともでき"
                       "ないので、UTF-8 の名前に変えてください.")
                       .arg(ShownBytes(bytes))
                << '\n';
            // The stream buffers, so the message is pushed out before the caller acts on the
            // missing result.
            err.flush();
            return std::nullopt;
        }
        arguments << std::move(text);
    }
    return arguments;
}

// Works from the general to the particular: declare the options, parse, answer the options that
// end the program, refuse repeated options, then settle the action and check what goes with it.
// The import, alignment, window and merge cases each return from their own block, so the code
// after a block can rely on that case being ruled out.
CommandLineRequest ReadCommandLine(const QStringList& arguments, StockCatalogue& stocks, QTextStream& out,
                                   QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("kestro::CommandLine", "%1 - フロッピーディスクと MO のラベルを印刷します")
            .arg(kProductTitle));
    // Not addHelpOption: it also offers Qt's own options, which this program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("kestro::CommandLine", "この説明を表示します."));
    parser.addOption(help);
    // Not addVersionOption, whose text would not end as the others do.
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("kestro::CommandLine", "バージョン情報を表示します."));
    parser.addOption(version);
    const QCommandLineOption exportPdf(
        QStringLiteral("export-pdf"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "ウィンドウを開かずに FILE のラベル用紙を PDF ファイル OUT.pdf "
                                    "に出力します."),
        QStringLiteral("OUT.pdf"));
    parser.addOption(exportPdf);
    const QCommandLineOption print(
        QStringLiteral("print"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "ウィンドウを開かずに FILE のラベル用紙を通常使うプリンタで印刷します."));
    parser.addOption(print);
    const QCommandLineOption labels(
        QStringLiteral("labels"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--print と --export-pdf で出力するラベルの位置 (1 から数えて "
                                    "1-4,7,12 のように). next で、前回の印刷で使用済みの位置を除いて印刷します "
                                    "(--print だけ). 省略するとすべての位置."),
        QStringLiteral("LIST"));
    parser.addOption(labels);
    const QCommandLineOption copies(
        QStringLiteral("copies"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--print と --export-pdf の部数 (1 から %1, 一部が一ページ).")
            .arg(kMaxCopies),
        QStringLiteral("N"));
    parser.addOption(copies);
    const QCommandLineOption printAlignment(
        QStringLiteral("print-alignment"),
        QCoreApplication::translate("kestro::CommandLine", "ラベル用紙 STOCK の位置合わせ用紙を通常使うプリンタで"
                                                           "印刷します (STOCK は名前, 番号か製品番号)."),
        QStringLiteral("STOCK"));
    parser.addOption(printAlignment);
    const QCommandLineOption exportAlignment(
        QStringLiteral("export-alignment"),
        QCoreApplication::translate("kestro::CommandLine", "ラベル用紙 STOCK (FILE の位置に指定) の位置合わせ用紙を "
                                                           "PDF ファイル OUT.pdf に出力します."),
        QStringLiteral("OUT.pdf"));
    parser.addOption(exportAlignment);
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--print と --export-pdf で、CSV ファイル DATA.csv の一行を一枚のラベル"
                                    "に、FILE のラベル用紙を必要なだけ続けて出力します."),
        QStringLiteral("DATA.csv"));
    parser.addOption(csv);
    const QCommandLineOption fromImages(
        QStringLiteral("from-images"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--print と --export-pdf で、フォルダ DIR のディスクイメージ一つを一枚のラベルに、"
                                    "FILE のラベル用紙を必要なだけ続けて出力します (読めないイメージは理由を示して"
                                    "飛ばします)."),
        QStringLiteral("DIR"));
    parser.addOption(fromImages);
    const QCommandLineOption start(
        QStringLiteral("start"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--csv の一行目を置く一枚目のラベルの位置 (1 から). next で、前回の印刷で使用"
                                    "済みの位置のあと (--print だけ). 省略すると 1."),
        QStringLiteral("N"));
    parser.addOption(start);
    const QCommandLineOption encoding(
        QStringLiteral("encoding"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--csv の文字コード (utf-8 か cp932). 省略すると自動で判定します."),
        QStringLiteral("utf-8|cp932"));
    parser.addOption(encoding);
    const QCommandLineOption comma(
        QStringLiteral("comma"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--csv の「\"」で囲んだ値の中の「,」を置き換える文字 (， か 、). 省略すると、"
                                    "そのような値のある CSV ファイルは出力しません."),
        QStringLiteral("，|、"));
    parser.addOption(comma);
    const QCommandLineOption printer(
        QStringLiteral("printer"),
        QCoreApplication::translate("kestro::CommandLine",
                                    "--print と --print-alignment で使うプリンタ NAME. 省略すると通常"
                                    "使うプリンタ."),
        QStringLiteral("NAME"));
    parser.addOption(printer);
    const QCommandLineOption listStocks(
        QStringLiteral("list-stocks"),
        QCoreApplication::translate("kestro::CommandLine", "ラベル用紙の一覧 (番号, 名前, 製品番号, ラベルの数, 用紙の"
                                                           "大きさ) を表示します. STOCK には名前, 番号, 製品番号を指定"
                                                           "できます."));
    parser.addOption(listStocks);
    const QCommandLineOption importStocks(
        QStringLiteral("import-stocks"),
        QCoreApplication::translate("kestro::CommandLine", "ラベルのテンプレートのファイル TEMPLATES (*-templates.xml) "
                                                           "の四角いラベルの用紙をユーザー定義の用紙に取り込みます."),
        QStringLiteral("TEMPLATES"));
    parser.addOption(importStocks);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("kestro::CommandLine", "開くラベルファイル."),
                                 QStringLiteral("[FILE]"));

    // Built once all options are declared, because helpText() lists just those the parser knows by
    // then. --help prints it whole and `fail` takes its first line.
    const QString usage = HelpWithProgramName(parser.helpText());
    // Every usage error leaves through here: the reason, then the one usage line, then the status.
    // The reason may quote what the user typed, which is why it is escaped as a whole here and not
    // where each message is made.
    const auto fail = [&](const QString& reason) {
        err << ProgramName(arguments.value(0)) << ": " << EscapedControls(reason) << '\n'
            << usage.section(u'\n', 0, 0) << '\n';
        err.flush();
        return EndsWith(kUsageErrorStatus);
    };
    // parse() reports an unknown option or a missing value by returning false, where process()
    // would print its own text and exit. It comes before --help is looked at, so --help beside an
    // unknown option is still an error.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // The three options that only show something are answered before the combination checks, so
    // --help together with both --print and --export-pdf shows the help and ends with 0.
    if (parser.isSet(help)) {
        out << usage << ExitStatusHelpText();
        out.flush();
        return EndsWith(0);
    }
    if (parser.isSet(version)) {
        out << kProgramName << ' ' << kAppVersionText << '\n' << kCopyrightLine << '\n' << LicenceLine() << '\n';
        out.flush();
        return EndsWith(0);
    }
    if (parser.isSet(listStocks)) {
        // The user's stocks follow the products, numbered on from them.
        UserStockLibrary library(stocks, StocksFilePath(SettingsStore::StandardConfigRoot()));
        // A damaged stocks file does not stop the listing: the message goes to `err`, the list
        // still follows on `out`, and the status stays 0.
        if (const StocksFileRead read = library.Load(); read.damaged)
            err << ProgramName(arguments.value(0)) << ": " << StocksSetAsideMessage(read, library.path()) << '\n';
        for (const QString& line : StockListLines(stocks))
            out << line << '\n';
        out.flush();
        return EndsWith(0);
    }
    // A second value would silently take the place of the first.
    const QStringList given = parser.optionNames();
    // optionNames() has one entry for each time an option was given, so "--copies 2 --copies=3"
    // yields "copies" twice. Counting by name is enough because the options with a short and a
    // long form, help and version, have already returned.
    for (const QString& name : given)
        if (given.count(name) > 1)
            return fail(QCoreApplication::translate("kestro::CommandLine", "%1%2 は一度だけ指定できます.")
                            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QCoreApplication::translate("kestro::CommandLine", "開けるラベルファイルは一つだけです."));

    CommandLineRequest request;
    // Handled before the other actions, with `file` holding the template file instead of a label
    // file. The path is made absolute against the folder the program was started in.
    if (parser.isSet(importStocks)) {
        if (!files.isEmpty() || parser.isSet(exportPdf) || parser.isSet(print) || parser.isSet(printAlignment) ||
            parser.isSet(exportAlignment) || parser.isSet(labels) || parser.isSet(copies))
            return fail(QCoreApplication::translate(
                "kestro::CommandLine", "--import-stocks は他のオプションやファイルと一緒に指定できません."));
        request.action = CommandLineAction::ImportStocks;
        request.file = QFileInfo(parser.value(importStocks)).absoluteFilePath();
        return request;
    }
    // Each option set counts as 1, so --print with --export-pdf adds up to 2 and is refused. A sum
    // of 0 is allowed and leaves the action at OpenWindow.
    if (int(parser.isSet(exportPdf)) + parser.isSet(print) + parser.isSet(printAlignment) +
            parser.isSet(exportAlignment) >
        1)
        return fail(QCoreApplication::translate(
            "kestro::CommandLine",
            "--export-pdf, --print, --print-alignment, --export-alignment は一つだけ指定できます."));
    if (parser.isSet(printer)) {
        if (!parser.isSet(print) && !parser.isSet(printAlignment))
            return fail(QCoreApplication::translate("kestro::CommandLine",
                                                    "--printer は --print か --print-alignment と一緒に指定します."));
        request.printer = parser.value(printer);
        // An empty name in the request means the default printer, so a blank value, such as an
        // unset variable in a script, must be refused or it would print there unnoticed. The name
        // is trimmed for this test only and passed on as typed.
        if (request.printer.trimmed().isEmpty())
            return fail(
                QCoreApplication::translate("kestro::CommandLine", "--printer にプリンタの名前を指定してください."));
    }
    if (parser.isSet(csv) && parser.isSet(fromImages))
        return fail(
            QCoreApplication::translate("kestro::CommandLine", "--csv と --from-images は一緒に指定できません."));
    // --start also fits --from-images, while --encoding and --comma concern the text of a CSV
    // file. So "--from-images d --start 3" passes, and "--from-images d --encoding cp932" is
    // refused.
    if (!parser.isSet(csv))
        for (const QCommandLineOption* mergeOnly : {&start, &encoding, &comma})
            if (parser.isSet(*mergeOnly) && !(mergeOnly == &start && parser.isSet(fromImages)))
                return fail(
                    QCoreApplication::translate("kestro::CommandLine", "--%1 は --csv と一緒にだけ指定できます.")
                        .arg(mergeOnly->names().constFirst()));
    // The merge option given, as the messages about it name it.
    const QString mergeOption = parser.isSet(fromImages) ? QStringLiteral("--from-images") : QStringLiteral("--csv");
    // Returns before `file` is filled in, so an alignment request names its sheet by `stock`
    // alone.
    if (parser.isSet(printAlignment) || parser.isSet(exportAlignment)) {
        if (parser.isSet(csv) || parser.isSet(fromImages))
            return fail(QCoreApplication::translate("kestro::CommandLine", "位置合わせ用紙には %1 を指定できません.")
                            .arg(mergeOption));
        if (parser.isSet(labels) || parser.isSet(copies))
            return fail(QCoreApplication::translate("kestro::CommandLine",
                                                    "位置合わせ用紙には --labels と --copies を指定できません."));
        if (parser.isSet(printAlignment)) {
            if (!files.isEmpty())
                return fail(QCoreApplication::translate("kestro::CommandLine",
                                                        "--print-alignment にはファイルを指定できません."));
            request.action = CommandLineAction::PrintAlignment;
            request.stock = parser.value(printAlignment);
        } else {
            // The value of --export-alignment is the PDF path, so the stock has to come from the
            // FILE position. It is kept as typed, not made into an absolute path, because it is a
            // name or number to look up.
            if (files.isEmpty())
                return fail(QCoreApplication::translate("kestro::CommandLine",
                                                        "位置合わせ用紙のラベル用紙 STOCK を指定してください."));
            request.action = CommandLineAction::ExportAlignment;
            request.pdfPath = QFileInfo(parser.value(exportAlignment)).absoluteFilePath();
            request.stock = files[0];
        }
        return request;
    }
    // Empty stands for no file named: the window may open that way, while printing and exporting
    // refuse it further down.
    request.file = files.isEmpty() ? QString() : QFileInfo(files[0]).absoluteFilePath();
    if (parser.isSet(exportPdf)) {
        request.action = CommandLineAction::ExportPdf;
        request.pdfPath = QFileInfo(parser.value(exportPdf)).absoluteFilePath();
    } else if (parser.isSet(print)) {
        request.action = CommandLineAction::Print;
    }
    // No output option was given. Options that shape an output are refused here instead of being
    // ignored, and the request returns before the test that demands a file.
    if (request.action == CommandLineAction::OpenWindow) {
        if (parser.isSet(labels) || parser.isSet(copies))
            return fail(QCoreApplication::translate(
                "kestro::CommandLine", "--labels と --copies は --print か --export-pdf と一緒に指定します."));
        if (parser.isSet(csv) || parser.isSet(fromImages))
            return fail(
                QCoreApplication::translate("kestro::CommandLine", "%1 は --print か --export-pdf と一緒に指定します.")
                    .arg(mergeOption));
        return request;
    }
    // From here on the action is Print or ExportPdf, and both need a label file.
    if (request.file.isEmpty())
        return fail(
            QCoreApplication::translate("kestro::CommandLine", "出力するラベルファイル FILE を指定してください."));
    if (parser.isSet(csv) || parser.isSet(fromImages)) {
        // The positions of one sheet and its copies say nothing plain about a run of many sheets.
        if (parser.isSet(labels) || parser.isSet(copies))
            return fail(QCoreApplication::translate("kestro::CommandLine",
                                                    "%1 には --labels と --copies を指定できません. 一枚目の開始位置は "
                                                    "--start で指定します.")
                            .arg(mergeOption));
        HeadlessCsvMerge merge;
        merge.fromImages = parser.isSet(fromImages);
        // Holds the image folder instead of a CSV file when fromImages is set; whoever uses the
        // path must look at that flag.
        merge.csvPath = QFileInfo(parser.value(merge.fromImages ? fromImages : csv)).absoluteFilePath();
        // Tested before the number is read, as the word would otherwise be refused as a bad
        // position.
        if (parser.isSet(start) && IsNext(parser.value(start))) {
            if (request.action != CommandLineAction::Print)
                return fail(NextOnlyForPrintText());
            merge.next = true;
        } else if (parser.isSet(start)) {
            bool number = false;
            merge.firstLabel = parser.value(start).trimmed().toInt(&number);
            // "abc", an empty value and a number too large for int all clear `number`, and "0"
            // converts but is below 1. There is no upper limit here, since the label file, and
            // with it the number of labels on its sheet, has not been read yet.
            if (!number || merge.firstLabel < 1)
                return fail(QCoreApplication::translate(
                                "kestro::CommandLine",
                                "開始位置 \"%1\" が正しくありません. 1 から数えた位置を指定してください.")
                                .arg(parser.value(start)));
        }
        if (parser.isSet(encoding)) {
            // Case and outer blanks do not matter, so "UTF-8" and "utf8" both choose Utf8. Without
            // the option the field keeps its initial value.
            const QString name = parser.value(encoding).trimmed().toLower();
            if (name == QStringLiteral("utf-8") || name == QStringLiteral("utf8"))
                merge.encoding = CsvEncoding::Utf8;
            else if (name == QStringLiteral("cp932"))
                merge.encoding = CsvEncoding::Cp932;
            else
                return fail(
                    QCoreApplication::translate("kestro::CommandLine",
                                                "文字コード \"%1\" は使えません. utf-8 か cp932 を指定してください.")
                        .arg(parser.value(encoding)));
        }
        if (parser.isSet(comma)) {
            // The characters accepted come from CommaReplacementCharacter and are not repeated
            // here. Its result is dereferenced unchecked, so `replaces` may be called only with a
            // replacement that has a character.
            const QString by = parser.value(comma).trimmed();
            const auto replaces = [&by](CommaReplacement commas) {
                return by == QString(*CommaReplacementCharacter(commas));
            };
            if (replaces(CommaReplacement::FullWidth))
                merge.commas = CommaReplacement::FullWidth;
            else if (replaces(CommaReplacement::Ideographic))
                merge.commas = CommaReplacement::Ideographic;
            else
                return fail(
                    QCoreApplication::translate("kestro::CommandLine",
                                                "\"%1\" では「,」を置き換えられません. ， か 、 を指定してください.")
                        .arg(parser.value(comma)));
        }
        request.merge = merge;
        return request;
    }
    // The list is passed on as text, and its form is not checked here. An option not given yields
    // an empty text, which stands for all positions.
    request.selection.labels = parser.value(labels);
    if (IsNext(request.selection.labels)) {
        if (request.action != CommandLineAction::Print)
            return fail(NextOnlyForPrintText());
        // The word is taken out of the list and becomes a flag, so that it is not read as
        // positions later.
        request.selection.labels.clear();
        request.selection.next = true;
    } else if (parser.isSet(labels) && request.selection.labels.trimmed().isEmpty())
        return fail(QCoreApplication::translate("kestro::CommandLine", "--labels にラベルの位置を指定してください."));
    if (parser.isSet(copies)) {
        bool number = false;
        request.selection.copies = parser.value(copies).trimmed().toInt(&number);
        // Both ends are included: 1 and kMaxCopies pass, while 0 and kMaxCopies + 1 are refused,
        // as is text that is no number.
        if (!number || request.selection.copies < 1 || request.selection.copies > kMaxCopies)
            return fail(
                QCoreApplication::translate("kestro::CommandLine",
                                            "部数 \"%1\" が正しくありません. 1 から %2 までの数を指定してください.")
                    .arg(parser.value(copies))
                    .arg(kMaxCopies));
    }
    return request;
}

} // namespace kestro
