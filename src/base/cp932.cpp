// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp932.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace kestro::cp932 {

namespace {

constexpr const char* kCodecName = "windows-31j";
constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::uint16_t kNoCode = 0xFFFF; // a trail byte is never 0xFF

struct Substitute {
    char16_t from;
    char16_t to;
};

// Characters that other systems' Japanese tables (and so their input methods) use where Windows has a look-alike of
// its own; Windows writes them as the look-alike, and so does this program.
constexpr std::array<Substitute, 7> kWindowsSubstitutes{{
    {u'\u301C', u'\uFF5E'}, // 〜 → ～
    {u'\u2212', u'\uFF0D'}, // − → －
    {u'\u2016', u'\u2225'}, // ‖ → ∥
    {u'\u2014', u'\u2015'}, // — → ―
    {u'\u00A2', u'\uFFE0'}, // ¢ → ￠
    {u'\u00A3', u'\uFFE1'}, // £ → ￡
    {u'\u00AC', u'\uFFE2'}, // ¬ → ￢
}};

struct LoneByte {
    std::uint8_t byte;
    char16_t character;
};

// Bytes that are neither a character of the table nor a lead byte, which Windows reads as these characters and
// writes back as the same bytes.
constexpr std::array<LoneByte, 5> kLoneBytes{{
    {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'},
    {0xFD, u'\uF8F1'},
    {0xFE, u'\uF8F2'},
    {0xFF, u'\uF8F3'},
}};

bool IsLeadByte(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(std::uint8_t byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The NEC-selected copies of the IBM extensions, which Windows reads but never writes.
bool IsNecSelectedCode(std::uint16_t code)
{
    return code >= 0xED00 && code <= 0xEEFF;
}

std::size_t PairIndex(std::uint8_t lead, std::uint8_t trail)
{
    return std::size_t(lead & 0x7F) << 8 | trail;
}

// Both directions of the code page as lookup tables, so that neither good nor bad input costs more than a lookup
// per character, and every character written reads back as itself by construction.
struct Tables {
    std::array<char16_t, 256> single{};        // U+FFFD for a lead byte
    std::array<char16_t, 0x8000> pair{};       // by PairIndex; 0 for an unassigned pair
    std::array<std::uint16_t, 0x10000> code{}; // by UTF-16 unit: a byte, a byte pair, or kNoCode
};

void AddCode(Tables& tables, char16_t character, std::uint16_t code)
{
    std::uint16_t& entry = tables.code[character];
    // Codes come in ascending order, and the lowest one is what Windows writes, except for the NEC-selected copies.
    if (entry == kNoCode || (IsNecSelectedCode(entry) && !IsNecSelectedCode(code)))
        entry = code;
}

// The double-byte characters come from the platform's converter, asked once for every possible pair, each on a line
// of its own so that an unassigned pair cannot disturb its neighbours.
void AddPairs(Tables& tables)
{
    std::vector<std::uint16_t> codes;
    QByteArray lines;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsLeadByte(std::uint8_t(lead)) || !IsTrailByte(std::uint8_t(trail)))
                continue;
            codes.push_back(std::uint16_t(lead << 8 | trail));
            lines += char(lead);
            lines += char(trail);
            lines += '\n';
        }
    }
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(lines);
    const QList<QStringView> decoded = QStringView(text).split(u'\n');
    if (!decoder.isValid() || decoded.size() != qsizetype(codes.size()) + 1)
        return;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const QStringView character = decoded[qsizetype(i)];
        // The converter marks an unassigned pair with SUB or U+FFFD, neither of which is ever a pair's character.
        if (character.size() != 1 || character[0] == u'\u001A' || character[0] == kReplacement)
            continue;
        const std::uint16_t code = codes[i];
        tables.pair[PairIndex(std::uint8_t(code >> 8), std::uint8_t(code))] = character[0].unicode();
        AddCode(tables, character[0].unicode(), code);
    }
}

