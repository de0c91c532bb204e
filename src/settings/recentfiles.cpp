// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/recentfiles.h"

#include "base/product.h"
#include "platform/settingsstore.h"
#include "settings/settingskeys.h"

#include <QFileInfo>

namespace kestro {

namespace {

QString SlotKey(int slot)
{
    return kStemRecentFile.toString() + QString::number(slot + 1);
}

// One file has one entry however it was named.
QString Normalised(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

RecentFiles::RecentFiles(SettingsStore& store)
    : m_store(store)
{
}

void RecentFiles::read()
{
    m_paths.clear();
    for (int slot = 0; slot < kRecentFileCount; ++slot) {
        const QString path = m_store.Read(kProductTitle, kSettingsSection, SlotKey(slot));
        // Empty and repeated slots are skipped, so the list closes up.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
}

void RecentFiles::add(const QString& path)
{
    const QString normalised = Normalised(path);
    // Removing the old entry first makes a reopened file move instead of appearing twice.
    m_paths.removeAll(normalised);
    m_paths.prepend(normalised);
    while (m_paths.size() > kRecentFileCount)
        m_paths.removeLast();
    write();
}

void RecentFiles::remove(const QString& path)
{
    // The path is compared as given, not normalised, so it must be spelled as in paths().
    if (m_paths.removeAll(path) > 0)
        write();
}

// Slots left over are written empty: the store cannot take a single key away.
void RecentFiles::write()
{
    for (int slot = 0; slot < kRecentFileCount; ++slot)
        m_store.Write(kProductTitle, kSettingsSection, SlotKey(slot),
                      slot < m_paths.size() ? m_paths[slot] : QString());
    m_store.Sync();
}

} // namespace kestro
