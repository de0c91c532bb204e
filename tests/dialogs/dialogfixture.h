#pragma once

#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"
#include "platform/helpviewer.h"
#include "settings/appsettings.h"
#include "settings/settingsstore.h"
#include "support/documents.h"
#include "support/fakes.h"
#include "support/scriptedchoosers.h"
#include "support/scriptedmessagebox.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kestro::test {

// The main window as the dialogs see it: it carries the caption and owns the dialogs.
class CaptionWindow : public QWidget, public CaptionSink {
public:
    QString caption() const override { return windowTitle(); }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
};

class RecordingHelp : public HelpViewer {
public:
    void showContents() override {}
    void showKeywordIndex() override {}
    void showTopic(int topic) override { topics.append(topic); }
    void quit() override {}
    QList<int> topics;
};

// A built-in document, a real store in a temporary folder, scripted boxes and choosers.
class DialogTest : public ::testing::Test {
protected:
    DialogTest()
        : store(root.path())
    {
        document = BuiltInDocument();
        owner.setCaption(UntitledCaption());
    }

    EditDialogServices services()
    {
        return {document,
                working,
                owner,
                settings,
                store,
                messages,
                choosers,
                help,
                screen,
                [this] { ++redraws; },
                [this] { ++posCorrections; }};
    }

    template <typename T> T* child(QWidget* parent, const QString& name)
    {
        T* found = parent->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Runs `whileOpen` on the next modal dialog once it is shown; a dialog left open is rejected.
    static void onNextModal(std::function<void(QDialog*)> whileOpen)
    {
        QTimer::singleShot(0, [whileOpen] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            whileOpen(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    QTemporaryDir root;
    SettingsStore store;
    LabelDocument document;
    WorkingCopies working;
    AppSettings settings;
    ScriptedMessageBox messages;
    ScriptedChoosers choosers;
    RecordingHelp help;
    FixedScreen screen;
    CaptionWindow owner;
    int redraws = 0;
    int posCorrections = 0;
};

} // namespace kestro::test
