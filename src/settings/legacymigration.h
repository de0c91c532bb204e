// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

class QIODevice;

namespace kestro {

struct AppSettings;
struct LabelDocument;
class SettingsStore;

// The 16-bit edition's settings file in the Windows folder.
inline const QString kLegacyFileName = QStringLiteral("KESTRO-V.INI");

// Longer lines cannot be settings; they are dropped without being held in memory whole.
inline constexpr qint64 kMaxLegacyLineBytes = 64 * 1024;
// The real file has a few dozen short lines. Reading stops after this many lines or bytes, whichever comes first,
// so that a huge or endless file costs no more than a bounded read; what was read before is taken over.
inline constexpr int kMaxLegacyLines = 4096;
inline constexpr qint64 kMaxLegacyFileBytes = 1024 * 1024;

// The path of the legacy file in the Windows folder, or empty text when there is none. Where file names are
// case-sensitive, as in a Wine prefix on Linux, an entry whose name differs from KESTRO-V.INI only in case counts.
QString LegacyIniPath(const QString& windowsFolder);

// Interprets one "key=value" line of the legacy file into the settings and the document; the key is compared
// exactly, and the one set of item settings goes to all 30 positions. A line without "=" or with an unknown key
// is ignored; a missing or unreadable field ends the line, keeping what it set before.
void ApplyLegacyLine(QStringView line, AppSettings& settings, LabelDocument& document);

// Interprets the lines of a legacy file, within the bounds above, into the settings and the document; a read error
// of the source ends the lines, and the caller asks the source about it.
void ApplyLegacyText(QIODevice& source, AppSettings& settings, LabelDocument& document);

struct LegacyFileRead {
    bool read;
    QString error; // the system's description of what went wrong, when not read
};

// Reads the CP932 legacy file line by line and writes the taken-over settings to the store. Not read, with nothing
// written, when the file cannot be opened or read or is a folder, FIFO or device.
LegacyFileRead ReadLegacyFile(const QString& path, SettingsStore& store, AppSettings& settings,
                              LabelDocument& document);

} // namespace kestro
