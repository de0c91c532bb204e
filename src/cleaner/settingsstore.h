#pragma once

#include <QSettings>
#include <QString>

namespace purgella {

// The per-user store the product family writes: on Windows one registry key per application, elsewhere one INI file
// per application. A section is a group.
class SettingsStore {
public:
    // A root beginning with "HKEY_" is a registry key, the default on Windows; any other root is a folder holding one
    // folder per application, the default elsewhere and what tests use.
    explicit SettingsStore(QString root = DefaultRoot());

    static QString DefaultRoot();

    // Empty when the key, its section or the application is missing, or when the store cannot be read.
    QString Read(const QString& application, const QString& section, const QString& key) const;

    // True only when the section is gone afterwards, as a second reading of the store confirms. A section that is
    // not there counts as deleted and nothing is written.
    bool DeleteSection(const QString& application, const QString& section);

    // The registry key or the INI file that holds the application's settings.
    QString Location(const QString& application) const;

private:
    QSettings::Format Format() const;

    QString m_root;
};

} // namespace purgella
