// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qthelpviewer.h"
#include "platform/uilanguage.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QWidget>

#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kestro {
namespace {

// Tests the help window through its public requests and its toolbar, and checks the HTML pages
// built into the resources. The fixture shows an owner widget and gives it to a viewer, which has
// no window until the first request for a page; the tests then look up the text browser and the
// actions by object name inside that window. Navigation is judged by the current page's address,
// while the link and language tests read the page files directly.
class QtHelpViewerTest : public testing::Test {
protected:
    QtHelpViewerTest()
        : owner(std::make_unique<QWidget>())
        , viewer(owner.get())
    {
        owner->resize(800, 600);
        owner->show();
    }

    // Both lookups go through the viewer's window, so a test may use them only after a request has
    // opened it.
    QTextBrowser* browser() const { return viewer.window()->findChild<QTextBrowser*>(QStringLiteral("txtHelpPage")); }
    QAction* action(const char* name) const { return viewer.window()->findChild<QAction*>(QLatin1String(name)); }

    // The order of these two members matters: the viewer is constructed with the owner's pointer,
    // so the owner must come first, and on teardown the viewer goes before it.
    std::unique_ptr<QWidget> owner;
    QtHelpViewer viewer;
};

TEST_F(QtHelpViewerTest, showContents_opensANonModalWindowOwnedByTheMainWindow)
{
    EXPECT_EQ(viewer.window(), nullptr);
    viewer.showContents();

    QWidget* window = viewer.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // A widget with a parent is normally embedded in it. Here it must be a top-level window and
    // still have the main window as parent, which ties its lifetime to the owner.
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), owner.get());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmora for Win ヘルプ"));
    EXPECT_EQ(viewer.currentPage(), QUrl(QStringLiteral("qrc:/help/contents.html")));
    EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("目次")));
    // A screen reader finds a window of its own, named by its title.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Velmora for Win ヘルプ"));
}

TEST_F(QtHelpViewerTest, showTopic_showsTheTopicsPageAndTheContentsForAnyOtherNumber)
{
    struct Case {
        int topic;
        const char* page;
        const char16_t* title;
    };
    // Three topics have a page of their own. Topic 12 lies between known numbers and still gives
    // the contents, so a check of the range alone would not be enough.
    const Case cases[] = {
        {11, "textedit.html", u"項目の入力"},   {13, "itemsetting.html", u"項目の設定"},
        {14, "poscorrect.html", u"位置の補正"}, {0, "contents.html", u"目次"},
        {12, "contents.html", u"目次"},         {-1, "contents.html", u"目次"},
        {9999, "contents.html", u"目次"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        viewer.showTopic(c.topic);
        EXPECT_EQ(viewer.currentPage(), QUrl(QStringLiteral("qrc:/help/") + QLatin1String(c.page)));
        EXPECT_EQ(browser()->documentTitle(), QString::fromUtf16(c.title));
        EXPECT_TRUE(viewer.window()->isVisible());
    }
}

TEST_F(QtHelpViewerTest, showKeywordIndex_showsTheKeywordPage)
{
    viewer.showKeywordIndex();
    EXPECT_EQ(viewer.currentPage(), QUrl(QStringLiteral("qrc:/help/keywords.html")));
    EXPECT_EQ(browser()->documentTitle(), QStringLiteral("キーワード"));
    EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("位置の補正")));
}

