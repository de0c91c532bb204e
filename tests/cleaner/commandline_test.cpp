// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The real tool with no display to open a window on: --help and --version answer on the terminal and end, anything
// else on the command line is refused with the usage.
TEST(PurgellaCommandLine, answersHelpAndVersionWithoutAWindow)
{
    const struct {
        QStringList arguments;
        int exitStatus;
        const char* onOut; // a part of standard output
        const char* onErr; // a part of standard error
    } cases[] = {
        {{"--help"}, 0, "--version", nullptr},
        {{"-h"}, 0, "--help", nullptr},
        {{"--version"}, 0, "purgella Ver 1.02\n", nullptr},
        {{"--version"}, 0, "GPL-3.0-or-later", nullptr},
        {{"-v"}, 0, "Ver 1.02", nullptr},
        {{"--no-such-option"}, 2, nullptr, "no-such-option"},
        {{"settings.conf"}, 2, nullptr, "settings.conf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(PURGELLA_EXECUTABLE), c.arguments);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitStatus);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        if (c.onOut)
            EXPECT_TRUE(out.contains(QLatin1String(c.onOut))) << out.toStdString();
        else
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        if (c.onErr)
            EXPECT_TRUE(err.contains(QLatin1String(c.onErr))) << err.toStdString();
        else
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
}

} // namespace
