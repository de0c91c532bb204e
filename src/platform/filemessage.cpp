// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filemessage.h"

#include <QDir>

namespace kestro {

QString EscapedControls(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // Two hex digits padded with a zero are enough, as the highest code escaped is 0x9f: a tab
        // becomes \x09.
        if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            escaped += QStringLiteral("\\x%1").arg(unsigned(code), 2, 16, QChar(u'0'));
        else
            escaped += character;
    }
    return escaped;
}

QString FileMessage(const QString& path, const QString& reason)
{
    // Only the path is escaped; the reason is appended as given.
    return EscapedControls(QDir::toNativeSeparators(path)) + QStringLiteral(": ") + reason;
}

} // namespace kestro
