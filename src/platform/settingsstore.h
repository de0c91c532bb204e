#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QSettings;
class QTemporaryDir;

namespace kestro {

// No real settings file comes near this size; a larger one is taken as damaged.
inline constexpr qint64 kMaxStoreFileBytes = 1024 * 1024;

// An application's settings file that could not be a real one (a folder, FIFO or device, or a file larger than
// kMaxStoreFileBytes), moved out of the way so that the application starts as on its first start.
struct SetAsideStoreFile {
    QString path;
    // The system's description when it is no regular file; empty when it was too large.
    QString reason;
    // Where it is kept now; empty when it could not be renamed, and the store then keeps nothing beyond this run.
    QString keptAs;
};

// The per-user store of string values addressed by application, section and key. On Windows an application is the
// registry key "HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>" with one subkey per
// section; elsewhere it is the INI file "<application>/<application>.conf" under the configuration root with one
// group per section. Both programs reach the store through this class, so they find it by one rule.
//
// Writes collect in memory and reach the disk at Sync(), in the destructor, or when control returns to the event
// loop; the settings operations that write a batch of keys call Sync() at the end, so another process sees the
// batch as soon as the operation returns.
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
    // without telling.
    std::optional<SetAsideStoreFile> Open(const QString& application);

    // The stored text; empty when the key, its section or its application does not exist. A value kept as a
    // list (a hand-edited INI value with commas and no quotes) comes back joined by ",".
    QString Read(const QString& application, const QString& section, const QString& key) const;
    void Write(const QString& application, const QString& section, const QString& key, const QString& value);
    // Removes the section with all its keys and syncs. True when the file or registry key itself no longer holds
    // the section, as a reader that shares no cache with this store sees it; a section that was never there counts
    // as deleted and nothing is written. False when the section is still stored, for instance because the store
    // could not be rewritten or because QSettings' in-process cache hid it from this store.
    bool DeleteSection(const QString& application, const QString& section);
    void Sync();

private:
    std::optional<SetAsideStoreFile> openApplication(const QString& application) const;
    QSettings& settingsOf(const QString& application) const;

    QString m_configRoot;
    mutable std::map<QString, std::unique_ptr<QSettings>> m_settings;
    // Holds the settings of an application whose damaged file could not be moved out of the way.
    mutable std::unique_ptr<QTemporaryDir> m_scratch;
};

} // namespace kestro
