// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the start-up readers over a store made from arbitrary bytes, in two ways chosen by the first byte: as the
// settings file itself, or as the stored texts of every key. Every code read must be in range.
#include "check.h"
#include "platform/settingsstore.h"
#include "settings/settingskeys.h"
#include "settingscheck.h"
#include "support/fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace kestro;

namespace {

// Every key the start-up readers read, the per-position ones included: those a first start writes.
QStringList AllKeys(const QString& folder)
{
    const test::FixedScreen screen;
    AppSettings settings;
    LabelDocument document;
    SettingsStore store(folder);
    InitialiseSettings(store, settings, document, screen);
    return store.Keys(kProductTitle, kSettingsSection);
}

void ReadAll(const SettingsStore& store)
{
    const test::FixedScreen screen;
    AppSettings settings;
    LabelDocument document;
    ApplyBuiltInItemDefaults(document);
    ReadSettings(store, settings, document, screen);
    CheckCodesInRange(settings, document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir dir;
    static const QStringList keys = AllKeys(dir.filePath(QStringLiteral("keys")));
    static int run = 0;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1) {
        // A folder of its own each time: QSettings keeps what it parsed of a path for the whole process.
        const QString root = dir.filePath(QString::number(++run));
        const QString path = SettingsStore::StoreFilePath(root, kProductTitle);
        KESTRO_CHECK(QDir().mkpath(QFileInfo(path).path()));
        {
            QFile file(path);
            KESTRO_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        {
            SettingsStore store(root);
            // As start-up opens it: damaged lines set aside and what can be read kept in the one section.
            store.Open(kProductTitle, QStringLiteral("Settings"));
            ReadAll(store);
        }
        QDir(root).removeRecursively();
        return 0;
    }
    // The texts are the bytes' pieces between NULs, in UTF-8, given to the keys in turn and over again.
    static SettingsStore store(dir.filePath(QStringLiteral("texts")));
    const QList<QByteArray> texts = bytes.split('\0');
    for (qsizetype i = 0; i < keys.size(); ++i)
        store.Write(kProductTitle, kSettingsSection, keys[i], QString::fromUtf8(texts[i % texts.size()]));
    ReadAll(store);
    return 0;
}
