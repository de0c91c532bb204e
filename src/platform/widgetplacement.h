#pragma once

class QWidget;

namespace kestro {

// Moves a dialog so that it stands centred over its owner window and wholly on the owner's screen (the middle of
// the primary screen without an owner).
void PlaceOverOwner(QWidget& dialog, const QWidget* owner);

} // namespace kestro
