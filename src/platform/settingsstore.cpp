#include "platform/settingsstore.h"

#include "platform/regularfile.h"
#include "platform/setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <utility>

namespace kestro {

namespace {

bool IsRegistryRoot(const QString& configRoot)
{
    return configRoot.startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive);
}

// Whether the backing store itself still holds the section. Within one process QSettings shares its cache of an
// INI file between all objects on that path, so only a private copy of the file shows what the file holds.
bool SectionIsStored(const QString& configRoot, const QString& path, const QString& section)
{
    if (IsRegistryRoot(configRoot))
        return QSettings(path, QSettings::NativeFormat).childGroups().contains(section);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists();
    QTemporaryFile copy;
    if (!copy.open() || copy.write(file.readAll()) < 0 || !copy.flush())
        return true;
    copy.close();
    return QSettings(copy.fileName(), QSettings::IniFormat).childGroups().contains(section);
}

// Why the file at the path cannot be taken as a settings file; nullopt when it can, or is not there. QSettings
// itself would wait for ever on a FIFO and read the whole of a huge file into memory.
std::optional<SetAsideStoreFile> DamagedStoreFile(const QString& path)
{
    if (auto reason = NonRegularFileReason(path))
        return SetAsideStoreFile{path, *reason, {}};
    if (QFileInfo(path).size() > kMaxStoreFileBytes)
        return SetAsideStoreFile{path, {}, {}};
    return std::nullopt;
}

} // namespace

SettingsStore::SettingsStore(QString configRoot)
    : m_configRoot(std::move(configRoot))
{
}

SettingsStore::~SettingsStore()
{
    Sync();
}

QString SettingsStore::StandardConfigRoot()
{
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString SettingsStore::StoreFilePath(const QString& configRoot, const QString& application)
{
    if (IsRegistryRoot(configRoot))
        return configRoot + u'\\' + application;
    return configRoot + u'/' + application + u'/' + application + QLatin1String(".conf");
}

std::optional<SetAsideStoreFile> SettingsStore::Open(const QString& application)
{
    return openApplication(application);
}

std::optional<SetAsideStoreFile> SettingsStore::openApplication(const QString& application) const
{
    if (m_settings.contains(application))
        return std::nullopt;
    QString path = StoreFilePath(m_configRoot, application);
    if (IsRegistryRoot(m_configRoot)) {
        m_settings.emplace(application, std::make_unique<QSettings>(path, QSettings::NativeFormat));
        return std::nullopt;
    }
    auto damaged = DamagedStoreFile(path);
    if (damaged) {
        const QString keptAs = SetAsidePath(path);
        if (QDir().rename(path, keptAs)) {
            damaged->keptAs = keptAs;
        } else {
            if (!m_scratch)
                m_scratch = std::make_unique<QTemporaryDir>();
            path = StoreFilePath(m_scratch->path(), application);
        }
    }
    m_settings.emplace(application, std::make_unique<QSettings>(path, QSettings::IniFormat));
    return damaged;
}

QSettings& SettingsStore::settingsOf(const QString& application) const
{
    openApplication(application);
    return *m_settings.at(application);
}

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key) const
{
    const QVariant value = settingsOf(application).value(section + u'/' + key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void SettingsStore::Write(const QString& application, const QString& section, const QString& key, const QString& value)
{
    settingsOf(application).setValue(section + u'/' + key, value);
}

bool SettingsStore::DeleteSection(const QString& application, const QString& section)
{
    QSettings& settings = settingsOf(application);
    settings.sync();
    if (settings.childGroups().contains(section)) {
        settings.remove(section);
        settings.sync();
        // A parse problem of a hand-edited file stays in status() but does not stop the file being rewritten.
        if (settings.status() == QSettings::AccessError || settings.childGroups().contains(section))
            return false;
    }
    return !SectionIsStored(m_configRoot, StoreFilePath(m_configRoot, application), section);
}

void SettingsStore::Sync()
{
    for (auto& [application, settings] : m_settings)
        settings->sync();
}

} // namespace kestro
