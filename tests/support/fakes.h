// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filedialogs.h"
#include "platform/screenmetrics.h"

#include <QList>
#include <QStringList>

namespace kestro::test {

// A screen of a fixed size at 15 twips per pixel (96 dpi).
class FixedScreen : public ScreenMetrics {
public:
    FixedScreen(double widthTwips = 19200, double heightTwips = 14400)
        : m_width(widthTwips)
        , m_height(heightTwips)
    {
    }
    double screenWidthTwips() const override { return m_width; }
    double screenHeightTwips() const override { return m_height; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

private:
    double m_width;
    double m_height;
};

// File and folder dialogs answered from one queue of paths; an empty queue (or an empty path) cancels.
class ScriptedFileDialogs : public FileDialogService {
public:
    void answer(const QString& path) { m_answers.append(path); }
    QString openFileName(const Request& request) override { return next(request, opened); }
    QString saveFileName(const Request& request) override { return next(request, saved); }
    QString folderName(const Request& request) override { return next(request, folders); }

    QList<Request> opened;
    QList<Request> saved;
    QList<Request> folders;

private:
    QString next(const Request& request, QList<Request>& log)
    {
        log.append(request);
        return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
    }
    QStringList m_answers;
};

} // namespace kestro::test
