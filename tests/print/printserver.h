// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// The tests' own print server (scripts/printqueue start DIR), as the variables it prints describe it:
// KESTRO_PRINT_OUT holds every job as "<title>-job_<id>.pdf" with "<title>-job_<id>.options" beside it,
// KESTRO_PRINT_PPDS the queues' descriptions as QUEUE.ppd.

// Skips the test where the server is missing, or fails it under CI, where the printer tests must run.
#define KESTRO_WITHOUT_PRINT_SERVER(why)                                                                               \
    do {                                                                                                               \
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))                                                      \
            GTEST_FAIL() << why << " (under CI the printer tests must run)";                                           \
        GTEST_SKIP() << why;                                                                                           \
    } while (false)

namespace kestro::test {

inline constexpr double kPointsPerMillimetre = 72 / 25.4;

// What a captured job asked for: the backend's "name=value" options, or the IPP printer's "IPP_NAME=value" lines.
inline QMap<QString, QString> JobOptions(const QString& pdf)
{
    QFile file(pdf.chopped(4) + QStringLiteral(".options"));
    QMap<QString, QString> options;
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no options beside " << pdf.toStdString();
        return options;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const bool lines = text.startsWith(QStringLiteral("IPP_"));
    for (const QString& entry : text.split(lines ? QRegularExpression(QStringLiteral("\n"))
                                                 : QRegularExpression(QStringLiteral(R"((?<!\\)\s+)")),
                                           Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0)
            options.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return options;
}

// A paper of a queue's description: its size and its printable area, in points from the paper's top-left corner
// (the description counts up from the bottom-left).
struct DescribedPaper {
    QString name;
    QSizeF size;
    QRectF printable;
    QPointF corner() const { return printable.topLeft(); }
};

inline QString QueueDescription(const QString& queue)
{
    QFile ppd(QDir(qEnvironmentVariable("KESTRO_PRINT_PPDS")).filePath(queue + QStringLiteral(".ppd")));
    if (!ppd.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no description of " << queue.toStdString();
        return {};
    }
    return QString::fromLatin1(ppd.readAll());
}

// Every paper the queue's description names.
inline QList<DescribedPaper> DescribedPapers(const QString& queue)
{
    const QString text = QueueDescription(queue);
    static const QRegularExpression dimension(
        QStringLiteral(R"re(\n\*PaperDimension ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+)")re"));
    static const QRegularExpression area(
        QStringLiteral(R"re(\n\*ImageableArea ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"));
    QMap<QString, QRectF> areas;
    QList<DescribedPaper> papers;
    for (auto it = dimension.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        papers.append({m.captured(1), QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble()), {}});
    }
    for (auto it = area.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        areas.insert(m.captured(1), QRectF(QPointF(m.captured(2).toDouble(), m.captured(3).toDouble()),
                                           QPointF(m.captured(4).toDouble(), m.captured(5).toDouble())));
    }
    for (DescribedPaper& paper : papers) {
        const QRectF area = areas.value(paper.name);
        paper.printable = QRectF(QPointF(area.left(), paper.size.height() - area.bottom()),
                                 QPointF(area.right(), paper.size.height() - area.top()));
    }
    return papers;
}

// The paper of the description that has this size, within a point; nullopt for a size it does not name.
inline std::optional<DescribedPaper> DescribedPaperOfSize(const QString& queue, QSizeF size)
{
    for (const DescribedPaper& paper : DescribedPapers(queue)) {
        if (std::abs(paper.size.width() - size.width()) <= 1 && std::abs(paper.size.height() - size.height()) <= 1)
            return paper;
    }
    return std::nullopt;
}

// The corner of the printable area of a custom size: the description's hardware margins, left and top.
inline QPointF CustomSizeCorner(const QString& queue)
{
    static const QRegularExpression margins(QStringLiteral(R"(\n\*HWMargins:\s*([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+))"));
    const auto m = margins.match(QueueDescription(queue));
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(4).toDouble()) : QPointF();
}

// The paper a queue should print a sheet of `sheet` points on, by its description: its size within a millimetre of
// the sheet's, else a custom size of the sheet's where the queue takes custom sizes (an empty name), else the smallest
// of its sizes that holds the sheet.
struct ExpectedPaper {
    QString name;
    QSizeF size;
    QPointF corner;
};
inline ExpectedPaper PaperOnQueue(const QString& queue, QSizeF sheet)
{
    const QList<DescribedPaper> papers = DescribedPapers(queue);
    for (const DescribedPaper& paper : papers) {
        if (std::abs(paper.size.width() - sheet.width()) <= kPointsPerMillimetre &&
            std::abs(paper.size.height() - sheet.height()) <= kPointsPerMillimetre)
            return {paper.name, paper.size, paper.corner()};
    }
    if (QueueDescription(queue).contains(QStringLiteral("\n*CustomPageSize True")))
        return {QString(), sheet, CustomSizeCorner(queue)};
    std::optional<DescribedPaper> smallest;
    for (const DescribedPaper& paper : papers) {
        const double area = paper.size.width() * paper.size.height();
        if (paper.size.width() >= sheet.width() && paper.size.height() >= sheet.height() &&
            (!smallest || area < smallest->size.width() * smallest->size.height()))
            smallest = paper;
    }
    if (!smallest) {
        ADD_FAILURE() << "no paper of " << queue.toStdString() << " holds the sheet";
        return {};
    }
    return {smallest->name, smallest->size, smallest->corner()};
}

// The corner of the printable area of a driverless printer's paper, from the margins of a media collection as the
// printer reports them (hundredths of a millimetre), in points.
inline QPointF IppCorner(const QString& mediaCol)
{
    static const QRegularExpression left(QStringLiteral(R"(media-left-margin=(\d+))"));
    static const QRegularExpression top(QStringLiteral(R"(media-top-margin=(\d+))"));
    const auto l = left.match(mediaCol);
    const auto t = top.match(mediaCol);
    if (!l.hasMatch() || !t.hasMatch())
        ADD_FAILURE() << "no margins in " << mediaCol.toStdString();
    return QPointF(l.captured(1).toInt(), t.captured(1).toInt()) / 100 * kPointsPerMillimetre;
}

} // namespace kestro::test
