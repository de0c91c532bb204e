// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "base/cp932.h"
#include "base/product.h"
#include "document/labelfile.h"
#include "layout/sheetfixture.h"
#include "platform/settingsstore.h"
#include "print/pdftools.h"
#include "support/documents.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestro {
namespace {

// The command line read as the program reads it, and what it wrote on standard output and standard error.
struct ReadResult {
    // The tests unpack this struct with structured bindings as [request, out, err], so the order
    // of the three fields is part of its contract. Swapping out and err would still compile, since
    // both are strings, and would turn the checks round.
    CommandLineRequest request;
    QString out;
    QString err;
};

// Takes the list as a process gets it, with the program's name first; the callers put "kestro-v"
// or a whole path in front of the options of a row. Without it the first option would be taken for
// the program's name.
ReadResult Read(const QStringList& arguments)
{
    ReadResult read;
    // A fresh catalogue for each reading, so one row of a table cannot affect the next.
    StockCatalogue stocks;
    // Both streams write into strings that belong to the result. They are declared after it and so
    // destroyed before it, and never point at a string that is gone.
    QTextStream out(&read.out);
    QTextStream err(&read.err);
    read.request = ReadCommandLine(arguments, stocks, out, err);
    // Flushing makes the strings complete before the result is handed back. The destructors of the
    // streams run after the return value has been formed, so they are not what the result should
    // depend on.
    out.flush();
    err.flush();
    return read;
}

TEST(CommandLine, answersHelpAndVersionRefusesWhatItDoesNotKnowAndNamesTheFileToOpen)
{
    // The file named on the command line comes back absolute, resolved against the current
    // directory. The expected value is built the same way, so the test does not depend on where it
    // is started.
    const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("sample.dat"));
    const struct {
        QStringList arguments;
        // Without a value the program is to go on, here to the window; with one it is to end with
        // that status. An empty optional and 0 are therefore different answers: "sample.dat" gives
        // none, "--help" gives 0.
        std::optional<int> exitStatus;
        QString file;
        const char16_t* onOut; // a part of what goes to standard output
        bool onErr;            // whether anything goes to standard error
    } cases[] = {
        {{}, std::nullopt, {}, u"", false},
        {{"sample.dat"}, std::nullopt, absolute, u"", false},
        {{absolute}, std::nullopt, absolute, u"", false},
        {{"--help"}, 0, {}, u"--version", false},
        {{"-h"}, 0, {}, u"FILE", false},
        {{"--version"}, 0, {}, u"kestro-v Ver 2.11", false},
        {{"--version"}, 0, {}, u"GPL-3.0-or-later", false},
        {{"--print-everything"}, 2, {}, u"", true},
        {{"-x", "sample.dat"}, 2, {}, u"", true},
        {{"one.dat", "two.dat"}, 2, {}, u"", true},
        {{"--help"}, 0, {}, u"--export-pdf", false},
        {{"--help"}, 0, {}, u"--copies", false},
        {{"--help"}, 0, {}, u"終了コード", false},
        {{"--help"}, 0, {}, u"\n  3  ラベルファイルが壊れていた", false},
    };
    // The same checks run for every row, and the trace prints the row's command line when one
    // fails.
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("/usr/bin/kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        EXPECT_EQ(request.file, c.file);
        // An empty expected part is contained in any string, so for those rows this line proves
        // nothing and the next one does the work.
        EXPECT_TRUE(out.contains(QString::fromUtf16(c.onOut))) << out.toStdString();
        // Standard output is used exactly when the status is 0. An empty optional compares unequal
        // to 0, so a row that goes on to open "sample.dat" must leave standard output empty, as
        // must a row refused with 2.
        EXPECT_EQ(!out.isEmpty(), c.exitStatus == 0);
        EXPECT_EQ(!err.isEmpty(), c.onErr) << err.toStdString();
    }
}

// An accepted row is compared field by field. For a refused row the status and the presence of a
// message are what count: the loop leaves it before the action, path, labels and copies in the
// table are looked at.
TEST(CommandLine, readsExportAndPrintWithTheirPositionsAndCopies)
{
    const QString sheet = QDir::current().absoluteFilePath(QStringLiteral("sheet.dat"));
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("out.pdf"));
    using enum CommandLineAction;
    // The rows hold both ends of the range for --copies: 99 is taken, 0 and 100 are refused, and
    // so is "two". They also show that --labels, --copies, --printer and --csv need an action to
    // go with, and that --print and --export-pdf exclude each other. Both spellings, "--copies 3"
    // and "--copies=99", are read.
    const struct {
        QStringList arguments;
        std::optional<int> exitStatus;
        CommandLineAction action;
        QString pdfPath;
        // The list is kept as the text that was typed: "1-4,7" stays "1-4,7" in the request.
        // Whether the sheet has those positions cannot be told yet, because the label file has not
        // been read at this point.
        QString labels;
        // 1 when --copies is not given.
        int copies;
    } cases[] = {
        {{"--export-pdf", "out.pdf", "sheet.dat"}, std::nullopt, ExportPdf, pdf, {}, 1},
        {{"--print", "sheet.dat"}, std::nullopt, Print, {}, {}, 1},
        {{"--print", "--labels", "1-4,7", "--copies", "3", "sheet.dat"}, std::nullopt, Print, {}, "1-4,7", 3},
        {{"--export-pdf=out.pdf", "--copies=99", "sheet.dat"}, std::nullopt, ExportPdf, pdf, {}, 99},
        {{"--print"}, 2, Print, {}, {}, 1},
        {{"--export-pdf", "out.pdf"}, 2, ExportPdf, {}, {}, 1},
        {{"--print", "--export-pdf", "out.pdf", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--labels", "1", "sheet.dat"}, 2, OpenWindow, {}, {}, 1},
        {{"--copies", "2", "sheet.dat"}, 2, OpenWindow, {}, {}, 1},
        {{"--print", "--copies", "0", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--print", "--copies", "100", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--print", "--copies", "two", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--print", "--labels", " ", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--print", "--printer", "", "sheet.dat"}, 2, Print, {}, {}, 1},
        {{"--export-pdf", "out.pdf", "--printer", "Second", "sheet.dat"}, 2, ExportPdf, {}, {}, 1},
        {{"--printer", "Second", "sheet.dat"}, 2, OpenWindow, {}, {}, 1},
        {{"--csv", "box.csv", "sheet.dat"}, 2, OpenWindow, {}, {}, 1},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        // Tests whether the optional holds a value, not whether the value is 0. It works as
        // "accepted means silent" because each status in this table is 2.
        EXPECT_EQ(err.isEmpty(), !c.exitStatus) << err.toStdString();
        // A refused request promises nothing about its other fields, so they are not compared.
        if (request.exitStatus)
            continue;
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.file, sheet);
        EXPECT_EQ(request.pdfPath, c.pdfPath);
        EXPECT_EQ(request.selection.labels, c.labels);
        EXPECT_EQ(request.selection.copies, c.copies);
    }
}

TEST(CommandLine, readsAMergeWithItsStartEncodingAndPrinter)
{
    const QString sheet = QDir::current().absoluteFilePath(QStringLiteral("sheet.dat"));
    const QString csv = QDir::current().absoluteFilePath(QStringLiteral("box.csv"));
    using enum CommandLineAction;
    // Rows without an option show its default: position 1, detected encoding, the default printer
    // name left empty. Blanks around the start are dropped, so " 5 " is read as 5, and the
    // encoding is taken in capitals as well as in small letters.
    const struct {
        QStringList arguments;
        CommandLineAction action;
        int firstLabel;
        CsvEncoding encoding;
        QString printer;
        // Has a default so that a row about something else can leave it out. Refuse is what a
        // merge gets when --comma is not given.
        CommaReplacement commas = CommaReplacement::Refuse;
    } cases[] = {
        {{"--csv", "box.csv", "--export-pdf", "out.pdf", "sheet.dat"}, ExportPdf, 1, CsvEncoding::Detect, {}},
        {{"--print", "--csv=box.csv", "--start", " 5 ", "--encoding", "CP932", "--printer", "Second", "sheet.dat"},
         Print,
         5,
         CsvEncoding::Cp932,
         "Second"},
        {{"--print", "--csv", "box.csv", "--encoding", "utf-8", "sheet.dat"}, Print, 1, CsvEncoding::Utf8, {}},
        {{"--print", "--csv", "box.csv", "--comma", "，", "sheet.dat"},
         Print,
         1,
         CsvEncoding::Detect,
         {},
         CommaReplacement::FullWidth},
        {{"--csv", "box.csv", "--comma=、", "--export-pdf", "out.pdf", "sheet.dat"},
         ExportPdf,
         1,
         CsvEncoding::Detect,
         {},
         CommaReplacement::Ideographic},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        // Ends the test at the first row that is refused, with the message of the reader, since
        // the checks below need a request that was accepted.
        ASSERT_EQ(request.exitStatus, std::nullopt) << err.toStdString();
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.file, sheet);
        // Must hold before the lines below look into the optional; going on without it would read
        // a merge that is not there.
        ASSERT_TRUE(request.merge.has_value());
        EXPECT_EQ(request.merge->csvPath, csv);
        EXPECT_EQ(request.merge->firstLabel, c.firstLabel);
        EXPECT_EQ(request.merge->encoding, c.encoding);
        EXPECT_EQ(request.merge->commas, c.commas);
        EXPECT_EQ(request.printer, c.printer);
        // A merge from a CSV file and one from a folder of images share the same structure, and
        // this flag tells them apart.
        EXPECT_FALSE(request.merge->fromImages);
    }
}

