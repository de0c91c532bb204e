#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kestro {

// Pads with blanks on the right, or cuts, to exactly `width` characters.
QString FixedWidth(QStringView text, int width);

// Takes "," separated fields one after the other the way the file formats and the settings store read them: each
// field is the text before the next ",", and the last one the text after the last "," (so an empty line has one
// empty field). The reader keeps a view: the line must outlive it. Over bytes it serves text whose encoding writes a
// "," only as that byte.
template <typename View> class BasicFieldReader {
public:
    explicit BasicFieldReader(View line)
        : m_source(line)
    {
    }
    explicit BasicFieldReader(QString&&) = delete;
    explicit BasicFieldReader(QByteArray&&) = delete;

    // The next field, or nothing when the line has no more fields.
    bool next(View& field)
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

private:
    View m_source;
    qsizetype m_position = 0;
};

using FieldReader = BasicFieldReader<QStringView>;

} // namespace kestro
