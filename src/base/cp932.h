#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kestro::cp932 {

// Encodes text as Windows writes Shift-JIS (code page 932, with the NEC and IBM extensions). Returns nothing when
// a character has no CP932 form; the caller must never store a silently substituted "?".
std::optional<QByteArray> Encode(QStringView text);

// True when every character of the text has a CP932 form.
bool CanEncode(QStringView text);

// Decodes CP932 bytes; bytes that form no character become U+FFFD.
QString Decode(QByteArrayView bytes);

} // namespace kestro::cp932
