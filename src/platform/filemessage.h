// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>

namespace kestro {

// Why a FIFO, a device or a socket is neither read nor written as a file; the system has no words of its own for it.
inline QString NotRegularFileText()
{
    return QCoreApplication::translate("kestro::FileMessage", "通常のファイルではありません (FIFO やデバイスなど).");
}

// The text with every control character (C0, DEL, C1) written as \xHH, so that a name echoed to a terminal or into a
// message cannot move the cursor, ring the bell or break the line.
QString EscapedControls(QStringView text);

// A file error as the user is told it: the path the error is about, in the platform's form with its control
// characters escaped, and the reason.
QString FileMessage(const QString& path, const QString& reason);

} // namespace kestro
