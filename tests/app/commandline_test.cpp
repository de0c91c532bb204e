#include "app/commandline.h"

#include <QDir>
#include <QProcess>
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

} // namespace
} // namespace kestro
