// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QSettings;
class QTemporaryDir;

namespace kestro {

// No real settings file comes near this size; a larger one is taken as damaged.
inline constexpr qint64 kMaxStoreFileBytes = 1024 * 1024;

// An application's settings file that could not be used as it stood, moved out of the way: a folder, FIFO or device,
// a file larger than kMaxStoreFileBytes, or a file with lines that are not settings (a crash can leave one with a
// damaged first line or all NUL bytes). The settings that could still be read from such a file are kept.
struct SetAsideStoreFile {
    QString path;
    // The system's description when it is no regular file; empty otherwise.
    QString reason;
    // Where it is kept now; empty when it could not be renamed, and the store then keeps nothing beyond this run.
    QString keptAs;
    // Whether some of its settings were read and kept; otherwise the store starts empty.
    bool keptSettings = false;
};

// A name (a printer's, a stock's) as a key of its own: the store takes "/" and "\" as a path into groups, so they,
// and "%", are written as "%" and two hexadecimal digits. NameOfStoreKey reads such a key back.
QString StoreKeyOf(const QString& name);
QString NameOfStoreKey(const QString& key);

// The per-user store of string values addressed by application, section and key. On Windows an application is the
// registry key "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>" with one subkey per
// section; elsewhere it is the INI file "<application>/<application>.conf" under the configuration root with one
// group per section. Both programs reach the store through this class, so they find it by one rule.
//
// Writes collect in memory and reach the disk at Sync(), in the destructor, or when control returns to the event
// loop; the settings operations that write a batch of keys call Sync() at the end, so another process sees the
// batch as soon as the operation returns. Each sync that has something to write rewrites the whole file, so a value
// the file already holds is not written again, and a SettingsBatch joins the syncs of several operations into one.
class SettingsStore {
public:
    explicit SettingsStore(QString configRoot = StandardConfigRoot());
    const QString& ConfigRoot() const { return m_configRoot; }
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The registry branch on Windows, the user's configuration folder (XDG_CONFIG_HOME) elsewhere.
    static QString StandardConfigRoot();
    // Where one application's settings live under a root: a registry key or an INI file.
    static QString StoreFilePath(const QString& configRoot, const QString& application);

    // Opens the application's part of the store, unless it is open already, and tells what it set aside in doing
    // so; nullopt when nothing was set aside or the part was open before. Every other operation opens it as well,
    // without telling. Settings that stand under no readable section header (the header line damaged or missing)
    // are taken to belong to `section`, the one section the application keeps; without it they stay where they are.
    std::optional<SetAsideStoreFile> Open(const QString& application, const QString& section = QString());

    // The stored text; empty when the key, its section or its application does not exist. A value kept as a
    // list (a hand-edited INI value with commas and no quotes) comes back joined by ",".
    QString Read(const QString& application, const QString& section, const QString& key) const;
    // As Read, from the file as it stands now: what another program wrote since this store last read it counts,
    // under this store's own unsynced writes.
    QString ReadCurrent(const QString& application, const QString& section, const QString& key) const;
    // Writes nothing when the key holds this very text already, in the file as it stands now or in this store's
    // unsynced writes.
    void Write(const QString& application, const QString& section, const QString& key, const QString& value);
    // Removes the key; a section left without keys is no longer stored. Removing a key that is not there writes
    // nothing.
    void Remove(const QString& application, const QString& section, const QString& key);
    // The keys the section holds.
    QStringList Keys(const QString& application, const QString& section) const;
    // Removes the section with all its keys and syncs. True when the file or registry key itself no longer holds
    // the section, as a reader that shares no cache with this store sees it; a section that was never there counts
    // as deleted and nothing is written. False when the section is still stored, for instance because the store
    // could not be rewritten or because QSettings' in-process cache hid it from this store.
    bool DeleteSection(const QString& application, const QString& section);
    // Writes what is pending; inside a SettingsBatch, only when the outermost batch ends. The first time in the life of
    // the store that this fails (a read-only file or folder), the handler is called with the path that could not be
    // written; later failures are not told again.
    void Sync();
    void SetWriteFailureHandler(std::function<void(const QString& path)> handler);

private:
    friend class SettingsBatch;

    std::optional<SetAsideStoreFile> openApplication(const QString& application, const QString& section) const;
    QSettings& settingsOf(const QString& application) const;
    // The application's settings as its file holds them now, with this store's unsynced writes on top.
    QSettings& currentSettingsOf(const QString& application) const;

    QString m_configRoot;
    mutable std::map<QString, std::unique_ptr<QSettings>> m_settings;
    // Holds the settings of an application whose damaged file could not be moved out of the way.
    mutable std::unique_ptr<QTemporaryDir> m_scratch;
    std::function<void(const QString&)> m_writeFailureHandler;
    bool m_writeFailureTold = false;
    // Applications with writes that have not been synced yet.
    std::set<QString> m_unsynced;
    int m_batchDepth = 0;
};

// Holds the store's Sync() back while it lives: the writes of an operation made of several writers, each of which
// syncs, reach the disk together when the outermost batch ends.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& m_store;
};

} // namespace kestro
