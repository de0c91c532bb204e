// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/product.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kestro::test {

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
