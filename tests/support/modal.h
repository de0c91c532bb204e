// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/helpviewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QTimer>

#include <functional>

namespace kestro::test {

// Runs `whileOpen` on the next modal dialog once the event loop shows it; a dialog left open is rejected, so a
// test never hangs on it. No dialog at all is a test failure.
inline void OnNextModal(std::function<void(QDialog*)> whileOpen)
{
    QTimer::singleShot(0, [whileOpen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog was shown";
            return;
        }
        whileOpen(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A help viewer that records the topics it was asked for.
class RecordingHelp : public HelpViewer {
public:
    void showContents() override {}
    void showKeywordIndex() override {}
    void showTopic(int topic) override { topics.append(topic); }
    void quit() override {}
    QList<int> topics;
};

} // namespace kestro::test
