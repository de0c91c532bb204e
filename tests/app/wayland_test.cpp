// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsstore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace kestro {
namespace {

const QString kApplication = QStringLiteral("Velmora for Win");
const QString kSection = QStringLiteral("Settings");

// A private weston on its headless back end, with its socket in a runtime folder of its own.
class PrivateWeston {
public:
    bool start(QString& why)
    {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty()) {
            why = QStringLiteral("weston is not installed (scripts/setup installs it)");
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(weston, {QStringLiteral("--backend=headless-backend.so"),
                                 QStringLiteral("--socket=") + socket(), QStringLiteral("--idle-time=0")});
        const QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(m_runtime.filePath(socket())) && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(m_runtime.filePath(socket()))) {
            m_process.waitForFinished(100);
            why = QStringLiteral("weston did not start: ") + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        return true;
    }
    ~PrivateWeston()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString socket() const { return QStringLiteral("kestro-test"); }
    QString runtime() const { return m_runtime.path(); }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
};

// A Wayland client is never told where its windows stand: closing the dialogs and the window there leaves the places
// kept from an earlier session as they were, while the main window's size is still written.
TEST(WaylandPlaces, closingTheDialogsAndTheWindowLeavesTheirStoredPlacesAsTheyWere)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so")))
        GTEST_SKIP() << "Qt's Wayland platform is not installed (qt6-wayland; scripts/setup installs it)";
    PrivateWeston weston;
    QString why;
    if (!weston.start(why))
        GTEST_SKIP() << why.toStdString();

    QTemporaryDir root;
    {
        SettingsStore store(root.path());
        store.Write(kApplication, kSection, QStringLiteral("TextEditPos"), QStringLiteral("1500,3000"));
        store.Write(kApplication, kSection, QStringLiteral("ItemSettingPos"), QStringLiteral("3000,1500"));
        store.Write(kApplication, kSection, QStringLiteral("MainPos"), QStringLiteral("4500,2250,7500,9000"));
        store.Sync();
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.socket());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtime());
    // The headless back end has no seat, and Qt's Wayland text input needs one.
    environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
    // Under LeakSanitizer: the system's Wayland client library and Qt's unloaded Wayland plugin keep blocks to the
    // end of the process, which are none of this program's.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(KESTRO_WAYLAND_DIALOGS), {root.path()});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "wayland 2") << "both dialogs opened on Wayland";

    const SettingsStore store(root.path());
    EXPECT_EQ(store.Read(kApplication, kSection, QStringLiteral("TextEditPos")).toStdString(), "1500,3000");
    EXPECT_EQ(store.Read(kApplication, kSection, QStringLiteral("ItemSettingPos")).toStdString(), "3000,1500");
    EXPECT_TRUE(store.Read(kApplication, kSection, QStringLiteral("MainPos")).startsWith(QStringLiteral("4500,2250,")))
        << store.Read(kApplication, kSection, QStringLiteral("MainPos")).toStdString();
}

} // namespace
} // namespace kestro
