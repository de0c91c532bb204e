#pragma once

#include <QString>
#include <QStringView>

namespace kestro {

// Pads with blanks on the right, or cuts, to exactly `width` characters.
QString FixedWidth(QStringView text, int width);

// Takes "," separated fields one after the other the way the file formats and the settings store read them:
// a "," is appended to the source, and each field is the text before the first remaining ",".
class FieldReader {
public:
    explicit FieldReader(QStringView line);
    // The next field, or nothing when the line has no more fields.
    bool next(QStringView& field);

private:
    QString m_source;
    qsizetype m_position = 0;
};

} // namespace kestro
