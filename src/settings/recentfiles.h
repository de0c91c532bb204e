// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kestro {

class SettingsStore;

inline constexpr int kRecentFileCount = 8;

// The label files opened or saved last, newest first, kept as "RecentFile1" … "RecentFile8" beside the other
// settings. Nothing is written until the list first changes, so a program that never opens a file adds no key.
class RecentFiles {
public:
    // Holds no file until read(), so that constructing it touches no store.
    explicit RecentFiles(SettingsStore& store);

    void read();

    const QStringList& paths() const { return m_paths; }
    // Moves the file to the front, or puts it there; the ninth falls off.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void write();

    SettingsStore& m_store;
    QStringList m_paths;
};

} // namespace kestro
