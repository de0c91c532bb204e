// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kestro::test {

// A word of a PDF page as poppler reads it, in points from the page's top-left corner; pages count from 0.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page = 0;
};

inline bool HasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QList<PdfWord> WordsOfBboxHtml(const QString& html)
{
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5).isNull() && m.captured(1).isNull()) {
            ++page;
            continue;
        }
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), std::max(page, 0)});
    }
    return words;
}

inline QList<PdfWord> PdfWords(const QString& pdf)
{
    return WordsOfBboxHtml(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
}

// The words of every page, page by page.
inline QList<QList<PdfWord>> PdfPageWords(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<QList<PdfWord>> pages;
    const QStringList parts = html.split(QStringLiteral("<page "));
    for (qsizetype i = 1; i < parts.size(); ++i)
        pages.append(WordsOfBboxHtml(parts[i]));
    return pages;
}

inline int PdfPageCount(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    return pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

inline QSizeF PdfPageSize(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const auto m = size.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// One line per font: name, type, encoding, embedded, subset, ...
inline QStringList PdfFonts(const QString& pdf)
{
    QStringList lines = RunTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The first page rendered at the given resolution.
inline QImage PdfRaster(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// The darkest lightness within a pixel of a point of the image: 255 is paper, 0 full ink.
inline int InkAround(const QImage& image, QPointF point)
{
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(int(point.x()) + dx, int(point.y()) + dy);
            if (image.rect().contains(p))
                darkest = std::min(darkest, image.pixelColor(p).lightness());
        }
    }
    return darkest;
}

// Where a line crosses the scan from `from` to `to` (pixels): the ink-weighted mean of the points along it, or the
// scan's start when it meets no ink.
inline QPointF InkCentre(const QImage& image, QPointF from, QPointF to)
{
    const int steps = int(std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())));
    double weight = 0;
    QPointF sum;
    for (int i = 0; i <= steps; ++i) {
        const QPointF at = from + (to - from) * (steps ? double(i) / steps : 0.0);
        const QPoint pixel = at.toPoint();
        if (!image.rect().contains(pixel))
            continue;
        const double ink = 255 - image.pixelColor(pixel).lightness();
        weight += ink;
        sum += at * ink;
    }
    return weight > 0 ? sum / weight : from;
}

// The centre of a cross at `cross` (pixels) whose arms reach `half` from it: where the ink crosses a scan `across`
// either side over its left arm (its height) and over its top arm (its place across).
inline QPointF CrossCentre(const QImage& image, QPointF cross, double half, double across)
{
    return {InkCentre(image, cross + QPointF(-across, -half), cross + QPointF(across, -half)).x(),
            InkCentre(image, cross + QPointF(-half, -across), cross + QPointF(-half, across)).y()};
}

// The lengths of the inked and bare stretches along row `y` between x0 and x1, starting with the first whole inked
// stretch and leaving out the last, which the ends may cut short.
inline std::vector<int> InkRuns(const QImage& image, int y, int x0, int x1)
{
    std::vector<std::pair<bool, int>> stretches; // inked?, length
    for (int x = x0; x <= x1; ++x) {
        const bool dark = image.pixelColor(x, y).lightness() < 160;
        if (stretches.empty() || stretches.back().first != dark)
            stretches.emplace_back(dark, 1);
        else
            ++stretches.back().second;
    }
    std::size_t first = 1;
    if (first < stretches.size() && !stretches[first].first)
        ++first;
    std::vector<int> runs;
    for (std::size_t i = first; i + 1 < stretches.size(); ++i)
        runs.push_back(stretches[i].second);
    return runs;
}

// The row between `from` and `to` with the most ink.
inline int InkiestRow(const QImage& image, int from, int to, int x0, int x1)
{
    int best = from;
    int bestInk = -1;
    for (int y = from; y <= to; ++y) {
        int ink = 0;
        for (int x = x0; x <= x1; ++x)
            ink += image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
        if (ink > bestInk)
            best = y, bestInk = ink;
    }
    return best;
}

// True when the runs repeat `pattern` (in the same units, inked first) from some place in it, within `tolerance`.
inline bool FollowsPattern(const std::vector<int>& runs, const std::vector<double>& pattern, double tolerance)
{
    for (std::size_t start = 0; start < pattern.size(); start += 2) {
        bool all = true;
        for (std::size_t i = 0; i < runs.size() && all; ++i)
            all = std::abs(runs[i] - pattern[(start + i) % pattern.size()]) <= tolerance;
        if (all)
            return true;
    }
    return false;
}

} // namespace kestro::test
