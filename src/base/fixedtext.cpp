#include "base/fixedtext.h"

#include <algorithm>

namespace kestro {

QString FixedWidth(QStringView text, int width)
{
    if (text.size() >= width)
        return text.first(width).toString();
    QString padded(width, Qt::Uninitialized);
    QChar* out = std::copy(text.begin(), text.end(), padded.data());
    std::fill(out, padded.data() + width, u' ');
    return padded;
}

bool FieldReader::next(QStringView& field)
{
    if (m_position > m_source.size())
        return false;
    // Fields are short: a plain loop beats a search that first has to set itself up.
    qsizetype comma = m_position;
    while (comma < m_source.size() && m_source[comma] != u',')
        ++comma;
    field = m_source.sliced(m_position, comma - m_position);
    m_position = comma + 1;
    return true;
}

} // namespace kestro