TEST(CommandLine, readsAMergeOfAFoldersImages_alone)
{
    // Adds the program's name, passes what was said on standard error out through the reference,
    // and returns the request alone. Each call replaces the earlier text in err.
    const auto read = [](const QStringList& arguments, QString& err) {
        ReadResult read = Read(QStringList{QStringLiteral("kestro-v")} + arguments);
        err = read.err;
        return read.request;
    };
    QString err;
    const CommandLineRequest request =
        read({"--from-images", "set", "--start", "3", "--export-pdf", "out.pdf", "sheet.dat"}, err);
    ASSERT_EQ(request.exitStatus, std::nullopt) << err.toStdString();
    ASSERT_TRUE(request.merge.has_value());
    EXPECT_TRUE(request.merge->fromImages);
    // The folder of images travels in csvPath, made absolute like a CSV file's name. Code that
    // uses csvPath therefore has to look at fromImages first to know whether it names a file or a
    // folder.
    EXPECT_EQ(request.merge->csvPath, QDir::current().absoluteFilePath(QStringLiteral("set")));
    EXPECT_EQ(request.merge->firstLabel, 3);
    EXPECT_EQ(request.action, CommandLineAction::ExportPdf);

    err.clear();
    // Two sources for one merge are refused even though the rest of the line, an action and a
    // label file, is complete.
    EXPECT_EQ(read({"--from-images", "set", "--csv", "box.csv", "--print", "sheet.dat"}, err).exitStatus, 2);
    EXPECT_TRUE(err.contains(QStringLiteral("--csv と --from-images は一緒に指定できません."))) << err.toStdString();

    // What cannot go with it is said of --from-images itself.
    const struct {
        QStringList arguments;
        const char16_t* said;
    } refused[] = {
        {{"--from-images", "set", "--export-alignment", "out.pdf", "1"},
         u"位置合わせ用紙には --from-images を指定できません."},
        {{"--from-images", "set", "sheet.dat"}, u"--from-images は --print か --export-pdf と一緒に指定します."},
        {{"--from-images", "set", "--labels", "1", "--print", "sheet.dat"}, u"--from-images には --labels と --copies"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        err.clear();
        // These are usage errors found while reading the arguments: neither the folder "set" nor
        // "sheet.dat" has to exist for them.
        EXPECT_EQ(read(c.arguments, err).exitStatus, 2);
        EXPECT_TRUE(err.contains(QString::fromUtf16(c.said))) << err.toStdString();
    }
}

// The merge's own options name themselves when they come without --csv, and --comma takes only the two characters
// the merge dialog offers.
TEST(CommandLine, theMergesOptionsAreRefusedWithoutACsvOrWithAnotherComma)
{
    // In the first three rows an action and a label file are present, so the missing --csv is the
    // one thing wrong. The last row has its CSV and fails on the value alone, which the message
    // quotes back.
    const struct {
        QStringList arguments;
        const char16_t* said;
    } cases[] = {
        {{"--start", "3", "--print", "sheet.dat"}, u"--start は --csv と一緒にだけ指定できます."},
        {{"--encoding", "cp932", "--print", "sheet.dat"}, u"--encoding は --csv と一緒にだけ指定できます."},
        {{"--comma", "，", "--export-pdf", "out.pdf", "sheet.dat"}, u"--comma は --csv と一緒にだけ指定できます."},
        {{"--print", "--csv", "box.csv", "--comma", ";", "sheet.dat"},
         u"\";\" では「,」を置き換えられません. ， か 、 を指定してください."},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, 2);
        // Compares the whole first line, the program's name included. Anything that follows it on
        // standard error is left out of the comparison.
        EXPECT_EQ(err.section(u'\n', 0, 0), QStringLiteral("kestro-v: ") + QString::fromUtf16(c.said));
    }
}

// "next" goes on after the positions used on the stock's last sheet: a print has such a sheet, a PDF has none.
TEST(CommandLine, readsNextForAPrintAndRefusesItForAnExport)
{
    // The word is matched without the blanks around it: " next " counts as next. "nex" is not the
    // word, so it passes here as an ordinary list of positions, with status left empty and next
    // left false.
    const struct {
        QStringList arguments;
        std::optional<int> exitStatus;
        bool labelsNext;
        bool startNext;
    } cases[] = {
        {{"--print", "--labels", "next", "--copies", "2", "sheet.dat"}, std::nullopt, true, false},
        {{"--print", "--csv", "box.csv", "--start", " next ", "sheet.dat"}, std::nullopt, false, true},
        {{"--print", "--csv", "box.csv", "--start", "4", "sheet.dat"}, std::nullopt, false, false},
        {{"--export-pdf", "out.pdf", "--labels", "next", "sheet.dat"}, 2, false, false},
        {{"--export-pdf", "out.pdf", "--csv", "box.csv", "--start", "next", "sheet.dat"}, 2, false, false},
        {{"--print", "--labels", "nex", "sheet.dat"}, std::nullopt, false, false}, // a list, refused by the job
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        // The two refused rows, one with --labels and one with --start, must give the same
        // message, which names both options.
        if (request.exitStatus) {
            EXPECT_TRUE(err.startsWith(
                QStringLiteral("kestro-v: --labels next と --start next は --print と一緒に指定します.\n")))
                << err.toStdString();
            continue;
        }
        EXPECT_EQ(request.selection.next, c.labelsNext);
        // When next is chosen the list stays empty, so the word "next" itself never reaches code
        // that expects positions such as "1-4,7". For the other rows the condition is true without
        // looking at the list.
        EXPECT_TRUE(!c.labelsNext || request.selection.labels.isEmpty());
        // The merge is absent in rows without --csv. The test for it comes first, so next is read
        // only from a merge that exists, and a missing merge counts as false.
        EXPECT_EQ(request.merge && request.merge->next, c.startNext);
    }
}

TEST(CommandLine, readsTheAlignmentSheetsStockAndRefusesWhatDoesNotGoWithIt)
{
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("align.pdf"));
    using enum CommandLineAction;
    // The stock takes the place of the label file as the one positional argument. It is kept as
    // typed, blanks included: " Stock A " comes back with them. A missing stock, a second
    // positional argument, or an option for labels, copies or a CSV gives status 2.
    const struct {
        QStringList arguments;
        std::optional<int> exitStatus;
        CommandLineAction action;
        QString pdfPath;
        QString stock;
    } cases[] = {
        {{"--print-alignment", " Stock A "}, std::nullopt, PrintAlignment, {}, " Stock A "},
        {{"--export-alignment", "align.pdf", "Stock A"}, std::nullopt, ExportAlignment, pdf, "Stock A"},
        {{"--export-alignment", "align.pdf"}, 2, ExportAlignment, {}, {}},
        {{"--print-alignment", "Stock A", "sheet.dat"}, 2, PrintAlignment, {}, {}},
        {{"--print-alignment", "Stock A", "--print", "sheet.dat"}, 2, PrintAlignment, {}, {}},
        {{"--print-alignment", "Stock A", "--copies", "2"}, 2, PrintAlignment, {}, {}},
        {{"--print-alignment", "Stock A", "--labels", "1"}, 2, PrintAlignment, {}, {}},
        {{"--export-alignment", "align.pdf", "--labels", "1-2", "Stock A"}, 2, ExportAlignment, {}, {}},
        {{"--print-alignment", "Stock A", "--csv", "box.csv"}, 2, PrintAlignment, {}, {}},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        EXPECT_EQ(err.isEmpty(), !c.exitStatus) << err.toStdString();
        // As with the other tables, the expected fields of a refused row are placeholders and are
        // not compared.
        if (request.exitStatus)
            continue;
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.pdfPath, c.pdfPath);
        EXPECT_EQ(request.stock, c.stock);
    }
}

