// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kestro {

// A spin button: two arrows, named after their directions ("Left" and "Right", or "Up" and "Down"), that report
// their presses separately; what a press does is the owner's business. It takes the focus by Tab, and its arrow
// keys press the arrows: Up and Down (and Left and Right on a horizontal one, Up counting as Right).
class SpinButton : public QWidget {
    Q_OBJECT
public:
    SpinButton(Qt::Orientation orientation, QWidget* parent);

    // Up and Down typed in `box` press the arrows as they do on the button itself.
    void stepWithArrowKeys(QWidget* box);

signals:
    void upOrLeftPressed();
    void downOrRightPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Presses the arrow the key stands for; false for any other key.
    bool press(int key, bool sideways);

    bool m_horizontal;
};

} // namespace kestro
