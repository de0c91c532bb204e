// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/qthelpviewer.h"

#include "base/product.h"
#include "platform/dialogplacement.h"
#include "platform/gui/accessiblerole.h"
#include "platform/uilanguage.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

// The pages are compiled into the static UI library; naming the resource here makes the linker keep them.
static void InitHelpResources()
{
    // The macro declares a function of the global namespace, so this call has to stay outside
    // namespace kestro.
    Q_INIT_RESOURCE(help);
}

namespace kestro {

namespace {

// The pages in the language of the interface.
QUrl HelpPage(const char* file)
{
    // The language is read on every call, so the next page requested follows a change of language.
    // Both folders must hold the same file names.
    const QString folder = InterfaceLanguage::current() == UiLanguage::English ? QStringLiteral("qrc:/help/en/")
                                                                               : QStringLiteral("qrc:/help/");
    return QUrl(folder + QLatin1String(file));
}

} // namespace

QtHelpViewer::QtHelpViewer(QWidget* owner)
    : owner_(owner)
{
    // Done before a page can be requested, since the qrc: addresses resolve only once the resource
    // is registered.
    InitHelpResources();
}

QtHelpViewer::~QtHelpViewer()
{
    // Takes the browser, the toolbar and the actions with it, as they are the window's children.
    // Deleting null does nothing, so a viewer that was never shown needs no check.
    delete window_.data();
}

QUrl QtHelpViewer::contentsPage()
{
    return HelpPage("contents.html");
}

QUrl QtHelpViewer::keywordIndexPage()
{
    return HelpPage("keywords.html");
}

QUrl QtHelpViewer::pageForTopic(int topic)
{
    // A topic without a page of its own opens the contents.
    switch (topic) {
    case kHelpTopicTextEdit:
        return HelpPage("textedit.html");
    case kHelpTopicItemSetting:
        return HelpPage("itemsetting.html");
    case kHelpTopicPosCorrect:
        return HelpPage("poscorrect.html");
    default:
        return contentsPage();
    }
}

void QtHelpViewer::showContents()
{
    show(contentsPage());
}

void QtHelpViewer::showKeywordIndex()
{
    show(keywordIndexPage());
}

void QtHelpViewer::showTopic(int topic)
{
    show(pageForTopic(topic));
}

void QtHelpViewer::quit()
{
    // The window is not set to be deleted on closing, so this only hides it; the next show() uses
    // it again with its history.
    if (window_)
        window_->close();
}

QWidget* QtHelpViewer::window() const
{
    return window_.data();
}

QUrl QtHelpViewer::currentPage() const
{
    // browser_ is set together with window_ and belongs to it, so it may be used only while
    // window_ is set.
    return window_ ? browser_->source() : QUrl();
}

void QtHelpViewer::show(const QUrl& page)
{
    // The window is built at the first request and reused after that.
    if (!window_)
        createWindow();
    browser_->setSource(page);
    // show() brings back a closed window, raise() lifts one that lies behind others, and
    // activateWindow() asks for the keyboard focus.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtHelpViewer::createWindow()
{
    // A child with the Window flag is a separate top-level window that the owner still deletes.
    auto* window = new QWidget(owner_.data(), Qt::Window);
    window->setObjectName(QStringLiteral("frmHelp"));
    // A window of its own, not a panel inside the main one.
    SetAccessibleRole(window, QAccessible::Window);
    window->setWindowTitle(QCoreApplication::translate("kestro::QtHelpViewer", "%1 ヘルプ").arg(kProductTitle));

    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("txtHelpPage"));
    // Links are followed inside the browser, and external ones are not handed to the desktop.
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(true);

    auto* toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("tbrHelp"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents = toolbar->addAction(QCoreApplication::translate("kestro::QtHelpViewer", "目次"));
    contents->setObjectName(QStringLiteral("actHelpContents"));
    QAction* keywords = toolbar->addAction(QCoreApplication::translate("kestro::QtHelpViewer", "キーワード"));
    keywords->setObjectName(QStringLiteral("actHelpKeywords"));
    toolbar->addSeparator();
    QAction* back = toolbar->addAction(QCoreApplication::translate("kestro::QtHelpViewer", "戻る"));
    back->setObjectName(QStringLiteral("actHelpBack"));
    // There is no history yet; the browser's backwardAvailable and forwardAvailable signals switch
    // the two actions from here on.
    back->setEnabled(false);
    QAction* forward = toolbar->addAction(QCoreApplication::translate("kestro::QtHelpViewer", "進む"));
    forward->setObjectName(QStringLiteral("actHelpForward"));
    forward->setEnabled(false);

    // The lambdas capture the browser and not the viewer, and the browser as context ends the
    // connection when it is destroyed. The address is worked out at each click, so it follows the
    // language.
    QObject::connect(contents, &QAction::triggered, browser, [browser] { browser->setSource(contentsPage()); });
    QObject::connect(keywords, &QAction::triggered, browser, [browser] { browser->setSource(keywordIndexPage()); });
    QObject::connect(back, &QAction::triggered, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QAction::triggered, browser, &QTextBrowser::forward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Esc and Ctrl+W close it, as they close other viewer windows.
    auto* close = new QAction(window);
    close->setObjectName(QStringLiteral("actHelpClose"));
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close->setShortcutContext(Qt::WindowShortcut);
    // The action is on no toolbar, and a shortcut works only for an action that has been added to
    // a widget. With the window as that widget, the keys work wherever the focus is inside it.
    window->addAction(close);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(browser);

    // A reading width beside the owner rather than over it, so the user can follow the help while working.
    window->resize(560, 640);
    // Without an owner the position is left to the window system.
    if (owner_) {
        const QRect ownerFrame = owner_->frameGeometry();
        const QScreen* screen = owner_->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        // KeepOnScreen() gets a position relative to the available area, whose corner is therefore
        // subtracted here and added back in move(). The right edges are lined up, with + 1 because
        // right() is the last pixel inside. On a monitor starting at 1920, an owner ending at
        // pixel 3519 gives 3520 - 560 - 1920 = 1040, which becomes 2960 if it is not adjusted.
        const WindowPosition pos =
            KeepOnScreen(ownerFrame.right() + 1 - window->width() - area.left(), ownerFrame.top() - area.top(),
                         window->width(), window->height(), area.width(), area.height());
        window->move(area.left() + qRound(pos.left), area.top() + qRound(pos.top));
    }

    // Set together at the end, when the window is complete, because the other methods take a set
    // window_ to mean that browser_ is usable.
    window_ = window;
    browser_ = browser;
}

} // namespace kestro