// An option given twice is refused rather than letting the second value win, and what the user typed comes back
// with its control characters escaped, so that nothing reaches the terminal as a command.
TEST(CommandLine, refusesAnOptionGivenTwiceAndEchoesControlCharactersEscaped)
{
    // The strings on the left hold real control characters, while the expected messages hold the
    // text that replaces them: the single byte 1b must come back as the four characters \x1b. The
    // last row has them in the name of an option rather than in a value.
    const struct {
        QStringList arguments;
        const char16_t* message; // a part of the first line on standard error
    } cases[] = {
        {{"--export-pdf", "a.pdf", "--export-pdf", "b.pdf", "sheet.dat"},
         u"kestro-v: --export-pdf は一度だけ指定できます."},
        {{"--print", "--labels", "1", "--labels", "2", "sheet.dat"}, u"kestro-v: --labels は一度だけ指定できます."},
        {{"--print", "--copies=2", "--copies=3", "sheet.dat"}, u"kestro-v: --copies は一度だけ指定できます."},
        {{"--print", "--copies", "\x1b]0;title\x07", "sheet.dat"},
         u"kestro-v: 部数 \"\\x1b]0;title\\x07\" が正しくありません. 1 から 99 までの数を指定してください."},
        {{"--\x1b[2Jwipe"}, u"'\\x1b[2Jwipe'"},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const auto [request, out, err] = Read(arguments);
        EXPECT_EQ(request.exitStatus, kUsageErrorStatus);
        // The first line is cut off before the check for control characters below. The newline
        // that ends it is a control character itself and would otherwise make that check fail.
        const QString first = err.section(u'\n', 0, 0);
        EXPECT_TRUE(first.contains(QString::fromUtf16(c.message))) << first.toStdString();
        // Covers the codes 00 to 1f and 7f. The check above finds the escaped form; this one makes
        // sure that the raw character does not stand there as well.
        EXPECT_FALSE(first.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")))) << first.toStdString();
    }
}

// A name that is not UTF-8 would be read or written under another name: it is refused, showing its bytes.
TEST(CommandLine, anArgumentThatIsNotUtf8IsRefusedWithItsBytes)
{
    // The third argument is the UTF-8 form of ラ, three bytes for one character. It shows that a
    // name outside ASCII is accepted as long as its bytes are UTF-8.
    const char* const valid[] = {"/usr/bin/kestro-v", "--export-pdf", "\xe3\x83\xa9.pdf", "sheet.dat"};
    QString err;
    QTextStream errStream(&err);
    EXPECT_EQ(DecodeArguments(4, valid, errStream),
              QStringList({"/usr/bin/kestro-v", "--export-pdf", QString::fromUtf16(u"ラ.pdf"), "sheet.dat"}));
    EXPECT_TRUE(err.isEmpty());

    // Starts with the byte 83, which cannot begin a character in UTF-8. The bytes after each 83
    // are plain ASCII letters, so the message shows them as they are: 83 65 becomes \x83e, 83 58
    // becomes \x83X and 83 67 becomes \x83g.
    const char* const cp932[] = {"/usr/bin/kestro-v", "--export-pdf", "out.pdf", "\x83\x65\x83\x58\x83\x67.dat"};
    // One bad argument makes the whole list fail: the result is empty rather than a list with a
    // gap or with replacement characters in it.
    EXPECT_EQ(DecodeArguments(4, cp932, errStream), std::nullopt);
    EXPECT_EQ(err,
              QStringLiteral("kestro-v: 引数 \"\\x83e\\x83X\\x83g.dat\" は UTF-8 ではありません. この名前のファイルは"
                             "読むことも書くこともできないので、UTF-8 の名前に変えてください.\n"));
}

// The real program, with no display to open a window on: it answers and ends before it would need one.
TEST(CommandLine, theProgramAnswersWithoutOpeningAWindow)
{
    // Each row expects its text on one stream and nothing on the other: help and version on
    // standard output, the complaint about an unknown option on standard error.
    const struct {
        const char* argument;
        int exitStatus;
        bool toOut;
    } cases[] = {{"--help", 0, true}, {"--version", 0, true}, {"--no-such-option", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess program;
        // QT_QPA_PLATFORM is taken out along with the two display variables. A test run often sets
        // it to "offscreen", and then a program that did try to open a window would succeed and
        // the fault would go unseen.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QLatin1String(c.argument)});
        ASSERT_TRUE(program.waitForFinished(10000));
        // Checked beside the exit code because the code means something else after a crash:
        // QProcess then gives the number of the signal.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        EXPECT_EQ(!program.readAllStandardOutput().isEmpty(), c.toOut);
        EXPECT_EQ(!program.readAllStandardError().isEmpty(), !c.toOut);
    }
}

// The real program with its environment for a run without a window: no display, and a settings folder of its own.
QProcessEnvironment WindowlessEnvironment(const QString& configRoot)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // Points the settings at a folder of the test, so that a run neither reads nor changes what
    // the user running the tests has configured. Runs given the same folder see each other's
    // settings, which some tests rely on.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configRoot);
    return environment;
}

// The program with no display to open a window on, and no settings of the user's.
class ProgramRun {
public:
    // The environment is set once and holds for every later run of this object. The folder need
    // not exist yet: callers pass a "config" that nothing has created.
    explicit ProgramRun(const QString& configFolder)
    {
        m_program.setProcessEnvironment(WindowlessEnvironment(configFolder));
    }

    int run(const QStringList& arguments) { return runProgram(QStringLiteral(KESTRO_V_EXECUTABLE), arguments); }

    // Starts the program, waits for its end and collects both streams, then returns the exit code.
    // The checks are EXPECT and not ASSERT because ASSERT returns without a value and cannot stand
    // in a function that returns int.
    int runProgram(const QString& executable, const QStringList& arguments)
    {
        m_program.start(executable, arguments);
        // The wait lets up to a minute pass, as the merge of 300 rows goes through here too.
        // Output is read after the end, so both strings are complete.
        EXPECT_TRUE(m_program.waitForFinished(60000));
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        out = QString::fromUtf8(m_program.readAllStandardOutput());
        err = QString::fromUtf8(m_program.readAllStandardError());
        return m_program.exitCode();
    }

    // Replaced by each run, like err below, so a test has to look at them before it starts the
    // next one.
    QString out;
    QString err;

private:
    // One process object serves several runs in turn. That works because runProgram waits for the
    // end before it returns.
    QProcess m_program;
};

// Started by its whole path, the program still calls itself kestro-v; every option's text ends as the others do.
TEST(CommandLine, theUsageLineSaysKestroVAndTheOptionTextsEndAlike)
{
    QTemporaryDir dir;
    ProgramRun program(dir.path());
    ASSERT_EQ(program.run({QStringLiteral("--help")}), 0);
    const QStringList lines = program.out.split(u'\n');
    // The first line is the usage line. A slash in it would mean that the path the program was
    // started by had found its way in.
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" kestro-v [")) && !lines[0].contains(u'/')) << lines[0].toStdString();
    QStringList options;
    for (const QString& line : lines) {
        // Puts each option's text back together from wrapped lines. Two blanks and a dash begin a
        // new entry, three blanks continue the last one, and the first empty line after an entry
        // ends the list. An option wrapped over two lines thus becomes one string, and its last
        // character is the end of the whole text.
        if (line.startsWith(QStringLiteral("  -")))
            options << line.simplified();
        else if (!options.isEmpty() && line.startsWith(QStringLiteral("   ")))
            options.last() += line.simplified();
        else if (!options.isEmpty() && line.trimmed().isEmpty())
            break;
    }
    // Without a lower bound the loop below would pass on an empty list, for example after a change
    // in how the help is indented.
    EXPECT_GE(options.size(), 12);
    // The line for FILE does not begin with a dash, so the loop above does not collect it. If
    // there is no such line, value(0) gives an empty string, which fails the check for the final
    // full stop.
    options << lines.filter(QStringLiteral("  FILE ")).value(0).simplified();
    for (const QString& option : options)
        EXPECT_TRUE(option.endsWith(u'.')) << option.toStdString();
    EXPECT_TRUE(program.out.contains(QStringLiteral("--list-stocks")));

    EXPECT_EQ(program.run({QStringLiteral("--version")}), 0);
    EXPECT_TRUE(program.out.startsWith(QStringLiteral("kestro-v Ver "))) << program.out.toStdString();
    EXPECT_EQ(program.run({QStringLiteral("--no-such-option")}), 2);
    EXPECT_TRUE(program.err.contains(QStringLiteral(" kestro-v [")) && !program.err.contains(u'/'))
        << program.err.toStdString();

    ASSERT_EQ(program.run({QStringLiteral("--list-stocks")}), 0);
    // The output ends in a newline, and splitting would leave an empty string after it. Skipping
    // empty parts makes the size the number of stocks.
    const QStringList stocks = program.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(stocks.size(), 44);
    // The numbers printed start at 1, so index 41 holds number 42. The fields are separated by
    // tabs, since the name itself contains runs of blanks.
    EXPECT_EQ(stocks[41],
              QStringLiteral("42\tコクヨ社製品    ＬＢＰ－７６６４    (ＦＤ 3.5inh)\tLBP-7664\t8\tA4 210x297mm"));
}

