#pragma once

#include <QWidget>

namespace kestro {

// A spin button: two arrows, named after their directions ("Left" and "Right", or "Up" and "Down"), that report
// their presses separately; what a press does is the owner's business.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    SpinButton(Qt::Orientation orientation, QWidget* parent);

signals:
    void upOrLeftPressed();
    void downOrRightPressed();
};

} // namespace kestro
