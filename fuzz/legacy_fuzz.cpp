// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the legacy INI reader, as the file it takes over, and checks that every code it takes is
// in range and that its one set of item settings reaches all 30 positions alike.
#include "check.h"
#include "settings/legacymigration.h"
#include "settingscheck.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer source(&bytes);
    KESTRO_CHECK(source.open(QIODevice::ReadOnly));
    AppSettings settings;
    LabelDocument document;
    ApplyBuiltInItemDefaults(document);
    ApplyLegacyText(source, settings, document);
    CheckCodesInRange(settings, document);
    for (const LabelItemSettings& position : document.ItemSettings)
        KESTRO_CHECK(position == document.ItemSettings[0]);
    return 0;
}
