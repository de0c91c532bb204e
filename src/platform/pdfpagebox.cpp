// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pdfpagebox.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>

namespace kestro {

namespace {

constexpr QByteArrayView kBoxStart = "/MediaBox [0 0 ";
// Longer than any box Qt writes, so that a box cut between two writes is still held whole.
constexpr qsizetype kLongestBox = 64;

// A number in PDF's form, to a ten-thousandth of a point and no longer than it needs.
QByteArray PdfNumber(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

} // namespace

ExactPageBoxes::ExactPageBoxes(QIODevice& target, QSizeF page)
    : m_target(target)
    , m_page(page)
{
    open(QIODevice::WriteOnly);
}

bool ExactPageBoxes::finish()
{
    return pass(0) && !m_failed;
}

qint64 ExactPageBoxes::writeData(const char* data, qint64 size)
{
    m_held.append(data, size);
    return pass(kLongestBox) ? size : -1;
}

bool ExactPageBoxes::pass(qsizetype keep)
{
    for (qsizetype at = m_held.indexOf(kBoxStart); at >= 0; at = m_held.indexOf(kBoxStart, at + 1)) {
        const qsizetype end = m_held.indexOf(']', at);
        if (end < 0)
            break; // the rest of it comes with the next write
        const qsizetype numbers = at + kBoxStart.size();
        const QList<QByteArray> corner = m_held.mid(numbers, end - numbers).simplified().split(' ');
        bool widthRead = false;
        bool topRead = false;
        const double top = corner.value(1).toDouble(&topRead);
        corner.value(0).toDouble(&widthRead); // a number too, though the exact width takes its place
        if (corner.size() != 2 || !widthRead || !topRead)
            continue;
        QByteArray box =
            "/MediaBox [0 " + PdfNumber(top - m_page.height()) + ' ' + PdfNumber(m_page.width()) + ' ' + PdfNumber(top);
        const qsizetype length = end - at;
        if (box.size() > length)
            continue;
        box.append(QByteArray(length - box.size(), ' '));
        m_held.replace(at, length, box);
    }
    const qsizetype passed = std::max<qsizetype>(0, m_held.size() - keep);
    if (passed > 0) {
        if (m_target.write(m_held.constData(), passed) != passed)
            m_failed = true;
        m_held.remove(0, passed);
    }
    return !m_failed;
}

} // namespace kestro
