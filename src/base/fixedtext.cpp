// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fixedtext.h"

#include <algorithm>

namespace kestro {

QString FixedWidth(QStringView text, int width)
{
    if (text.size() >= width)
        return text.first(width).toString();
    // The buffer starts uninitialised, so the copy and the fill together must write all `width`
    // characters: "ab" at width 5 gets three blanks.
    QString padded(width, Qt::Uninitialized);
    QChar* out = std::copy(text.begin(), text.end(), padded.data());
    std::fill(out, padded.data() + width, u' ');
    return padded;
}

} // namespace kestro