TEST_F(QtHelpViewerTest, quit_closesTheWindowAndTheNextRequestReopensIt)
{
    viewer.quit(); // nothing open yet
    viewer.showTopic(kHelpTopicPosCorrect);
    // The pointer is read again after quit(), which relies on quit() hiding the window and not
    // deleting it. The next request must then show the same object.
    QWidget* window = viewer.window();
    viewer.quit();
    EXPECT_FALSE(window->isVisible());

    viewer.showContents();
    EXPECT_EQ(viewer.window(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(QtHelpViewerTest, escAndCtrlW_closeTheWindow)
{
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        viewer.showContents();
        QWidget* window = viewer.window();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The key goes to the text browser, not to the window, so the test also proves that the
        // page's own key handling does not swallow it.
        QTest::keyClick(window->findChild<QWidget*>(QStringLiteral("txtHelpPage")), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(QtHelpViewerTest, toolbar_movesBetweenContentsKeywordsAndHistory)
{
    viewer.showContents();
    // The history now holds the contents and then the text entry page, with the second one
    // current: there is a page to go back to and none ahead.
    viewer.showTopic(kHelpTopicTextEdit);
    ASSERT_NE(action("actHelpBack"), nullptr);
    EXPECT_TRUE(action("actHelpBack")->isEnabled());
    EXPECT_FALSE(action("actHelpForward")->isEnabled());

    action("actHelpBack")->trigger();
    EXPECT_EQ(viewer.currentPage(), QtHelpViewer::contentsPage());
    EXPECT_TRUE(action("actHelpForward")->isEnabled());

    action("actHelpForward")->trigger();
    EXPECT_EQ(viewer.currentPage(), QtHelpViewer::pageForTopic(kHelpTopicTextEdit));

    action("actHelpKeywords")->trigger();
    EXPECT_EQ(viewer.currentPage(), QtHelpViewer::keywordIndexPage());
    action("actHelpContents")->trigger();
    EXPECT_EQ(viewer.currentPage(), QtHelpViewer::contentsPage());
    EXPECT_EQ(action("actHelpContents")->text(), QStringLiteral("目次"));
    EXPECT_EQ(action("actHelpKeywords")->text(), QStringLiteral("キーワード"));
    EXPECT_EQ(action("actHelpBack")->text(), QStringLiteral("戻る"));
    EXPECT_EQ(action("actHelpForward")->text(), QStringLiteral("進む"));
}

TEST_F(QtHelpViewerTest, ownerGoing_takesTheWindowWithIt)
{
    viewer.showContents();
    // Deleting the owner deletes its child window too. The viewer must notice this and report
    // null, and the later quit() and its own destruction must cope with the owner already gone.
    owner.reset();
    EXPECT_EQ(viewer.window(), nullptr);
    viewer.quit();
}

// Gives an empty string when the page cannot be opened, so callers have to check for that where a
// missing page matters.
QString ReadPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST_F(QtHelpViewerTest, everyLinkOfEveryPage_leadsToAnExistingPageAndAnchor)
{
    for (const QString& folder : {QStringLiteral(":/help/"), QStringLiteral(":/help/en/")}) {
        SCOPED_TRACE(folder.toStdString());
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")});
        // An empty or missing resource folder would let the loop below pass without checking a
        // single link.
        ASSERT_GE(pages.size(), 10);
        // Group 1 is the page name up to a # or the closing quote, group 2 the anchor, if there is
        // one. A link that starts with # does not match, as group 1 needs at least one character.
        const QRegularExpression link(QStringLiteral(R"(href="([^"#]+)(?:#([^"]+))?")"));
        for (const QString& page : pages) {
            SCOPED_TRACE(page.toStdString());
            const QString html = ReadPage(folder + page);
            ASSERT_FALSE(html.isEmpty());
            EXPECT_TRUE(html.contains(QStringLiteral(R"(href="contents.html")")));
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const auto match = it.next();
                // Targets are resolved against the folder of the page, so a web address in a link
                // would be taken for a file name and fail here.
                const QString target = folder + match.captured(1);
                ASSERT_TRUE(QFile::exists(target)) << match.captured(0).toStdString();
                if (match.hasCaptured(2)) {
                    // An anchor counts only when written as a name attribute; an id on the target
                    // element would not be found.
                    const QString anchor = QStringLiteral(R"(name="%1")").arg(match.captured(2));
                    EXPECT_TRUE(ReadPage(target).contains(anchor)) << match.captured(0).toStdString();
                }
            }
        }
    }
}

// Every page has an English version with the same anchors, and the viewer opens the pages and shows its own words
// in the language of the interface.
TEST_F(QtHelpViewerTest, anEnglishInterfaceShowsTheEnglishPages)
{
    // The pattern contains a bracket followed by a quote, which would end a plain raw string
    // early, hence the re delimiter.
    const QRegularExpression anchor(QStringLiteral(R"re(name="([^"]+)")re"));
    const auto anchors = [&](const QString& path) {
        QStringList names;
        for (auto it = anchor.globalMatch(ReadPage(path)); it.hasNext();)
            names << it.next().captured(1);
        // Sorting lets a translation place its anchors in another order, but a missing, extra or
        // repeated name still makes the lists differ.
        names.sort();
        return names;
    };
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    // Both listings come back sorted by name, so comparing them also finds a page that exists in
    // one language only.
    EXPECT_EQ(QDir(QStringLiteral(":/help/en")).entryList({QStringLiteral("*.html")}), pages);
    for (const QString& page : pages) {
        EXPECT_EQ(anchors(QStringLiteral(":/help/en/") + page), anchors(QStringLiteral(":/help/") + page))
            << page.toStdString();
        EXPECT_TRUE(ReadPage(QStringLiteral(":/help/en/") + page).contains(QStringLiteral(R"(<html lang="en">)")));
    }

    // The language is set before the first request, while the viewer has no window yet, so the
    // title and the toolbar captions are checked in English along with the page.
    const InterfaceLanguage english(UiLanguage::English);
    viewer.showTopic(kHelpTopicItemSetting);
    EXPECT_EQ(viewer.currentPage(), QUrl(QStringLiteral("qrc:/help/en/itemsetting.html")));
    EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("Item settings")));
    EXPECT_EQ(viewer.window()->windowTitle(), QStringLiteral("Velmora for Win Help"));
    EXPECT_EQ(action("actHelpContents")->text(), QStringLiteral("Contents"));
    action("actHelpKeywords")->trigger();
    EXPECT_EQ(viewer.currentPage(), QUrl(QStringLiteral("qrc:/help/en/keywords.html")));
}

} // namespace
} // namespace kestro
