// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsstore.h"

#include "platform/regularfile.h"
#include "platform/setaside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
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

enum class IniLine { Blank, Comment, Header, Key, Damaged };

// What one line (without its line end) is to an INI file. A line that is not valid UTF-8 text, holds a control
// character or is neither a section header, a key, a comment nor blank is damaged: what a crash or a failing disk
// leaves behind.
IniLine ClassifyIniLine(QByteArrayView line)
{
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return IniLine::Damaged;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(line);
    if (utf8.hasError())
        return IniLine::Damaged;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return IniLine::Blank;
    if (trimmed.startsWith(u';'))
        return IniLine::Comment;
    if (trimmed.startsWith(u'['))
        return trimmed.size() > 2 && trimmed.endsWith(u']') ? IniLine::Header : IniLine::Damaged;
    const qsizetype equals = trimmed.indexOf(u'=');
    return equals > 0 && !QStringView(trimmed).left(equals).trimmed().isEmpty() ? IniLine::Key : IniLine::Damaged;
}

struct RepairedStoreText {
    bool damaged = false;
    bool keptSettings = false;
    QByteArray text;
};

// The readable lines of a settings file, its damaged lines dropped. Keys before the first readable section header
// go to `section` when one is named.
RepairedStoreText RepairStoreText(const QByteArray& bytes, const QString& section)
{
    RepairedStoreText repaired;
    QByteArray orphans;
    QByteArray rest;
    bool underHeader = false;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        switch (ClassifyIniLine(line)) {
        case IniLine::Damaged:
            repaired.damaged = true;
            continue;
        case IniLine::Header:
            underHeader = true;
            break;
        case IniLine::Key:
            repaired.keptSettings = true;
            if (!underHeader && !section.isEmpty()) {
                repaired.damaged = true;
                orphans.append(line).append('\n');
                continue;
            }
            break;
        case IniLine::Blank:
        case IniLine::Comment:
            break;
        }
        rest.append(line).append('\n');
    }
    if (!orphans.isEmpty())
        repaired.text = '[' + section.toUtf8() + "]\n" + orphans;
    repaired.text += rest;
    return repaired;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

SettingsStore::SettingsStore(QString configRoot)
    : m_configRoot(std::move(configRoot))
{
}

SettingsStore::~SettingsStore()
{
    // Whoever would tell of a failure may be gone by now.
    m_writeFailureHandler = nullptr;
    Sync();
}

QString StoreKeyOf(const QString& name)
{
    QString key;
    for (const QChar c : name) {
        if (c == u'%' || c == u'/' || c == u'\\')
            key += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            key += c;
    }
    return key;
}

QString NameOfStoreKey(const QString& key)
{
    QString name;
    for (qsizetype i = 0; i < key.size(); ++i) {
        bool hex = false;
        const int code = key[i] == u'%' && i + 2 < key.size() ? key.mid(i + 1, 2).toInt(&hex, 16) : 0;
        if (hex) {
            name += QChar(code);
            i += 2;
        } else {
            name += key[i];
        }
    }
    return name;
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

std::optional<SetAsideStoreFile> SettingsStore::Open(const QString& application, const QString& section)
{
    return openApplication(application, section);
}

std::optional<SetAsideStoreFile> SettingsStore::openApplication(const QString& application,
                                                                const QString& section) const
{
    if (m_settings.contains(application))
        return std::nullopt;
    QString path = StoreFilePath(m_configRoot, application);
    if (IsRegistryRoot(m_configRoot)) {
        m_settings.emplace(application, std::make_unique<QSettings>(path, QSettings::NativeFormat));
        return std::nullopt;
    }
    auto damaged = DamagedStoreFile(path);
    QByteArray readable;
    if (!damaged && QFileInfo(path).isFile()) {
        QString error;
        if (const auto bytes = ReadRegularFile(path, kMaxStoreFileBytes, error)) {
            RepairedStoreText repaired = RepairStoreText(*bytes, section);
            if (repaired.damaged) {
                damaged = SetAsideStoreFile{path, {}, {}, repaired.keptSettings};
                readable = std::move(repaired.text);
            }
        }
    }
    if (damaged) {
        const QString keptAs = SetAsidePath(path);
        if (QDir().rename(path, keptAs)) {
            damaged->keptAs = keptAs;
        } else {
            if (!m_scratch)
                m_scratch = std::make_unique<QTemporaryDir>();
            path = StoreFilePath(m_scratch->path(), application);
            QDir().mkpath(QFileInfo(path).path());
        }
        if (damaged->keptSettings)
            damaged->keptSettings = WriteWholeFile(path, readable);
    }
    m_settings.emplace(application, std::make_unique<QSettings>(path, QSettings::IniFormat));
    return damaged;
}

QSettings& SettingsStore::settingsOf(const QString& application) const
{
    openApplication(application, QString());
    return *m_settings.at(application);
}

namespace {

QString StoredText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

QString SettingsStore::Read(const QString& application, const QString& section, const QString& key) const
{
    return StoredText(settingsOf(application).value(section + u'/' + key));
}

QString SettingsStore::ReadCurrent(const QString& application, const QString& section, const QString& key) const
{
    return StoredText(currentSettingsOf(application).value(section + u'/' + key));
}

QSettings& SettingsStore::currentSettingsOf(const QString& application) const
{
    QSettings& settings = settingsOf(application);
    // With nothing of its own pending, a sync only reads again what another program (the cleaner) may have changed.
    if (!m_unsynced.contains(application))
        settings.sync();
    return settings;
}

void SettingsStore::Write(const QString& application, const QString& section, const QString& key, const QString& value)
{
    QSettings& settings = currentSettingsOf(application);
    const QString path = section + u'/' + key;
    const QVariant stored = settings.value(path);
    if (stored.typeId() == QMetaType::QString && stored.toString() == value)
        return;
    settings.setValue(path, value);
    m_unsynced.insert(application);
}

void SettingsStore::Remove(const QString& application, const QString& section, const QString& key)
{
    currentSettingsOf(application).remove(section + u'/' + key);
    m_unsynced.insert(application);
}

QStringList SettingsStore::Keys(const QString& application, const QString& section) const
{
    QSettings& settings = settingsOf(application);
    settings.beginGroup(section);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    return keys;
}

bool SettingsStore::DeleteSection(const QString& application, const QString& section)
{
    QSettings& settings = settingsOf(application);
    settings.sync();
    m_unsynced.erase(application);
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
    if (m_batchDepth > 0)
        return;
    m_unsynced.clear();
    for (auto& [application, settings] : m_settings) {
        settings->sync();
        // QSettings keeps the first error it met, so a failure is seen here whichever sync met it.
        if (settings->status() == QSettings::AccessError && m_writeFailureHandler && !m_writeFailureTold) {
            m_writeFailureTold = true;
            m_writeFailureHandler(settings->fileName());
        }
    }
}

void SettingsStore::SetWriteFailureHandler(std::function<void(const QString& path)> handler)
{
    m_writeFailureHandler = std::move(handler);
}

SettingsBatch::SettingsBatch(SettingsStore& store)
    : m_store(store)
{
    ++m_store.m_batchDepth;
}

SettingsBatch::~SettingsBatch()
{
    if (--m_store.m_batchDepth == 0)
        m_store.Sync();
}

} // namespace kestro
