#include "base/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kestro::cp932 {

namespace {
constexpr const char* kCodecName = "windows-31j";
}

std::optional<QByteArray> Encode(QStringView text)
{
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

bool CanEncode(QStringView text)
{
    return Encode(text).has_value();
}

QString Decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace kestro::cp932
