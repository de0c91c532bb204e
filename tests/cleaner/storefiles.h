// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

namespace purgella::test {

// Plants settings files as raw text, replacing earlier content, and reads back the sections left
// on disk, both by way of StoreFilePath so that tests look at the file the store works on.
inline void WriteStoreText(const QString& root, const QString& application, const QByteArray& text)
{
    QDir(root).mkpath(application);
    QFile file(kestro::SettingsStore::StoreFilePath(root, application));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The sections as a fresh reader of the file sees them.
inline QStringList StoredSections(const QString& root, const QString& application)
{
    QSettings settings(kestro::SettingsStore::StoreFilePath(root, application), QSettings::IniFormat);
    QStringList sections = settings.childGroups();
    sections.sort();
    return sections;
}

inline QStringList EntriesOf(const QString& folder)
{
    // Hidden entries are listed too, so a dot file left behind would show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace purgella::test
