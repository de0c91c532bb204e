// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace kestro {

// Pads with blanks on the right, or cuts, to exactly `width` characters.
QString FixedWidth(QStringView text, int width);

// Takes "," separated fields one after the other the way the file formats and the settings store read them: each
// field is the text before the next ",", and the last one the text after the last "," (so an empty line has one
// empty field). The reader keeps a view: the line must outlive it.
class FieldReader {
public:
    explicit FieldReader(QStringView line)
        : m_source(line)
    {
    }
    // A temporary string would leave the view dangling.
    explicit FieldReader(QString&&) = delete;

    // The next field, or nothing when the line has no more fields.
    bool next(QStringView& field)
    {
        if (m_position > m_source.size())
            return false;
        qsizetype comma = m_source.indexOf(u',', m_position);
        if (comma < 0)
            comma = m_source.size();
        field = m_source.sliced(m_position, comma - m_position);
        m_position = comma + 1;
        return true;
    }

private:
    QStringView m_source;
    qsizetype m_position = 0;
};

} // namespace kestro
