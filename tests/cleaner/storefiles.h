#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

namespace purgella::test {

// The INI file of an application under a store root, laid out as Kestro-V and its siblings keep it.
inline QString StoreFile(const QString& root, const QString& application)
{
    return root + u'/' + application + u'/' + application + QStringLiteral(".conf");
}

inline void WriteStoreText(const QString& root, const QString& application, const QByteArray& text)
{
    QDir(root).mkpath(application);
    QFile file(StoreFile(root, application));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The sections as a fresh reader of the file sees them.
inline QStringList StoredSections(const QString& root, const QString& application)
{
    QSettings settings(StoreFile(root, application), QSettings::IniFormat);
    QStringList sections = settings.childGroups();
    sections.sort();
    return sections;
}

inline QStringList EntriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace purgella::test
