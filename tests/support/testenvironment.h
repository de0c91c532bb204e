// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace kestro::test {

// Gives the run a private runtime folder when the environment names none (as under CTest or a plain shell), so Qt
// has the folder it expects and says nothing about its absence. The folder lives as long as this object.
class TestEnvironment {
public:
    TestEnvironment()
    {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && m_runtime.isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_runtime;
};

} // namespace kestro::test
