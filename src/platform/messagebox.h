// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kestro {

enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Modal message boxes. The program shows every message through this seam; tests answer it by script.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Closing the box without a button answers Cancel (or Ok where Ok is the only button).
    virtual MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons, MessageIcon icon) = 0;
};

} // namespace kestro
