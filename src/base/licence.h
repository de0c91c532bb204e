// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

namespace kestro {

// The copyright and licence lines of both programs' About boxes and --version.
inline const QString kCopyrightLine = QStringLiteral("Copyright (C) 2026-2027 The Kestro-V developers");

inline QString LicenceLine()
{
    return QCoreApplication::translate("kestro::Licence",
                                       "ライセンス: GNU 一般公衆利用許諾書 第 3 版以降 (GPL-3.0-or-later)");
}

} // namespace kestro
