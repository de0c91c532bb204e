// SPDX-License-Identifier: GPL-3.0-or-later
#include "cleaner/frmabout.h"

#include "base/licence.h"
#include "cleaner/appicon.h"
#include "cleaner/titles.h"
#include "platform/gui/widgetplacement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace purgella {

// Builds the whole box from fixed texts. CustomizeWindowHint switches off the default title bar
// hints, so the box has just the ones listed: a title, a system menu and a close button.
frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ImgAboutIcon(new QLabel(this))
    , lblAppname(new QLabel(ProductTitle, this))
    , lblAppVersion(new QLabel(VersionText, this))
    , lblCopyright(new QLabel(kestro::kCopyrightLine + QLatin1Char('\n') + kestro::LicenceLine(), this))
    , cmdOk(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    ImgAboutIcon->setObjectName(QStringLiteral("ImgAboutIcon"));
    lblAppname->setObjectName(QStringLiteral("lblAppname"));
    lblAppVersion->setObjectName(QStringLiteral("lblAppVersion"));
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    setWindowTitle(tr("%1 のバージョン情報").arg(ProductTitle));
    setWindowIcon(AppIcon());
    ImgAboutIcon->setPixmap(AppPixmap());
    ImgAboutIcon->setFixedSize(32, 32);

    // QDialog already closes on Esc; being the default button makes Enter do the same.
    cmdOk->setDefault(true);
    cmdOk->setMinimumWidth(80);
    // accept() hides the box and so ends the exec() call that shows it.
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    // The picture spans the three text rows in column 0; without the span its 32 pixels would
    // stretch the name's row and push the version down.
    layout->addWidget(ImgAboutIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(lblAppname, 0, 1);
    layout->addWidget(lblAppVersion, 1, 1);
    layout->addWidget(lblCopyright, 2, 1);
    layout->addWidget(cmdOk, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    // Ties the box to the layout's size hint: longer translated texts make it larger, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The move comes before the base class handles the event. The owner is the parent widget given to
// the constructor.
void frmAbout::showEvent(QShowEvent* event)
{
    kestro::CentreWindowOverOwner(*this, parentWidget());
    QDialog::showEvent(event);
}

} // namespace purgella