// Export without a display: the PDF is written with the pages and positions asked for; a list that the sheet does not
// have is refused with status 2 before anything is written; a file that cannot be read fails with its message.
TEST(CommandLine, theProgramExportsWithoutAWindowAndRefusesWhatTheSheetDoesNotHave)
{
    QTemporaryDir dir;
    LabelDocument document = test::BuiltInDocument();
    const int positions = document.LabelCount;
    // Each position gets a text that names it, so the words in the PDF show which positions were
    // printed: position 2 gives "Label2".
    for (int label = 0; label < positions; ++label)
        document.Texts[label].setItem(0, QStringLiteral("Label%1").arg(label + 1));
    const QString sheet = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, document).saved);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    // The first number beyond the sheet, so the row that uses it tests the limit itself and not
    // just some large number.
    const QString tooFar = QString::number(positions + 1);
    // Two copies of position 2 come out as two pages with one word each. For the alignment sheet a
    // stock may be named by its full name with blanks around it, by its number in --list-stocks,
    // or by its model name: "42" and "ＬＢＰ－７６６４" are the same entry. A bad list or an unknown stock
    // gives 2, a file that cannot be read gives 1.
    const struct {
        QStringList arguments;
        int exitStatus;
        int pages;         // 0 when no PDF may be written
        // Left empty where the words are not compared; then the number of pages is what the row
        // checks.
        QStringList texts; // the words of every page
    } cases[] = {
        {{"--export-pdf", pdf, sheet}, 0, 1, {}},
        {{"--export-pdf", pdf, "--labels", "2", "--copies", "2", sheet}, 0, 2, {"Label2", "Label2"}},
        {{"--export-pdf", pdf, "--labels", "0", sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, "--labels", tooFar, sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, "--labels", "a-b", sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, dir.filePath(QStringLiteral("missing.dat"))}, 1, 0, {}},
        // The sheet, and its instructions on a page of their own.
        {{"--export-alignment", pdf, QStringLiteral(" ") + document.LabelStyleName + QStringLiteral(" ")}, 0, 2, {}},
        {{"--export-alignment", pdf, "no such stock"}, 2, 0, {}},
        {{"--export-alignment", pdf, "42"}, 0, 2, {}},
        {{"--export-alignment", pdf, "ＬＢＰ－７６６４"}, 0, 2, {}},
        {{"--export-alignment", pdf, "OP874"}, 2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Takes away the PDF of the row before. Otherwise a refused row would find that file and
        // seem to have written one.
        QFile::remove(pdf);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // The alignment sheet reads the registered correction: none here.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Messages carry the program's name in front, and they must appear exactly when the status
        // is not 0.
        EXPECT_EQ(err.contains(QStringLiteral("kestro-v: ")), c.exitStatus != 0) << err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.pages > 0);
        // Without poppler the status, the streams and the presence of the file are still checked;
        // what needs the tools to look inside the PDF is left out.
        if (c.pages == 0 || !test::HasPoppler())
            continue;
        EXPECT_EQ(test::PdfPageCount(pdf), c.pages);
        if (c.texts.isEmpty())
            continue;
        QStringList words;
        for (const test::PdfWord& word : test::PdfWords(pdf))
            words << word.text;
        EXPECT_EQ(words, c.texts);
    }
}

// A 16-label sheet (2 columns of 8) whose first two items are on at the label's corner and 5 mm below it, every
// position holding a text of its own.
LabelDocument MergeTemplate()
{
    // The texts "Old1", "Older1" and so on are there to be replaced. A merge that left one
    // standing is found by the prefix "Old", which covers both items.
    LabelDocument document = test::SheetOf(LayoutFamily::A4_FD5_Short);
    for (int label = 1; label <= 16; ++label) {
        // Labels are counted from 1 here and items from 0.
        test::EnableItem(document, label, 0, QStringLiteral("Old%1").arg(label));
        test::EnableItem(document, label, 1, QStringLiteral("Older%1").arg(label), 0, 5);
    }
    return document;
}

// 300 rows from position 5 of a 16-label sheet take 19 sheets (12 on the first, 16 on each of the next 17, 16 on the
// last): every row's two texts stand at its label's corner of its page, the first four labels of page 1 stay empty,
// and the label file is as it was.
TEST(CommandLine, aCsvInEitherEncodingIsMergedOverAsManySheetsAsItsRowsNeed)
{
    if (!test::HasPoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    // A twip is a twentieth of a point. The positions below are worked out in twips, while the
    // words of the PDF are compared in points.
    constexpr double kPointsPerTwip = 1.0 / 20;
    // Half a millimetre in points, about 1.42.
    constexpr double kTolerance = 0.5 * 72 / 25.4;
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("box.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, MergeTemplate()).saved);
    // Kept so that the label file can be compared byte for byte after the merge, which must read
    // it and not save it.
    const QByteArray sheetBytes = test::FileBytes(sheet);
    // Every row ends in a comma and so has an empty third field, and the second field is quoted
    // and not ASCII. Along with the CRLF line ends this puts the CSV reading through more than
    // plain fields.
    QString rows;
    for (int row = 1; row <= 300; ++row)
        rows += QStringLiteral("R%1,\"箱%1番\",\r\n").arg(row);

    // The same 300 rows three times: as UTF-8, as CP932 named by --encoding, and as CP932 without
    // a word about it, which has to be detected. All three must give the same pages.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList options;
    } files[] = {
        {"utf8", rows.toUtf8(), {}},
        {"cp932", cp932::Encode(rows).value(), {QStringLiteral("--encoding"), QStringLiteral("cp932")}},
        {"cp932Detected", cp932::Encode(rows).value(), {}},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString csv = dir.filePath(QStringLiteral("box.csv"));
        ASSERT_TRUE(test::WriteFileBytes(csv, file.bytes));
        const QString pdf = dir.filePath(QStringLiteral("box.pdf"));
        ProgramRun program(dir.filePath(QStringLiteral("config")));
        ASSERT_EQ(program.run(QStringList{QStringLiteral("--csv"), csv, QStringLiteral("--start"), QStringLiteral("5"),
                                          QStringLiteral("--export-pdf"), pdf, sheet} +
                              file.options),
                  0)
            << program.err.toStdString();
        // Standard error is no terminal here: no progress on it.
        EXPECT_EQ(program.err, QString());
        EXPECT_EQ(test::FileBytes(sheet), sheetBytes);

        const QList<QList<test::PdfWord>> pages = test::PdfPageWords(pdf);
        // Has to stop the test when it fails, because the lines below index the list up to page
        // 19.
        ASSERT_EQ(pages.size(), 19);
        int found = 0;
        for (int row = 1; row <= 300; ++row) {
            // Counts positions from 0 across all sheets. Row 1 at position 5 is 4: page 0, left
            // column, third line. Row 13 is 16: page 1, first label. Row 300 is 303: page 18,
            // right column, last line, because 303 % 16 is 15.
            const int label = 4 + row - 1;
            const int page = label / 16;
            const int column = label % 16 % 2;
            const int line = label % 16 / 2;
            // The first label's item stands 100 twips from the edges, and the labels repeat every
            // 3969 twips across and 1814 down. In the right column x is 4069 twips, 203.45 points;
            // on the third line y is 3728 twips, 186.4 points.
            const double x = (100 + 3969 * column) * kPointsPerTwip;
            const double y = (100 + 1814 * line) * kPointsPerTwip;
            for (const test::PdfWord& word : pages[page]) {
                // Whole words are compared, so "R1" is not taken for "R10" or "R100".
                const bool first = word.text == QStringLiteral("R%1").arg(row);
                const bool second = word.text == QStringLiteral("箱%1番").arg(row);
                if (!first && !second)
                    continue;
                ++found;
                EXPECT_NEAR(word.xMin, x, kTolerance) << word.text.toStdString();
                // A millimetre is about 56.7 twips, so the second item's 5 mm are 283.5 twips, or
                // some 14.2 points below the first.
                EXPECT_NEAR(word.yMin, y + (second ? 5 * 56.7 * kPointsPerTwip : 0), kTolerance)
                    << word.text.toStdString();
            }
        }
        // Two words for each of 300 rows. Each row is looked for only on the page where it
        // belongs, so a word on another page, a missing one or a doubled one changes the count.
        EXPECT_EQ(found, 600);
        for (const QList<test::PdfWord>& page : pages)
            for (const test::PdfWord& word : page)
                EXPECT_FALSE(word.text.startsWith(QStringLiteral("Old"))) << word.text.toStdString();
        // Nothing in the first two rows of labels of page 1, where positions 1 to 4 are.
        for (const test::PdfWord& word : pages[0])
            EXPECT_GT(word.yMin, (100 + 1814 * 2) * kPointsPerTwip - kTolerance) << word.text.toStdString();
        // With twelve rows on the first sheet and sixteen on the last, two words each, 24 and 32
        // leave no room for text that belongs to no row.
        EXPECT_EQ(pages[0].size(), 24);
        EXPECT_EQ(pages[18].size(), 32);
    }
}

// An export stopped by a signal of the session (logout, Ctrl+C, a closed terminal) takes its hidden temporary file
// with it; the earlier PDF stays, and the signal still ends the program.
TEST(CommandLine, anExportStoppedBySigtermSigintOrSighupLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("box.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, MergeTemplate()).saved);
    // At 16 labels a sheet these rows need 2500 sheets, which gives the test time to catch the
    // export while it is still writing.
    QByteArray rows;
    for (int row = 1; row <= 40000; ++row)
        rows += "R" + QByteArray::number(row) + ",Box " + QByteArray::number(row) + "\r\n";
    const QString csv = dir.filePath(QStringLiteral("box.csv"));
    ASSERT_TRUE(test::WriteFileBytes(csv, rows));
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(test::WriteFileBytes(pdf, "earlier"));
    // Lists the folder afresh at each call. The temporary file's name starts with a dot, so QDir
    // shows it only when asked for hidden files.
    const auto temporaries = [&] {
        return QDir(dir.path()).entryList({QStringLiteral(".out.pdf.*.saving")}, QDir::Files | QDir::Hidden);
    };
    // The same folder serves all three signals. Each round therefore starts with the earlier PDF
    // that the round before had to leave alone.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QProcess program;
        program.setProcessEnvironment(WindowlessEnvironment(dir.filePath(QStringLiteral("config"))));
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE),
                      {QStringLiteral("--csv"), csv, QStringLiteral("--export-pdf"), pdf, sheet});
        ASSERT_TRUE(program.waitForStarted());
        // Stopped once the export has written into its temporary file.
        const QDeadlineTimer deadline(20000);
        // Waits for a file that exists and is no longer empty, looking every 5 ms. The loop also
        // ends when the time is up or the program has finished, so a failed export does not hold
        // up the test; the two checks below then tell which it was.
        while ((temporaries().isEmpty() || QFileInfo(dir.filePath(temporaries().value(0))).size() == 0) &&
               !deadline.hasExpired() && program.state() == QProcess::Running)
            QThread::msleep(5);
        ASSERT_EQ(program.state(), QProcess::Running) << "the export ended before it could be stopped";
        ASSERT_FALSE(temporaries().isEmpty());
        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(20000));
        // On Unix, QProcess reports a program ended by a signal as CrashExit, with the signal's
        // number as its exit code. A program that caught the signal, tidied up and then simply
        // exited would show NormalExit and fail here.
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(program.exitCode(), signal);
        EXPECT_EQ(temporaries().join(u' ').toStdString(), "");
        EXPECT_EQ(test::FileBytes(pdf), QByteArray("earlier"));
    }
}

