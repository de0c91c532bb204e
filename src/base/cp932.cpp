#include "base/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kestro::cp932 {

namespace {
constexpr const char* kCodecName = "windows-31j";

// ICU's table for this code page follows IBM in swapping these three controls, where Windows maps every byte below
// 0x80 to the code point of the same value. None of them is ever part of a double-byte character, so the text is
// converted around them.
bool IsSwappedControl(char16_t unit)
{
    return unit == 0x1A || unit == 0x1C || unit == 0x7F;
}

bool IsLeadByte(uchar byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(uchar byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::optional<QByteArray> EncodeRun(QStringView text)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

QString DecodeRun(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    // The converter marks a bad byte with a control character and drops a lead byte at the end, so bad input is
    // decoded again one character at a time.
    text.clear();
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length =
            i + 1 < bytes.size() && IsLeadByte(uchar(bytes[i])) && IsTrailByte(uchar(bytes[i + 1])) ? 2 : 1;
        QStringDecoder one(kCodecName, QStringConverter::Flag::Stateless);
        const QString character = one.decode(bytes.sliced(i, length));
        text += one.hasError() || character.isEmpty() ? QString(QChar::ReplacementCharacter) : character;
        i += length;
    }
    return text;
}

} // namespace

std::optional<QByteArray> Encode(QStringView text)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && !IsSwappedControl(text[i].unicode()))
            continue;
        if (i > start) {
            const auto run = EncodeRun(text.sliced(start, i - start));
            if (!run)
                return std::nullopt;
            bytes += *run;
        }
        if (!end)
            bytes += char(text[i].unicode());
        start = i + 1;
    }
    return bytes;
}

bool CanEncode(QStringView text)
{
    return Encode(text).has_value();
}

QString Decode(QByteArrayView bytes)
{
    QString text;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        if (!end && !IsSwappedControl(uchar(bytes[i])))
            continue;
        if (i > start)
            text += DecodeRun(bytes.sliced(start, i - start));
        if (!end)
            text += QChar(uchar(bytes[i]));
        start = i + 1;
    }
    return text;
}

} // namespace kestro::cp932
