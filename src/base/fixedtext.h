#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <type_traits>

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
    // A temporary string would leave the view dangling.
    template <typename Owner>
    requires std::is_same_v<Owner, QString> || std::is_same_v<Owner, QByteArray>
    explicit BasicFieldReader(Owner&&) = delete;

    // The next field, or nothing when the line has no more fields.
    bool next(View& field)
    {
        if (m_position > m_source.size())
            return false;
        // Most fields are short, and a plain loop beats a search that first has to set itself up; over bytes, what is
        // left of a longer field is searched the fast way.
        const qsizetype size = m_source.size();
        const qsizetype near = std::min(size, m_position + 8);
        qsizetype comma = m_position;
        while (comma < near && m_source[comma] != u',')
            ++comma;
        if constexpr (std::is_same_v<View, QByteArrayView>) {
            if (comma == near && comma < size) {
                const void* found = std::memchr(m_source.data() + comma, ',', std::size_t(size - comma));
                comma = found ? static_cast<const char*>(found) - m_source.data() : size;
            }
        } else {
            while (comma < size && m_source[comma] != u',')
                ++comma;
        }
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