// A killed window leaves no print spool of its own, and the next start takes away what earlier killed runs left: only
// folders of the program's own name and of this user, from before the run, that no job under way holds.
TEST(CommandLine, theNextStartRemovesTheSpoolFoldersKilledRunsLeftAndNothingElse)
{
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // Makes a folder inside the test's own and returns its path as bytes, the form that the system
    // calls below need.
    const auto makeFolder = [&](const QString& name) {
        EXPECT_TRUE(folder.mkdir(name));
        return QFile::encodeName(folder.filePath(name));
    };
    // Sets both times of an entry to so many seconds from now; a negative number puts it in the
    // past. A link is stamped itself instead of the folder it points to.
    const auto age = [](const QByteArray& path, int seconds) {
        const timespec when[2] = {{std::time(nullptr) + seconds, 0}, {std::time(nullptr) + seconds, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.constData(), when, AT_SYMLINK_NOFOLLOW), 0) << path.constData();
    };
    // The one entry that has to go: the right name with six characters after the dash, a folder,
    // an hour old, and held by nobody.
    const QByteArray leftover = makeFolder(QStringLiteral("Velmora for Win-Ab3xYz"));
    ASSERT_TRUE(test::WriteFileBytes(QFile::decodeName(leftover) + QStringLiteral("/job.prn"), "%PDF"));
    // Done after the file has been written into the folder, because that write sets the folder's
    // own time to now and would make it look new.
    age(leftover, -3600);
    const QByteArray inUse = makeFolder(QStringLiteral("Velmora for Win-InUse1"));
    // Stands for a job under way: a folder that is old enough and rightly named, but whose .lock
    // is held.
    const int lock = ::open((inUse + "/.lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    // Keeps the lock until the test ends. Closing the descriptor gives it up, so an earlier close
    // would turn this folder into a leftover.
    const auto unlock = qScopeGuard([lock] { ::close(lock); });
    age(inUse, -3600);
    // Each entry from here on differs from the leftover in one respect: this one is newer than the
    // run, the next has seven characters after the dash instead of six, and the third bears
    // another name.
    age(makeFolder(QStringLiteral("Velmora for Win-Newer1")), 3600);
    age(makeFolder(QStringLiteral("Velmora for Win-TooLong")), -3600);
    age(makeFolder(QStringLiteral("Other-Ab3xYz")), -3600);
    // Has the right form of name and the right age, but is a file and not a folder.
    ASSERT_TRUE(test::WriteFileBytes(folder.filePath(QStringLiteral("Velmora for Win-AFile1")), "kept"));
    age(QFile::encodeName(folder.filePath(QStringLiteral("Velmora for Win-AFile1"))), -3600);
    const QByteArray target = makeFolder(QStringLiteral("target"));
    // A link with the right name that leads to a folder. Both the link and its target have to
    // remain.
    ASSERT_EQ(::symlink(target.constData(),
                        QFile::encodeName(folder.filePath(QStringLiteral("Velmora for Win-Link01"))).constData()),
              0);
    age(QFile::encodeName(folder.filePath(QStringLiteral("Velmora for Win-Link01"))), -3600);
    // Kept in the order of the names, because it is compared as one string with a listing sorted
    // by name.
    QStringList kept = {QStringLiteral("Other-Ab3xYz"),
                        QStringLiteral("Velmora for Win-AFile1"),
                        QStringLiteral("Velmora for Win-InUse1"),
                        QStringLiteral("Velmora for Win-Link01"),
                        QStringLiteral("Velmora for Win-Newer1"),
                        QStringLiteral("Velmora for Win-TooLong"),
                        QStringLiteral("target")};
    // Only root can give a folder to another user, so the case of a foreign folder runs only then.
    // The name belongs in the middle of the list, hence the sort after it is added.
    if (::getuid() == 0) {
        const QByteArray others = makeFolder(QStringLiteral("Velmora for Win-Other1"));
        ASSERT_EQ(::chown(others.constData(), 65534, 65534), 0);
        age(others, -3600);
        kept.append(QStringLiteral("Velmora for Win-Other1"));
        kept.sort();
    }

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Makes the test's folder the place for temporary files, so the window looks for leftovers
    // among the entries made above.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    // The settings go inside "target", one level down, so that the window's own files do not show
    // in the listing of the folder.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), temporary.path() + QStringLiteral("/target/config"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(KESTRO_V_EXECUTABLE), QStringList());
    ASSERT_TRUE(window.waitForStarted());
    const QDeadlineTimer deadline(10000);
    // Waits for the leftover to disappear, at most 10 seconds. If it never does, the comparison at
    // the end fails and shows what is still there.
    while (folder.exists(QFile::decodeName(leftover)) && !deadline.hasExpired())
        QThread::msleep(20);
    // The window up for a while, then killed as a crash or the task manager would.
    QThread::msleep(500);
    EXPECT_EQ(window.state(), QProcess::Running);
    // A kill cannot be caught, so the window has no chance to tidy up. A spool folder it had
    // already made would still be there and appear in the listing.
    window.kill();
    ASSERT_TRUE(window.waitForFinished(10000));

    // Hidden and system entries are listed as well, so nothing the window left can escape the
    // comparison because of its kind or a dot in front.
    const QStringList left =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left.join(u'|').toStdString(), kept.join(u'|').toStdString());
}

// On a terminal the merge tells the sheets done on one line of standard error, which it ends; elsewhere it says nothing
// (the merge of 300 rows above).
TEST(CommandLine, aMergeShowsItsProgressOnATerminal)
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        GTEST_SKIP() << "script (util-linux) is not installed";
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("box.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, MergeTemplate()).saved);
    const QString csv = dir.filePath(QStringLiteral("box.csv"));
    // Forty rows at 16 a sheet make three sheets, 16 + 16 + 8, which is where the "/ 3" in the
    // expected progress comes from.
    QByteArray rows;
    for (int row = 1; row <= 40; ++row)
        rows += "R" + QByteArray::number(row) + "\n";
    ASSERT_TRUE(test::WriteFileBytes(csv, rows));
    // The command goes to a shell as one string, so each path is quoted to stay one argument even
    // with a blank in it.
    const QString command =
        QStringLiteral("'%1' --csv '%2' --export-pdf '%3' '%4'")
            .arg(QStringLiteral(KESTRO_V_EXECUTABLE), csv, dir.filePath(QStringLiteral("box.pdf")), sheet);
    ProgramRun program(dir.filePath(QStringLiteral("config")));
    // script runs the command on a terminal of its own and copies what it writes there.
    program.runProgram(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    // Each step starts with a carriage return and overwrites the one before. The terminal turns
    // the final newline into CR LF, and what was written to standard error arrives on the standard
    // output of script.
    EXPECT_TRUE(program.out.contains(QStringLiteral("\r1 / 3\r2 / 3\r3 / 3\r\n"))) << program.out.toStdString();
}

// What the merge cannot take ends the program with status 2 and the place of the fault, before anything is written:
// an earlier PDF of that name stays as it was.
TEST(CommandLine, aCsvThatCannotBeMergedIsRefusedWithItsRowAndColumnAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("box.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, MergeTemplate()).saved);
    const QString csv = dir.filePath(QStringLiteral("box.csv"));
    const QString pdf = dir.filePath(QStringLiteral("box.pdf"));
    const QByteArray earlier("an earlier file");
    // Rows and columns are counted from 1, and an open quote is reported where it begins: in the
    // first case that is row 2, column 2, though the text runs on to the end of the file. Start 17
    // is a number but not on a 16-label sheet, while 0 is refused as a value.
    const struct {
        QByteArray csv;
        QStringList options;
        const char16_t* said;
    } cases[] = {
        {"a,b\nc,\"d\ne\n", {}, u"box.csv: 2 行目 2 列目の「\"」が閉じられていません."},
        {"a\nb\n\"c,d\"\n", {}, u"box.csv: 3 行目 1 列目に、ラベルファイルに保存できない文字「,」があります."},
        {"a\n", {"--start", "17"}, u"開始位置 17 はラベル用紙にありません (1 から 16 まで)."},
        {"ok,\x82\xa0\n", {"--encoding", "utf-8"}, u"1 行目 2 列目に、UTF-8 として読めない文字があります."},
        {"", {}, u"ファイルに読み込むデータがありません."},
        {"a\n", {"--labels", "1-4"}, u"--csv には --labels と --copies を指定できません."},
        {"a\n", {"--copies", "2"}, u"--csv には --labels と --copies を指定できません."},
        {"a\n", {"--start", "0"}, u"開始位置 \"0\" が正しくありません."},
        {"a\n", {"--encoding", "latin-1"}, u"文字コード \"latin-1\" は使えません."},
    };
    for (const auto& c : cases) {
        const QString said = QString::fromUtf16(c.said);
        SCOPED_TRACE(said.toStdString());
        // Both files are written anew for each row, so a fault in one case cannot carry over into
        // the next.
        ASSERT_TRUE(test::WriteFileBytes(csv, c.csv));
        ASSERT_TRUE(test::WriteFileBytes(pdf, earlier));
        ProgramRun program(dir.filePath(QStringLiteral("config")));
        EXPECT_EQ(program.run(QStringList{QStringLiteral("--csv"), csv, QStringLiteral("--export-pdf"), pdf, sheet} +
                              c.options),
                  2);
        EXPECT_TRUE(program.err.startsWith(QStringLiteral("kestro-v: "))) << program.err.toStdString();
        EXPECT_TRUE(program.err.contains(said)) << program.err.toStdString();
        EXPECT_EQ(test::FileBytes(pdf), earlier);
        // The label file, the CSV and the earlier PDF. A fourth would be something the refused
        // merge had left behind; the settings folder is not a file and does not count.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }
}

// A comma inside quotes is merged as the character --comma names, and neither input of the merge, by any name, is
// written over by its PDF.
TEST(CommandLine, aQuotedCommaIsReplacedAsAskedAndNoInputBecomesThePdf)
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("box.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, MergeTemplate()).saved);
    const QString csv = dir.filePath(QStringLiteral("data.csv"));
    // The second row is a single field with a comma inside its quotes. Without --comma such a row
    // is refused, so the merge succeeds here only because a replacement is named.
    const QByteArray rows("a\n\"c,d\"\n");
    ASSERT_TRUE(test::WriteFileBytes(csv, rows));
    const QString pdf = dir.filePath(QStringLiteral("box.pdf"));
    for (const char16_t* comma : {u"，", u"、"}) {
        const QString by = QString::fromUtf16(comma);
        SCOPED_TRACE(by.toStdString());
        ProgramRun program(dir.filePath(QStringLiteral("config")));
        ASSERT_EQ(program.run({QStringLiteral("--csv"), csv, QStringLiteral("--comma"), by,
                               QStringLiteral("--export-pdf"), pdf, sheet}),
                  0)
            << program.err.toStdString();
        if (!test::HasPoppler())
            continue;
        QStringList words;
        for (const test::PdfWord& word : test::PdfWords(pdf))
            words << word.text;
        // The comma is replaced within the field, so "c,d" must come out as one word with the
        // chosen character in the middle and not as two fields.
        EXPECT_TRUE(words.contains(QStringLiteral("c") + by + QStringLiteral("d"))) << words.join(u' ').toStdString();
    }

    const QString hard = dir.filePath(QStringLiteral("hard.pdf"));
    // A hard link is a second name for the same file, with nothing in its path to give that away.
    // Comparing names is not enough to find it.
    ASSERT_EQ(::link(QFile::encodeName(csv).constData(), QFile::encodeName(hard).constData()), 0);
    const QString symbolic = dir.filePath(QStringLiteral("symbolic.pdf"));
    ASSERT_TRUE(QFile::link(csv, symbolic));
    const QString sheetBytes = QString::fromLatin1(test::FileBytes(sheet).toHex());
    // The output is one of the inputs under its own name, through the hard link or through the
    // symbolic link. The message uses the name that was typed, and says whether it is the CSV or
    // the label file.
    const struct {
        QString output;
        const char16_t* reason;
    } cases[] = {
        {csv, u": CSV ファイルそのものです. PDF ファイルには別の名前を指定してください."},
        {hard, u": CSV ファイルそのものです. PDF ファイルには別の名前を指定してください."},
        {symbolic, u": CSV ファイルそのものです. PDF ファイルには別の名前を指定してください."},
        {sheet, u": ラベルファイルそのものです. PDF ファイルには別の名前を指定してください."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        ProgramRun program(dir.filePath(QStringLiteral("config")));
        // The merge itself is valid here, with its comma replaced, so the output is the only
        // reason to refuse. The status is 1 and not 2, because the command line is well formed.
        EXPECT_EQ(program.run({QStringLiteral("--csv"), csv, QStringLiteral("--comma"), QStringLiteral("，"),
                               QStringLiteral("--export-pdf"), c.output, sheet}),
                  1);
        EXPECT_TRUE(
            program.err.contains(QStringLiteral("kestro-v: ") + c.output + QString::fromUtf16(c.reason) + u'\n'))
            << program.err.toStdString();
        // Both inputs are compared after every row, not just the one aimed at.
        EXPECT_EQ(test::FileBytes(csv), rows);
        EXPECT_EQ(QString::fromLatin1(test::FileBytes(sheet).toHex()), sheetBytes);
    }
}

// What the window would say, the command line says too, naming the file it is about: a damaged file is put out with
// its warning and status 3; the file itself as its own PDF, a FIFO, a folder that is not there, a position beyond
// the page and a settings file set aside each get their own message.
TEST(CommandLine, theProgramSaysWhatTheWindowWouldAndNamesTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, test::BuiltInDocument()).saved);
    const QByteArray sheetBytes = test::FileBytes(sheet);
    const QList<QByteArray> lines = sheetBytes.split('\n');
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(test::WriteFileBytes(path, bytes));
        return path;
    };
    // Keeps the first 40 lines, so the first damaged line is number 41, the one that is missing.
    const QString forty = write("forty.dat", lines.mid(0, 40).join('\n') + '\n');
    QList<QByteArray> longLine = lines;
    longLine[35] = QByteArray(70 * 1024, '1');
    const QString overlong = write("long.dat", longLine.join('\n'));
    LabelDocument far = test::BuiltInDocument();
    far.Texts[0].setItem(0, QStringLiteral("far"));
    // The item has to be switched on, as well as having a text, for its far position to matter to
    // the output.
    far.ItemSettings[0].ItemEnabled[0] = 1;
    far.ItemSettings[0].UpperLineStartPoi[0] = 1000;
    const QString farFile = dir.filePath(QStringLiteral("far.dat"));
    ASSERT_TRUE(WriteLabelFile(farFile, far).saved);
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(sheet, link));
    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf"));
    // Opening a FIFO for writing waits until somebody reads from it. The program has to find out
    // what it is before that, or this row would run into the time limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QString missing = dir.filePath(QStringLiteral("missing.dat"));
    const QString noFolder = dir.filePath(QStringLiteral("no folder"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString damaged = QStringLiteral(": このファイルは完全ではありません. 最初に壊れている行は %1 行目です.");
    const QString sameFile =
        QStringLiteral(": ラベルファイルそのものです. PDF ファイルには別の名前を指定してください.");
    const QString stock = test::BuiltInDocument().LabelStyleName;

    // Status 3 goes with a PDF that is written: a damaged file is put out as far as it could be
    // read. In the rows with status 1 or 2 out.pdf does not appear. Escape characters in a file's
    // name or a stock's name come back as \x1b, here too.
    const struct {
        QStringList arguments;
        int exitStatus;
        QString err; // the first line on standard error, without the program's name
        bool pdf;    // whether out.pdf is written
    } cases[] = {
        {{"--export-pdf", pdf, forty}, 3, forty + damaged.arg(41), true},
        {{"--export-pdf", pdf, overlong}, 3, overlong + damaged.arg(36), true},
        {{"--export-pdf", pdf, farFile},
         1,
         farFile + QStringLiteral(": 項目の開始位置が用紙から離れすぎているため、PDF ファイルに出力できません."),
         false},
        {{"--export-pdf", sheet, sheet}, 1, sheet + sameFile, false},
        {{"--export-pdf", link, sheet}, 1, link + sameFile, false},
        {{"--export-pdf", fifo, sheet},
         1,
         fifo + QStringLiteral(": 通常のファイルではありません (FIFO やデバイスなど)."),
         false},
        {{"--export-pdf", pdf, missing}, 1, missing + QStringLiteral(": ") + qt_error_string(ENOENT), false},
        {{"--export-pdf", pdf, dir.filePath(QStringLiteral("\x1b[2J.dat"))},
         1,
         dir.filePath(QStringLiteral("\\x1b[2J.dat: ")) + qt_error_string(ENOENT),
         false},
        {{"--export-pdf", noFolder + QStringLiteral("/out.pdf"), sheet},
         1,
         noFolder + QStringLiteral(": ") + qt_error_string(ENOENT),
         false},
        {{"--export-alignment", pdf, QStringLiteral("no\x1b[2Jsuch\astock")},
         2,
         QStringLiteral("ラベル用紙 \"no\\x1b[2Jsuch\\x07stock\" はありません. 一覧は --list-stocks で表示できます."),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QFile::remove(pdf);
        QProcess program;
        program.setProcessEnvironment(WindowlessEnvironment(config));
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // The first line must match in full, so the name of the file, the colon and the reason are
        // all checked together.
        EXPECT_EQ(err.section(u'\n', 0, 0), QStringLiteral("kestro-v: ") + c.err) << err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.pdf);
    }
    // Two rows named this file as their own PDF, once directly and once through the link. It must
    // still hold the same bytes, and the link and the FIFO must not have been replaced by ordinary
    // files.
    EXPECT_EQ(test::FileBytes(sheet), sheetBytes);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat status {};
    // Looks at the entry itself without following a link, so anything put in place of the FIFO
    // would show.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // A settings file too large to be one is set aside by the command that reads the settings, which says so.
    const QString store = SettingsStore::StoreFilePath(config, kProductTitle);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    {
        // The inner block closes the file before the program starts, so its full size is on disk
        // by then.
        QFile large(store);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that is too large.
        ASSERT_TRUE(large.resize(kMaxStoreFileBytes + 1));
    }
    QProcess alignment;
    alignment.setProcessEnvironment(WindowlessEnvironment(config));
    alignment.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QStringLiteral("--export-alignment"), pdf, stock});
    ASSERT_TRUE(alignment.waitForFinished(20000));
    // The settings file is set aside with a message, but the work goes on: the status is 0 and the
    // PDF is written. The last row of the table left no out.pdf, so the one found below comes from
    // this run.
    EXPECT_EQ(alignment.exitCode(), 0);
    const QString err = QString::fromUtf8(alignment.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("kestro-v: 設定ファイルが壊れていたため、「"))) << err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// A full disk keeps the earlier PDF and says why, naming it; the old program left an empty file and exit status 0.
TEST(CommandLine, theProgramKeepsTheEarlierPdfOnAFullDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, test::BuiltInDocument()).saved);
    const QString disk = dir.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    // Declared after the temporary folder and so destroyed before it, while the folder it sits on
    // still exists.
    const test::SmallDisk small(disk);
    if (!small.mounted())
        GTEST_SKIP() << "no small tmpfs can be mounted here: " << small.error().toStdString();
    const QString pdf = disk + QStringLiteral("/out.pdf");
    ASSERT_TRUE(test::WriteFileBytes(pdf, "earlier"));
    // Done after the earlier PDF is in place, since there is no room for it afterwards.
    ASSERT_TRUE(test::SmallDisk::FillLeaving(disk + QStringLiteral("/filler"), 0));
    QProcess program;
    program.setProcessEnvironment(WindowlessEnvironment(dir.filePath(QStringLiteral("config"))));
    program.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QStringLiteral("--export-pdf"), pdf, sheet});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 1);
    // The whole of standard error is compared: one line, with the PDF that was asked for and not
    // the name of any temporary file.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
              QStringLiteral("kestro-v: ") + pdf + QStringLiteral(": No space left on device\n"));
    EXPECT_EQ(test::FileBytes(pdf), QByteArray("earlier"));
}

