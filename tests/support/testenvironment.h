// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kestro::test {

// Gives the run a home and configuration, data, cache and state folders of its own, so that nothing a test does
// (Qt's file dialog keeps its history in QtProject.conf) reaches the user's files, also in the programs a test
// starts. Gives it a private runtime folder when the environment names none (as under CTest or a plain shell), so Qt
// has the folder it expects and says nothing about its absence. The folders live as long as this object.
class TestEnvironment {
public:
    TestEnvironment()
    {
        if (m_home.isValid()) {
            qputenv("HOME", QFile::encodeName(m_home.path()));
            for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
                qputenv(variable, QFile::encodeName(m_home.path() + QLatin1Char('/') + QLatin1String(variable)));
        }
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && m_runtime.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

} // namespace kestro::test
