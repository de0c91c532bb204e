// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filedialogs.h"
#include "platform/gui/qtmessagebox.h"
#include "platform/screenmetrics.h"

// Qt's side of the file dialogs and screen measures. Each file request builds its own dialog over
// the current owner and returns an empty string when cancelled; the metrics keep no state and ask
// Qt at every call.
class QWidget;

namespace kestro {

class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(QWidget* owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget* owner) { m_owner = owner; }
    QString openFileName(const Request& request) override;
    QString saveFileName(const Request& request) override;
    QString folderName(const Request& request) override;

private:
    // Not owned; null gives dialogs without a parent.
    QWidget* m_owner;
};

// The primary screen; twips per pixel follow its logical resolution (15 at 96 dpi).
class QtScreenMetrics : public ScreenMetrics {
public:
    double screenWidthTwips() const override;
    double screenHeightTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
};

} // namespace kestro
