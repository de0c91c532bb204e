// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/editdialogs.h"
#include "document/labeldocument.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "support/documents.h"
#include "support/fakes.h"
#include "support/modal.h"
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

// A built-in document, a real store in a temporary folder, scripted boxes and choosers.
class DialogTest : public ::testing::Test {
protected:
    DialogTest()
        : store(root.path())
    {
        document = BuiltInDocument();
        owner.setCaption(UntitledCaption());
    }

    // Hands the fixture's members over in the order of EditDialogServices. The two lambdas capture
    // the fixture and count calls in redraws and posCorrections, so a dialog built from the result
    // must not outlive the test. A test that wants disk reading assigns readDisk before it calls
    // this.
    EditDialogServices services()
    {
        return {document,
                working,
                owner,
                settings,
                store,
                catalogue,
                messages,
                choosers,
                help,
                screen,
                [this] { ++redraws; },
                [this] { ++posCorrections; },
                readDisk};
    }

    // Searches the whole tree below the parent. A missing name is recorded as a failure without
    // ending the test, and null is returned, so a caller that uses the result directly still
    // depends on the name being right.
    template <typename T> T* child(QWidget* parent, const QString& name)
    {
        T* found = parent->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Stands before store, since members are initialised in the order of declaration and the store
    // is built from this folder's path.
    QTemporaryDir root;
    SettingsStore store;
    StockCatalogue catalogue;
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
    // Empty unless a test sets it, which stands for a program without disk reading.
    std::function<std::optional<DiskLabelOutcome>(QWidget*, DiskLabelTarget)> readDisk;
};

} // namespace kestro::test
