#include "base/fixedtext.h"

namespace kestro {

QString FixedWidth(QStringView text, int width)
{
    if (text.size() >= width)
        return text.first(width).toString();
    QString padded = text.toString();
    padded.append(QString(width - text.size(), u' '));
    return padded;
}

FieldReader::FieldReader(QStringView line)
    : m_source(line.toString() + u',')
{
}

bool FieldReader::next(QStringView& field)
{
    const qsizetype comma = m_source.indexOf(u',', m_position);
    if (comma < 0)
        return false;
    field = QStringView(m_source).sliced(m_position, comma - m_position);
    m_position = comma + 1;
    return true;
}

} // namespace kestro
