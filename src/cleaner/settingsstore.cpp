#include "cleaner/settingsstore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

namespace purgella {

namespace {

// A registry root means the registry; any other root is a folder of INI files, which tests use on every platform.
bool IsRegistry(const QString& root)
{
    return root.startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive);
}

} // namespace

SettingsStore::SettingsStore(QString root)
    : m_root(std::move(root))
{
}

QString SettingsStore::DefaultRoot()
{
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString SettingsStore::Location(const QString& application) const
{
    if (IsRegistry(m_root))
        return m_root + u'\\' + application;
    return m_root + u'/' + application + u'/' + application + QStringLiteral(".conf");
}

QSettings::Format SettingsStore::Format() const
{
    return IsRegistry(m_root) ? QSettings::NativeFormat : QSettings::IniFormat;
}

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key) const
{
    const QSettings settings(Location(application), Format());
    if (settings.status() != QSettings::NoError)
        return {};
    const QVariant value = settings.value(section + u'/' + key);
    // The INI reader splits a value at its commas; the stored text is the whole line.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool SettingsStore::DeleteSection(const QString& application, const QString& section)
{
    {
        QSettings settings(Location(application), Format());
        if (settings.status() != QSettings::NoError)
            return false;
        if (!settings.childGroups().contains(section))
            return true;
        settings.remove(section);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    const QSettings again(Location(application), Format());
    return again.status() == QSettings::NoError && !again.childGroups().contains(section);
}

} // namespace purgella