std::unique_ptr<const Tables> BuildTables()
{
    auto tables = std::make_unique<Tables>();
    tables->code.fill(kNoCode);
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x80)
            tables->single[byte] = char16_t(byte);
        else if (byte >= 0xA1 && byte <= 0xDF)
            tables->single[byte] = char16_t(0xFF61 + byte - 0xA1); // half-width katakana
        else
            tables->single[byte] = kReplacement;
    }
    for (const LoneByte& lone : kLoneBytes)
        tables->single[lone.byte] = lone.character;
    for (int byte = 0; byte < 256; ++byte)
        if (tables->single[byte] != kReplacement)
            AddCode(*tables, tables->single[byte], std::uint16_t(byte));
    AddPairs(*tables);
    for (const Substitute& substitute : kWindowsSubstitutes)
        if (tables->code[substitute.from] == kNoCode)
            tables->code[substitute.from] = tables->code[substitute.to];
    return tables;
}

const Tables& TheTables()
{
    static const std::unique_ptr<const Tables> tables = BuildTables();
    return *tables;
}

// Runs of ASCII, most of what the files hold, are copied as many units as one 8-byte word holds at a time: when
// the next ones are all ASCII (no bit of `nonAscii` set in them), copies them and moves both on.
template <typename In, typename Out> bool CopyAsciiRun(const In*& in, const In* end, Out*& out, std::uint64_t nonAscii)
{
    constexpr std::ptrdiff_t kUnits = sizeof(std::uint64_t) / sizeof(In);
    if (end - in < kUnits)
        return false;
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    if ((word & nonAscii) != 0)
        return false;
    out = std::copy(in, in + kUnits, out);
    in += kUnits;
    return true;
}

} // namespace

char* EncodeTo(QStringView text, char* out)
{
    const Tables& tables = TheTables();
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    while (in != end) {
        if (CopyAsciiRun(in, end, out, 0xFF80FF80FF80FF80u))
            continue;
        const char16_t character = *in++;
        if (character < 0x80) {
            *out++ = char(character);
            continue;
        }
        const std::uint16_t code = tables.code[character];
        if (code == kNoCode)
            return nullptr;
        if (code > 0xFF)
            *out++ = char(code >> 8);
        *out++ = char(code & 0xFF);
    }
    return out;
}

std::optional<QByteArray> Encode(QStringView text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const char* end = EncodeTo(text, bytes.data());
    if (!end)
        return std::nullopt;
    bytes.truncate(end - bytes.constData());
    return bytes;
}

bool CanEncode(QStringView text)
{
    const Tables& tables = TheTables();
    for (const QChar character : text)
        if (tables.code[character.unicode()] == kNoCode)
            return false;
    return true;
}

QString WindowsForm(QStringView text)
{
    QString result = text.toString();
    for (QChar& character : result)
        for (const Substitute& substitute : kWindowsSubstitutes)
            if (character == substitute.from)
                character = substitute.to;
    return result;
}

char16_t* DecodeTo(QByteArrayView bytes, char16_t* out)
{
    const Tables& tables = TheTables();
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in != end) {
        if (CopyAsciiRun(in, end, out, 0x8080808080808080u))
            continue;
        const std::uint8_t byte = *in++;
        if (byte < 0x80) {
            *out++ = byte;
            continue;
        }
        // Only a lead byte reads as U+FFFD on its own. With a second byte it is a pair, one character or, when
        // unassigned, one U+FFFD for both; an unfit second byte is read by itself.
        char16_t character = tables.single[byte];
        if (character == kReplacement && in != end) {
            if (const char16_t paired = tables.pair[PairIndex(byte, *in)]; paired != 0) {
                character = paired;
                ++in;
            } else if (IsTrailByte(*in)) {
                ++in;
            }
        }
        *out++ = character;
    }
    return out;
}

QString Decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    text.truncate(DecodeTo(bytes, begin) - begin);
    return text;
}

} // namespace kestro::cp932
