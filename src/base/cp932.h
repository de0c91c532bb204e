// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace kestro::cp932 {

// Encodes text as Windows writes Shift-JIS (code page 932, with the NEC and IBM extensions). A character that
// Windows writes as a look-alike of its own (see WindowsForm) is written as that one. Returns nothing when a
// character has no CP932 form that reads back as the character written; the caller must never store a silently
// substituted "?".
std::optional<QByteArray> Encode(QStringView text);

// Encode into a buffer with room for two bytes a character, for building a file without a copy per piece: the end of
// the bytes written, or nullptr where Encode would fail.
char* EncodeTo(QStringView text, char* out);

// True when Encode succeeds.
bool CanEncode(QStringView text);

// The text with every character that Windows writes as a look-alike (〜 U+301C as ～ U+FF5E, − U+2212 as －, and so
// on) replaced by that look-alike: what Decode(Encode(text)) gives back whenever Encode succeeds.
QString WindowsForm(QStringView text);

// Decodes CP932 bytes as Windows reads them; bytes that form no character become U+FFFD.
QString Decode(QByteArrayView bytes);

// Decode into a buffer with room for one character a byte: the end of the characters written.
char16_t* DecodeTo(QByteArrayView bytes, char16_t* out);

} // namespace kestro::cp932
