#pragma once

#include <QString>

class QWidget;

namespace purgella {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Question, Stop };
enum class MessageAnswer { Ok, Cancel };

// Modal message boxes. The window shows every message through this seam so that tests can answer by script.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Closing the box without a button answers Cancel, or Ok where Ok is the only button.
    virtual MessageAnswer Show(QWidget* owner, const QString& text, const QString& title, MessageButtons buttons,
                               MessageIcon icon) = 0;
};

class QtMessageBox : public MessageBox {
public:
    MessageAnswer Show(QWidget* owner, const QString& text, const QString& title, MessageButtons buttons,
                       MessageIcon icon) override;
};

} // namespace purgella
