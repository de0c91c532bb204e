// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/product.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace kestro::test {

// Counts the times a file is put in its place whole, linked or renamed there as QSaveFile does: each is one rewrite
// of the whole file, as the kernel reports it.
class FileRewrites {
public:
    explicit FileRewrites(const QString& path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        const QString folder = QFileInfo(path).path();
        m_watching = m_fd >= 0 && QDir().mkpath(folder) &&
                     inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~FileRewrites()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileRewrites(const FileRewrites&) = delete;
    FileRewrites& operator=(const FileRewrites&) = delete;

    bool watching() const { return m_watching; }

    // The rewrites since the last call.
    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t size; (size = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && m_name == event->name)
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    QByteArray m_name;
    int m_fd;
    bool m_watching = false;
};

// A settings store in its own temporary folder, with ways to look at and edit the file behind it.
class StoreFixture : public ::testing::Test {
protected:
    QString root() const { return m_dir.path(); }
    QString storeFile() const { return SettingsStore::StoreFilePath(root(), kProductTitle); }

    // The section "Settings" as it is on disk: a copy of the file read by a QSettings that shares no cache with
    // the store under test.
    QMap<QString, QString> onDisk(const QString& section = QStringLiteral("Settings"))
    {
        const QString copy = m_dir.filePath(QStringLiteral("snapshot%1.conf").arg(++m_snapshots));
        QMap<QString, QString> values;
        if (!QFile::copy(storeFile(), copy))
            return values;
        QSettings settings(copy, QSettings::IniFormat);
        settings.beginGroup(section);
        for (const QString& key : settings.childKeys())
            values.insert(key, settings.value(key).toString());
        return values;
    }

    // Changes the file the way a person or another program would, with no store open.
    void editOnDisk(const std::function<void(QSettings&)>& edit)
    {
        QSettings settings(storeFile(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Settings"));
        edit(settings);
        settings.endGroup();
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    QTemporaryDir m_dir;

private:
    int m_snapshots = 0;
};

} // namespace kestro::test
