// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QString>

#include <optional>

namespace kestro {

// The first lines of the four label file versions; only the last one is written.
inline const QString kLabelFileHeader101 = QStringLiteral("kestro-v Ver1.01");
inline const QString kLabelFileHeader102 = QStringLiteral("kestro-v Ver1.02");
inline const QString kLabelFileHeader103 = QStringLiteral("kestro-v Ver1.03");
inline const QString kLabelFileHeader201 = QStringLiteral("kestro-v Ver2.01");

// No line this program writes comes near this many characters (line end included). A longer line is a damaged or
// foreign file: the header of such a file is not recognised; in the body, the fields of that line that end within the
// bound are stored and the file is read as if it ended there, so a huge file costs no more than a few bounded reads.
inline constexpr qint64 kMaxLabelFileLineLength = 64 * 1024;

enum class LabelFileRead { Success, OpenFailed, HeaderNotRecognised };

// What a read or write came to, and the text the caller shows when it is not empty: the reason of a failure, or,
// after a successful read of a damaged file, which line was the first that could not be read whole.
struct LabelFileReadResult {
    LabelFileRead outcome;
    QString message;
};
struct LabelFileWriteResult {
    bool saved;
    QString message;
};

// Reads any of the four versions into the document; only Texts, ItemSettings, Options and LabelStyleName change,
// and only on Success. A damaged line keeps the document's earlier values from its first unreadable field on, and a
// missing line reads as empty; either gives the message that names the first such line. Lines may end with LF alone
// as well as with CR LF, the last one with neither. OpenFailed (the file could not be opened or read, or is a
// folder, FIFO or device, with the system's description) and HeaderNotRecognised leave the document untouched.
LabelFileReadResult ReadLabelFile(const QString& path, LabelDocument& document);

// The first character of a text that a label file cannot carry: one without a CP932 form that reads back as
// itself, or a comma or line break, which would split its line.
std::optional<QString> FirstUnsavableCharacter(QStringView text);

// Writes version 2.01 by SaveAtomically: the previous file stays as it was unless the whole new file was written,
// and what is not a regular file that may be written is refused. Refuses, before touching the disk, a text, font
// name or stock name that the file cannot carry (a character without a CP932 form, a "," or a line break). Not
// saved, with the reason (naming the file or folder for a failure of the disk), when the file was left as it was.
LabelFileWriteResult WriteLabelFile(const QString& path, const LabelDocument& document);

} // namespace kestro