// A file name in CP932 bytes, as an old disk has it, reaches the program only through a shell: it is refused with
// status 2 and its bytes, and nothing is written under another name.
TEST(CommandLine, theProgramRefusesAFileNameThatIsNotUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/\x83\x65.dat";
    ASSERT_TRUE(WriteLabelFile(dir.filePath(QStringLiteral("sheet.dat")), test::BuiltInDocument()).saved);
    // The label file is first written under an ordinary name and then renamed with a system call,
    // which takes the bytes as they are. A QString could not carry this name through.
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("sheet.dat"))).constData(), name.constData()), 0);
    // Qt cannot name the file to remove it with the folder.
    const auto removeFile = qScopeGuard([&] { ::unlink(name.constData()); });
    QProcess program;
    program.setProcessEnvironment(WindowlessEnvironment(dir.filePath(QStringLiteral("config"))));
    program.setWorkingDirectory(dir.path());
    // The shell puts the name together from octal numbers: 203 is the byte 83 and 145 is 65, the
    // letter e. After the -c script comes the program's path as $0, and exec replaces the shell
    // with it, so the exit code is the program's own.
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --export-pdf out.pdf \"$(printf '\\203\\145.dat')\""),
                   QStringLiteral(KESTRO_V_EXECUTABLE)});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), kUsageErrorStatus);
    EXPECT_EQ(
        QString::fromUtf8(program.readAllStandardError()),
        QStringLiteral("kestro-v: 引数 \"\\x83e.dat\" は UTF-8 ではありません. この名前のファイルは読むことも書くこ"
                       "ともできないので、UTF-8 の名前に変えてください.\n"));
    // The output is named without a folder, so it would land in the working directory set above,
    // which is where this looks.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
}

