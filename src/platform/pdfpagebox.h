// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSizeF>

namespace kestro {

// Passes the PDF that Qt's writer makes through to `target` with every page's box made exactly `page` points.
// Qt writes a page's box in whole points ("/MediaBox [0 0 516.000000 729.000000]" for a JIS B5 page of 515.9 ×
// 728.5 pt) and draws from the top of that box, so the page is half a point too tall and a printer that centres it
// on its paper moves every label a quarter of a point. Each box is rewritten where it stands, no longer than it was,
// as the exact page hanging from the same top, so nothing else in the file moves.
class ExactPageBoxes : public QIODevice {
public:
    ExactPageBoxes(QIODevice& target, QSizeF page);

    // Passes on what was held back; false when a write to the target failed.
    bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Rewrites the whole boxes in what is held (a rewritten box reads the same again), then passes on all but the
    // last `keep` bytes.
    bool pass(qsizetype keep);

    QIODevice& m_target;
    QSizeF m_page;
    QByteArray m_held;
    bool m_failed = false;
};

} // namespace kestro
