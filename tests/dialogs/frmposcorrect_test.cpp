// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmposcorrect.h"

#include "document/labeldocument.h"
#include "platform/helpviewer.h"
#include "platform/settingsstore.h"
#include "settings/appsettings.h"
#include "support/beepcounter.h"
#include "support/fakes.h"
#include "support/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace kestro {
namespace {

// Opens the position-correction dialog, works it through its widgets, and checks what it leaves in
// the document, the window caption and the settings store. A test prepares the fixture's members,
// passes withDialog a function that presses arrows, keys or buttons, and compares the results once
// the call has returned. That function is registered before the dialog opens, since the opening
// call returns only after the dialog is done. Document, caption and store live for one whole test,
// so a second dialog in the same test starts from what the first one left behind.
class Caption : public CaptionSink {
public:
    QString caption() const override { return text; }
    void setCaption(const QString& caption) override { text = caption; }
    QString text = QStringLiteral("無題 - Velmora for Win");
};

class PosCorrectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // Opens the dialog as the main window does and hands it to `whileOpen`, which closes it.
    void withDialog(const std::function<void(QDialog&)>& whileOpen)
    {
        // Without this flag a dialog that never opened would skip the checks in `whileOpen`, and
        // the test would pass.
        bool seen = false;
        test::OnNextModal([&](QDialog* dialog) {
            seen = true;
            whileOpen(*dialog);
        });
        // printAlignment is passed at this call, so a test that wants the alignment button has to
        // set it before withDialog.
        OpenPosCorrectDialog(nullptr, {document, caption, store, help, screen, printAlignment});
        EXPECT_TRUE(seen);
    }

    template <typename T> static T* child(QDialog& dialog, const char* name)
    {
        // A wrong name is reported here and null is returned. The callers use the result at once,
        // so the names must match the dialog's object names exactly.
        T* found = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void press(QDialog& dialog, const char* spin, const char* arrow)
    {
        // The arrow is looked up inside its own spin button, so names such as "Left" and "Right"
        // need not be unique in the dialog.
        QWidget* spinButton = child<QWidget>(dialog, spin);
        QTest::mouseClick(spinButton->findChild<QToolButton*>(QLatin1String(arrow)), Qt::LeftButton);
    }

    QString storedPosCorrect()
    {
        // The value is read back by a separate QSettings object on the file, so what the store
        // still holds has to be written out first.
        store.Sync();
        QSettings ini(SettingsStore::StoreFilePath(m_root.path(), QStringLiteral("Velmora for Win")),
                      QSettings::IniFormat);
        const QVariant value = ini.value(QStringLiteral("Settings/PosCorrect"));
        // QSettings splits an unquoted comma in an INI value into a list, so "2,-1" may come back
        // as two strings and is joined again. A missing key gives an empty string.
        return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    }

    QTemporaryDir m_root;
    test::BeepCounter beeps;
    // Takes its folder from m_root, which therefore has to be declared, and so constructed, first.
    SettingsStore store{m_root.path()};
    LabelDocument document;
    Caption caption;
    test::RecordingHelp help;
    test::FixedScreen screen;
    // Empty unless a test assigns it; while it is empty the dialog has no cmdAlignment button.
    std::function<void(const LabelDocument&)> printAlignment;
};

TEST_F(PosCorrectTest, opensWithTheDocumentsValuesAndThePaperCornerInsideTheRedLines)
{
    withDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("位置の補正"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtXPos")->text(), QStringLiteral("0"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtYPos")->text(), QStringLiteral("0"));
        EXPECT_FALSE(child<QCheckBox>(dialog, "chkCorrectDefault")->isChecked());
        // 1000 twips into the panel at 15 twips per pixel; the red lines stand 10 twips outside.
        EXPECT_EQ(child<QWidget>(dialog, "ShpPaper")->geometry(), QRect(67, 67, 333, 333));
        // 990 twips at 15 per pixel are exactly 66, while the paper's 1000 twips make 66.7 and
        // land on 67, so one pixel is left between line and paper.
        EXPECT_EQ(child<QWidget>(dialog, "LinCorrectLine0")->geometry().topLeft(), QPoint(66, 66));
        EXPECT_EQ(child<QWidget>(dialog, "LinCorrectLine1")->geometry().topLeft(), QPoint(66, 66));
        EXPECT_EQ(dialog.size(), QSize(293, 330)); // 4395 × 4950 twips
    });
}

