// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/frmabout.h"

#include "base/licence.h"
#include "base/product.h"
#include "dialogs/editdialogs.h"
#include "platform/gui/programicon.h"
#include "platform/gui/widgetplacement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kestro {

namespace {

// Builds the About box and runs it modally. The constructor fills the labels from the product
// constants, the licence line and the version text the caller passes in. OpenAboutBox keeps the
// box on the stack, so it must be sized, centred and run in that order before the function
// returns.
QString LegalNoticeText()
{
    return kCopyrightLine + QLatin1Char('\n') + LicenceLine();
}

} // namespace

frmAbout::frmAbout(QWidget* owner, const QString& versionText)
    : QDialog(owner, EditDialogFlags())
    , ImgAboutIcon(new QLabel(this))
    , lblAppname(new QLabel(kProductTitle, this))
    , lblAppVersion(new QLabel(versionText, this))
    , lblLegalNotice(new QLabel(LegalNoticeText(), this))
    , cmdOk(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("%1 のバージョン情報").arg(kProductTitle));

    ImgAboutIcon->setObjectName(QStringLiteral("ImgAboutIcon"));
    ImgAboutIcon->setFixedSize(32, 32);
    ImgAboutIcon->setPixmap(ProgramIcon().pixmap(32, 32));
    lblAppname->setObjectName(QStringLiteral("lblAppname"));
    QFont nameFont = lblAppname->font();
    nameFont.setBold(true);
    // The name is set a fifth larger than the dialog's own font, so 10 points become 12 and it
    // follows the system font size.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.2);
    lblAppname->setFont(nameFont);
    lblAppVersion->setObjectName(QStringLiteral("lblAppVersion"));
    lblLegalNotice->setObjectName(QStringLiteral("lblLegalNotice"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdOk->setMinimumWidth(80);

    auto* layout = new QGridLayout(this);
    // The layout holds the dialog at its size hint, so a longer version or legal text widens the
    // box instead of being cut.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(16);
    layout->addWidget(ImgAboutIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(lblAppname, 0, 1);
    layout->addWidget(lblAppVersion, 1, 1);
    layout->addWidget(lblLegalNotice, 2, 1);
    layout->addWidget(cmdOk, 0, 2, 2, 1, Qt::AlignTop);

    // Esc reaches reject() through QDialog itself, so the one button also serves as the cancel button.
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}

void OpenAboutBox(QWidget* owner, const QString& versionText)
{
    frmAbout box(owner, versionText);
    // The size must be settled before centring, because the position is worked out from it.
    box.adjustSize();
    CentreWindowOverOwner(box, owner);
    box.exec();
}

} // namespace kestro
