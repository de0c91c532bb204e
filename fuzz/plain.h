// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/numbertext.h"

#include <QString>

// A number in the plain form a label file writes it in.
inline QString Plain(double value)
{
    QString text;
    kestro::AppendPlain(text, value);
    return text;
}