// The alignment sheet from the command line stands where the registered correction puts it: the instructions beside
// the first label move right by the correction's 5 mm.
TEST(CommandLine, theAlignmentSheetWithoutAWindowFollowsTheRegisteredCorrection)
{
    if (!test::HasPoppler())
        GTEST_SKIP() << "poppler's tools are not installed";
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    // Registers a correction, exports the alignment sheet and returns the left edge of the first
    // word in points, or -1 when the PDF has no words.
    const auto firstWordX = [&](const QString& correction) {
        {
            // The store lives in its own block, so it is closed before the program opens the same
            // settings.
            SettingsStore store(config);
            store.Write(kProductTitle, QStringLiteral("Settings"), QStringLiteral("PosCorrect"), correction);
        }
        const QString pdf = dir.filePath(QStringLiteral("alignment.pdf"));
        QProcess program;
        program.setProcessEnvironment(WindowlessEnvironment(config));
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE),
                      {QStringLiteral("--export-alignment"), pdf,
                       QStringLiteral("コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)")});
        EXPECT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const QList<test::PdfWord> words = test::PdfWords(pdf);
        return words.isEmpty() ? -1.0 : words.first().xMin;
    };
    // The first run uses no correction and gives the base to measure from, so the test needs no
    // fixed position for the instructions.
    const double uncorrected = firstWordX(QStringLiteral("0,0"));
    const double corrected = firstWordX(QStringLiteral("5,0"));
    ASSERT_GT(uncorrected, 0);
    // 5 mm are about 14.17 points. The allowance of 0.3 points is about a tenth of a millimetre.
    EXPECT_NEAR(corrected - uncorrected, 5 / 25.4 * 72, 0.3);
}

