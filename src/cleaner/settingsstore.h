#pragma once

#include <QString>

namespace purgella {

// The per-user store the product family writes. On Windows it is the registry key under which Visual Basic programs
// keep their settings; elsewhere one INI file per application. A section is a group.
class SettingsStore {
public:
    // The root is a registry key on Windows and a folder elsewhere; tests point it at a temporary folder.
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
    QString m_root;
};

} // namespace purgella
