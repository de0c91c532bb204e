// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/helpviewer.h"

#include <QPointer>
#include <QUrl>

class QAction;
class QTextBrowser;
class QWidget;

namespace kestro {

// The help viewer as a non-modal window of its own, owned by the main window, showing the help pages built into
// the program. The window is made on first use and reused; quit() closes it.
class QtHelpViewer final : public HelpViewer {
public:
    explicit QtHelpViewer(QWidget* owner);
    ~QtHelpViewer() override;
    QtHelpViewer(const QtHelpViewer&) = delete;
    QtHelpViewer& operator=(const QtHelpViewer&) = delete;

    void showContents() override;
    void showKeywordIndex() override;
    void showTopic(int topic) override;
    void quit() override;

    // The viewer window (object name "frmHelp"), or null before the first show and after the owner has gone.
    QWidget* window() const;
    // The page shown, for instance "qrc:/help/contents.html"; empty before the first show.
    QUrl currentPage() const;

    // The help page of a topic; the contents for a topic without a page of its own.
    static QUrl pageForTopic(int topic);
    static QUrl contentsPage();
    static QUrl keywordIndexPage();

private:
    void show(const QUrl& page);
    void createWindow();

    QPointer<QWidget> owner_;
    QPointer<QWidget> window_;
    QTextBrowser* browser_ = nullptr;
};

} // namespace kestro
