#include "cleaner/settingsstore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <utility>

namespace purgella {

namespace {

#ifdef Q_OS_WIN
constexpr QSettings::Format StoreFormat = QSettings::NativeFormat;
#else
constexpr QSettings::Format StoreFormat = QSettings::IniFormat;
#endif

} // namespace

SettingsStore::SettingsStore(QString root)
    : m_root(std::move(root)) {}

QString SettingsStore::DefaultRoot() {
#ifdef Q_OS_WIN
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString SettingsStore::Location(const QString& application) const {
#ifdef Q_OS_WIN
    return m_root + u'\\' + application;
#else
    return m_root + u'/' + application + u'/' + application + QStringLiteral(".conf");
#endif
}

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key) const {
    const QSettings settings(Location(application), StoreFormat);
    if (settings.status() != QSettings::NoError)
        return {};
    const QVariant value = settings.value(section + u'/' + key);
    // The INI reader splits a value at its commas; the stored text is the whole line.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

bool SettingsStore::DeleteSection(const QString& application, const QString& section) {
    {
        QSettings settings(Location(application), StoreFormat);
        if (settings.status() != QSettings::NoError)
            return false;
        if (!settings.childGroups().contains(section))
            return true;
        settings.remove(section);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    const QSettings again(Location(application), StoreFormat);
    return again.status() == QSettings::NoError && !again.childGroups().contains(section);
}

} // namespace purgella