// Offered, the alignment sheet takes the values in the boxes before they are confirmed, and leaves the document be.
TEST_F(PosCorrectTest, theAlignmentSheetButtonPrintsWithTheCorrectionShown)
{
    // No callback is set yet, so the button must be missing. findChild is used directly because
    // child() would count the missing widget as a failure.
    withDialog(
        [&](QDialog& dialog) { EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdAlignment")), nullptr); });

    QList<std::pair<int, int>> printed;
    printAlignment = [&](const LabelDocument& shown) {
        printed.append({shown.Options.PosCorrectX, shown.Options.PosCorrectY});
    };
    // A start other than zero shows that the sheet gets the document's value plus the step: 2 and
    // one press of Right give 3, while Y goes from 0 to -1.
    document.Options.PosCorrectX = 2;
    withDialog([&](QDialog& dialog) {
        // Beside the check box, within the form's 4950 twips, its caption whole, clear of the other controls.
        EXPECT_EQ(dialog.size(), QSize(293, 330));
        const QRect button = child<QPushButton>(dialog, "cmdAlignment")->geometry();
        EXPECT_TRUE(dialog.rect().contains(button));
        EXPECT_GE(button.width(), child<QPushButton>(dialog, "cmdAlignment")->sizeHint().width());
        for (const char* other : {"chkCorrectDefault", "cmdHelp", "cmdCancel", "cmdDecision", "PnlViewWindow"})
            EXPECT_FALSE(button.intersects(child<QWidget>(dialog, other)->geometry())) << other;
        press(dialog, "SpnXPos", "Right");
        press(dialog, "SpnYPos", "Up");
        child<QPushButton>(dialog, "cmdAlignment")->click();
        EXPECT_TRUE(dialog.isVisible());
    });
    // A single entry also proves that one click prints once.
    EXPECT_EQ(printed, (QList<std::pair<int, int>>{{3, -1}}));
    EXPECT_EQ(document.Options.PosCorrectX, 2);
    EXPECT_EQ(document.Options.PosCorrectY, 0);
    EXPECT_FALSE(document.Modified);
}

TEST_F(PosCorrectTest, spinsStepByOneAndOnlyBeepAtTheLimits)
{
    struct Case {
        const char* spin;
        const char* arrow;
        std::int16_t start;
        const char* shown;
        int beeps;
    };
    // The up arrow lowers Y: the paper moves up.
    const Case cases[] = {
        {"SpnXPos", "Right", 30, "30", 1}, {"SpnXPos", "Left", -30, "-30", 1}, {"SpnXPos", "Left", -29, "-30", 0},
        {"SpnXPos", "Right", 29, "30", 0}, {"SpnYPos", "Down", 30, "30", 1},   {"SpnYPos", "Up", -30, "-30", 1},
        {"SpnYPos", "Down", 29, "30", 0},  {"SpnXPos", "Left", 45, "44", 0},   {"SpnYPos", "Up", 29, "28", 0},
    };
    // The limits stop a step but do not pull a value back: 30 with Right stays 30 and beeps, while
    // 45 with Left becomes 44 in silence, although 44 is still beyond 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spin) + " " + c.arrow + " from " + std::to_string(c.start));
        // Both axes get the same start, so one number serves whichever spin button the case
        // presses.
        document.Options.PosCorrectX = document.Options.PosCorrectY = c.start;
        beeps.reset();
        withDialog([&](QDialog& dialog) {
            press(dialog, c.spin, c.arrow);
            // The std::string makes this a comparison of text; two plain char pointers would be
            // compared by address.
            const char* box = c.spin == std::string("SpnXPos") ? "txtXPos" : "txtYPos";
            EXPECT_EQ(child<QLineEdit>(dialog, box)->text(), QLatin1String(c.shown));
            dialog.reject();
        });
        // Counted after closing, so a beep from opening or cancelling the dialog would show up
        // here as well.
        EXPECT_EQ(beeps.count(), c.beeps);
        EXPECT_EQ(document.Options.PosCorrectX, c.start); // cancelled
    }
}

// Without a mouse: Tab reaches both spin buttons and both boxes, and the arrow keys step them with the arrows'
// limits. In a box Up raises X and, as the up arrow beside it, lowers Y.
TEST_F(PosCorrectTest, tabReachesTheSpinButtonsAndTheArrowKeysStepTheValues)
{
    withDialog([&](QDialog& dialog) {
        QStringList reached;
        child<QWidget>(dialog, "SpnXPos")->setFocus();
        // Ends when Tab comes back to a widget already visited, or after ten steps, so a focus
        // chain that never repeats cannot hang the test. The names are then checked without regard
        // to their order.
        for (int i = 0; i < 10 && !reached.contains(dialog.focusWidget()->objectName()); ++i) {
            reached.append(dialog.focusWidget()->objectName());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        }
        for (const char* name : {"SpnXPos", "txtXPos", "SpnYPos", "txtYPos", "chkCorrectDefault", "cmdDecision"})
            EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " in " << reached.join(u' ').toStdString();
        dialog.reject();
    });

    const struct {
        const char* widget;
        Qt::Key key;
        std::int16_t start;
        const char* shown;
        int beeps;
    } cases[] = {
        {"txtXPos", Qt::Key_Up, 5, "6", 0},       {"txtXPos", Qt::Key_Down, 5, "4", 0},
        {"txtXPos", Qt::Key_Up, 30, "30", 1},     {"txtYPos", Qt::Key_Up, 5, "4", 0},
        {"txtYPos", Qt::Key_Down, 30, "30", 1},   {"SpnXPos", Qt::Key_Right, -30, "-29", 0},
        {"SpnXPos", Qt::Key_Left, -30, "-30", 1}, {"SpnYPos", Qt::Key_Down, 0, "1", 0},
        {"SpnYPos", Qt::Key_Up, 0, "-1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.widget) + " from " + std::to_string(c.start));
        document.Options.PosCorrectX = document.Options.PosCorrectY = c.start;
        beeps.reset();
        withDialog([&](QDialog& dialog) {
            QWidget* target = child<QWidget>(dialog, c.widget);
            target->setFocus();
            QTest::keyClick(target, c.key);
            // The axis letter is the fourth character in both kinds of name, "txtXPos" and
            // "SpnXPos", so one test finds the box that shows the value.
            const bool x = c.widget[3] == 'X';
            EXPECT_EQ(child<QLineEdit>(dialog, x ? "txtXPos" : "txtYPos")->text(), QLatin1String(c.shown));
            dialog.reject();
        });
        EXPECT_EQ(beeps.count(), c.beeps);
    }
}

TEST_F(PosCorrectTest, thePaperMovesTwoPixelsPerMillimetreAndTypingIsIgnored)
{
    withDialog([&](QDialog& dialog) {
        for (int i = 0; i < 3; ++i)
            press(dialog, "SpnXPos", "Right");
        press(dialog, "SpnYPos", "Up");
        // Three steps right move the paper by 3 × 2 = 6 pixels to 73, and one step up moves it by
        // 2 pixels to 65.
        EXPECT_EQ(child<QWidget>(dialog, "ShpPaper")->geometry().topLeft(), QPoint(67 + 6, 67 - 2));
        QLineEdit* x = child<QLineEdit>(dialog, "txtXPos");
        // The digits and the minus sign could belong to a valid number, yet the box must still
        // show the 3 reached with the arrows.
        QTest::keyClicks(x, QStringLiteral("12a-"));
        EXPECT_EQ(x->text(), QStringLiteral("3"));
        dialog.reject();
    });
}

TEST_F(PosCorrectTest, decisionTakesTheValuesMarksTheDocumentAndStoresTheDefaultOnlyWhenTicked)
{
    withDialog([&](QDialog& dialog) {
        press(dialog, "SpnXPos", "Right");
        press(dialog, "SpnXPos", "Right");
        press(dialog, "SpnYPos", "Up");
        QTest::mouseClick(child<QPushButton>(dialog, "cmdDecision"), Qt::LeftButton);
    });
    EXPECT_EQ(document.Options.PosCorrectX, 2);
    EXPECT_EQ(document.Options.PosCorrectY, -1);
    EXPECT_TRUE(document.Modified);
    EXPECT_EQ(caption.text, QStringLiteral("無題 - Velmora for Win(更新)"));
    // Without the tick the document is changed but no default is stored.
    EXPECT_EQ(storedPosCorrect(), QString());

    withDialog([&](QDialog& dialog) {
        child<QCheckBox>(dialog, "chkCorrectDefault")->setChecked(true);
        // Return goes to the dialog itself and must act as cmdDecision does. The values are still
        // 2 and -1, taken from the document the first dialog changed.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    // The document was already marked as modified, and the suffix must not be added a second time.
    EXPECT_EQ(caption.text, QStringLiteral("無題 - Velmora for Win(更新)"));
    EXPECT_EQ(storedPosCorrect().remove(u' '), QStringLiteral("2,-1"));
}

TEST_F(PosCorrectTest, cancelEscAndTheCloseBoxChangeNothingAndHelpAsksForTopic14)
{
    const std::function<void(QDialog&)> closes[] = {
        [](QDialog& d) { QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    // The rounds share one document, so a value that slipped through in one of them would still be
    // there at the checks after the loop.
    for (const auto& close : closes) {
        withDialog([&](QDialog& dialog) {
            press(dialog, "SpnXPos", "Right");
            // Help is asked for while the dialog is open and must not close it, as `close` still
            // has to work afterwards. Three rounds give three requests for topic 14.
            QTest::mouseClick(child<QPushButton>(dialog, "cmdHelp"), Qt::LeftButton);
            close(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
    }
    EXPECT_EQ(document.Options.PosCorrectX, 0);
    EXPECT_FALSE(document.Modified);
    EXPECT_EQ(help.topics, (QList<int>{14, 14, 14}));
}

} // namespace
} // namespace kestro
