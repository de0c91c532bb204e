#include "app/commandline.h"

#include "base/product.h"
#include "document/labelfile.h"
#include "platform/settingsstore.h"
#include "print/pdftools.h"
#include "support/documents.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(CommandLine, answersHelpAndVersionRefusesWhatItDoesNotKnowAndNamesTheFileToOpen)
{
    const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("sample.dat"));
    const struct {
        QStringList arguments;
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
        {{"--print-everything"}, 2, {}, u"", true},
        {{"-x", "sample.dat"}, 2, {}, u"", true},
        {{"one.dat", "two.dat"}, 2, {}, u"", true},
        {{"--help"}, 0, {}, u"--export-pdf", false},
        {{"--help"}, 0, {}, u"--copies", false},
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("/usr/bin/kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLineRequest request = ReadCommandLine(arguments, outStream, errStream);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        EXPECT_EQ(request.file, c.file);
        EXPECT_TRUE(out.contains(QString::fromUtf16(c.onOut))) << out.toStdString();
        EXPECT_EQ(!out.isEmpty(), c.exitStatus == 0);
        EXPECT_EQ(!err.isEmpty(), c.onErr) << err.toStdString();
    }
}

TEST(CommandLine, readsExportAndPrintWithTheirPositionsAndCopies)
{
    const QString sheet = QDir::current().absoluteFilePath(QStringLiteral("sheet.dat"));
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("out.pdf"));
    using enum CommandLineAction;
    const struct {
        QStringList arguments;
        std::optional<int> exitStatus;
        CommandLineAction action;
        QString pdfPath;
        QString labels;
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
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLineRequest request = ReadCommandLine(arguments, outStream, errStream);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        EXPECT_EQ(err.isEmpty(), !c.exitStatus) << err.toStdString();
        if (request.exitStatus)
            continue;
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.file, sheet);
        EXPECT_EQ(request.pdfPath, c.pdfPath);
        EXPECT_EQ(request.selection.labels, c.labels);
        EXPECT_EQ(request.selection.copies, c.copies);
    }
}

TEST(CommandLine, readsTheAlignmentSheetsStockAndRefusesWhatDoesNotGoWithIt)
{
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("align.pdf"));
    using enum CommandLineAction;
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
    };
    for (const auto& c : cases) {
        const QStringList arguments = QStringList{QStringLiteral("kestro-v")} + c.arguments;
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const CommandLineRequest request = ReadCommandLine(arguments, outStream, errStream);
        EXPECT_EQ(request.exitStatus, c.exitStatus);
        EXPECT_EQ(err.isEmpty(), !c.exitStatus) << err.toStdString();
        if (request.exitStatus)
            continue;
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.pdfPath, c.pdfPath);
        EXPECT_EQ(request.stock, c.stock);
    }
}

// The real program, with no display to open a window on: it answers and ends before it would need one.
TEST(CommandLine, theProgramAnswersWithoutOpeningAWindow)
{
    const struct {
        const char* argument;
        int exitStatus;
        bool toOut;
    } cases[] = {{"--help", 0, true}, {"--version", 0, true}, {"--no-such-option", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE), {QLatin1String(c.argument)});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        EXPECT_EQ(!program.readAllStandardOutput().isEmpty(), c.toOut);
        EXPECT_EQ(!program.readAllStandardError().isEmpty(), !c.toOut);
    }
}

// Export without a display: the PDF is written with the pages and positions asked for; a list that the sheet does not
// have is refused with status 2 before anything is written; a file that cannot be read fails with its message.
TEST(CommandLine, theProgramExportsWithoutAWindowAndRefusesWhatTheSheetDoesNotHave)
{
    QTemporaryDir dir;
    LabelDocument document = test::BuiltInDocument();
    const int positions = document.LabelCount;
    for (int label = 0; label < positions; ++label)
        document.Texts[label].setItem(0, QStringLiteral("Label%1").arg(label + 1));
    const QString sheet = dir.filePath(QStringLiteral("sheet.dat"));
    ASSERT_TRUE(WriteLabelFile(sheet, document).saved);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QString tooFar = QString::number(positions + 1);
    const struct {
        QStringList arguments;
        int exitStatus;
        int pages;         // 0 when no PDF may be written
        QStringList texts; // the words of every page
    } cases[] = {
        {{"--export-pdf", pdf, sheet}, 0, 1, {}},
        {{"--export-pdf", pdf, "--labels", "2", "--copies", "2", sheet}, 0, 2, {"Label2", "Label2"}},
        {{"--export-pdf", pdf, "--labels", "0", sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, "--labels", tooFar, sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, "--labels", "a-b", sheet}, 2, 0, {}},
        {{"--export-pdf", pdf, dir.filePath(QStringLiteral("missing.dat"))}, 1, 0, {}},
        {{"--export-alignment", pdf, QStringLiteral(" ") + document.LabelStyleName + QStringLiteral(" ")}, 0, 1, {}},
        {{"--export-alignment", pdf, "no such stock"}, 2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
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
        EXPECT_EQ(err.contains(QStringLiteral("kestro-v: ")), c.exitStatus != 0) << err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.pages > 0);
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

// The alignment sheet from the command line stands where the registered correction puts it: the instructions beside
// the first label move right by the correction's 5 mm.
TEST(CommandLine, theAlignmentSheetWithoutAWindowFollowsTheRegisteredCorrection)
{
    if (!test::HasPoppler())
        GTEST_SKIP() << "poppler's tools are not installed";
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config"));
    const auto firstWordX = [&](const QString& correction) {
        {
            SettingsStore store(config);
            store.Write(kProductTitle, QStringLiteral("Settings"), QStringLiteral("PosCorrect"), correction);
        }
        const QString pdf = dir.filePath(QStringLiteral("alignment.pdf"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRO_V_EXECUTABLE),
                      {QStringLiteral("--export-alignment"), pdf,
                       QStringLiteral("コクヨ社製品    ＫＪ－８６６６      (ＦＤ 3.5inh)")});
        EXPECT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const QList<test::PdfWord> words = test::PdfWords(pdf);
        return words.isEmpty() ? -1.0 : words.first().xMin;
    };
    const double uncorrected = firstWordX(QStringLiteral("0,0"));
    const double corrected = firstWordX(QStringLiteral("5,0"));
    ASSERT_GT(uncorrected, 0);
    EXPECT_NEAR(corrected - uncorrected, 5 / 25.4 * 72, 0.3);
}

} // namespace
} // namespace kestro