// Import without a display: each template of the file is named, taken or refused with its reason, into the stocks
// file beside the settings; a second import refuses what is there already; a sheet on an imported stock is put out
// without a window. A file that is no template file, or other options with it, fail.
TEST(CommandLine, theProgramImportsTemplateSheetsIntoTheUsersStocks)
{
    QTemporaryDir dir;
    const QString templates = QStringLiteral(KESTRO_SOURCE_DIR "/fuzz/corpus/templates/two-brands-templates.xml");
    // All runs share one settings folder, which is what the test is about: the stocks imported by
    // one run are seen by the next. The steps below therefore depend on their order.
    const auto run = [&](const QStringList& arguments, QString& out, QString& err) {
        QProcess program;
        program.setProcessEnvironment(WindowlessEnvironment(dir.filePath(QStringLiteral("config"))));
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), arguments);
        EXPECT_TRUE(program.waitForFinished(20000));
        out = QString::fromUtf8(program.readAllStandardOutput());
        err = QString::fromUtf8(program.readAllStandardError());
        return program.exitCode();
    };
    QString out;
    QString err;
    ASSERT_EQ(run({QStringLiteral("--import-stocks"), templates}, out, err), 0) << err.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    // One line for each template: six taken and the other five refused. The status is still 0,
    // because at least one could be stored, and the refusals stand on standard output beside the
    // successes.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.filter(QStringLiteral("取り込みました: ")).size(), 6);
    EXPECT_TRUE(lines.contains(QStringLiteral("取り込みました: Beta B-30 (Address labels, US-Letter)")));
    EXPECT_EQ(
        lines.filter(QRegularExpression(QStringLiteral("^取り込めません: Gamma G-CD \\(Disc, A4\\): .*CD"))).size(), 1);
    const QString stocksFile = dir.filePath(QStringLiteral("config/Velmora for Win/stocks.xml"));
    ASSERT_TRUE(QFile::exists(stocksFile));

    // The user's stocks are listed after the 44 products, numbered on from them.
    ASSERT_EQ(run({QStringLiteral("--list-stocks")}, out, err), 0);
    const QStringList listed = out.split(u'\n', Qt::SkipEmptyParts);
    // The 44 built-in stocks and the six imported ones.
    ASSERT_EQ(listed.size(), 50);
    // The first imported stock takes number 45 at index 44. A dash fills the column where the
    // built-in stocks have a model name.
    EXPECT_EQ(listed[44], QStringLiteral("45\tAlpha A-210\t-\t10\tA4 210x297mm"));

    // Nothing left to take is a failure, with the reasons.
    ASSERT_EQ(run({QStringLiteral("--import-stocks"), templates}, out, err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("取り込める用紙がありません.")));
    EXPECT_TRUE(err.contains(QStringLiteral("取り込めません: Beta B-30 (Address labels, US-Letter): ")));
    EXPECT_FALSE(out.contains(QStringLiteral("取り込みました")));

    LabelDocument document = test::BuiltInDocument();
    document.LabelStyleName = QStringLiteral("Beta B-30");
    // Index 29 is position 30, the one asked for below. That position exists only if the imported
    // stock was found when the export ran.
    document.Texts[29].setItem(0, QStringLiteral("Last"));
    const QString sheet = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, document).saved);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    EXPECT_EQ(
        run({QStringLiteral("--export-pdf"), pdf, QStringLiteral("--labels"), QStringLiteral("30"), sheet}, out, err),
        0)
        << err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    // A sheet on a user's stock this user does not have names the stock and the file.
    document.LabelStyleName = QStringLiteral("Beta B-99");
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.dat"));
    ASSERT_TRUE(WriteLabelFile(elsewhere, document).saved);
    EXPECT_EQ(run({QStringLiteral("--export-pdf"), dir.filePath(QStringLiteral("elsewhere.pdf")), elsewhere}, out, err),
              1);
    // Nothing else may be said: the message is compared whole, with the path in the form shown to
    // the user.
    EXPECT_EQ(err,
              QStringLiteral("kestro-v: %1: ラベル用紙「Beta B-99」は組み込みの用紙にもユーザー定義の用紙にもないた"
                             "め, 出力できません.\n")
                  .arg(QDir::toNativeSeparators(elsewhere)));

    // A label file is not a template file, which is a failure of the work, status 1. Two files
    // after the option is a mistake on the command line, status 2.
    EXPECT_EQ(run({QStringLiteral("--import-stocks"), sheet}, out, err), 1);
    EXPECT_TRUE(err.startsWith(QStringLiteral("kestro-v: ")));
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(sheet))) << err.toStdString();
    EXPECT_EQ(run({QStringLiteral("--import-stocks"), templates, sheet}, out, err), 2);

    // What cannot be stored is not said to be taken, and the message names the stocks file once: a file stands
    // where its folder would be.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("config/Velmora for Win"))).removeRecursively());
    // With an ordinary file in the place of the settings folder, the stocks file cannot be created
    // under it. The templates themselves are good, so storing them is the one step that can fail.
    ASSERT_TRUE(test::WriteFileBytes(dir.filePath(QStringLiteral("config/Velmora for Win")), "not a folder"));
    EXPECT_EQ(run({QStringLiteral("--import-stocks"), templates}, out, err), 1);
    EXPECT_FALSE(out.contains(QStringLiteral("取り込みました"))) << out.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("stocks.xml")), 1) << err.toStdString();
}

} // namespace
// The language of --help follows the user's languages: English for an English-speaking user, Japanese for any
// other, the C locale included.
TEST(CommandLine, theHelpIsInTheLanguageOfTheUser)
{
    // LANGUAGE goes before the locale: "de:en" reaches English for a German user, since the help
    // is in English or Japanese, and "ja" gives Japanese to a user with an English locale. A
    // German user without that list gets Japanese.
    const struct {
        const char* lang;
        const char* language; // LANGUAGE, the list of languages before the locale's own
        bool english;
    } cases[] = {
        {"en_US.UTF-8", "", true},      {"en_GB.UTF-8", "", true},  {"ja_JP.UTF-8", "", false},  {"C", "", false},
        {"de_DE.UTF-8", "de:en", true}, {"de_DE.UTF-8", "", false}, {"en_US.UTF-8", "ja", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.language);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE outranks them for messages. Left over
        // from the machine running the tests, they would decide the language in place of the row.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        // For an empty entry the variable stays unset rather than being set to an empty value.
        if (*c.language)
            environment.insert(QStringLiteral("LANGUAGE"), QLatin1String(c.language));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QStringLiteral("--help")});
        ASSERT_TRUE(program.waitForFinished(10000));
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_EQ(program.exitCode(), 0);
        if (c.english) {
            EXPECT_TRUE(help.contains(QStringLiteral("Displays this help."))) << help.toStdString();
            EXPECT_TRUE(help.contains(QStringLiteral("Velmora for Win - prints labels for floppy disks and MO disks")));
            // The English text alone does not settle it: the Japanese one must be missing, so that
            // the help is not a mixture of both.
            EXPECT_FALSE(help.contains(QStringLiteral("この説明を表示します.")));
        } else {
            EXPECT_TRUE(help.contains(QStringLiteral("この説明を表示します."))) << help.toStdString();
            EXPECT_TRUE(help.contains(QStringLiteral("使い方:"))) << "Qt's own words in Japanese as well";
        }
    }
}

} // namespace kestro
