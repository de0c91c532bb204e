// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/choosers.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kestro {

// The font dialog: a family list that offers the Windows Japanese font names label files carry beside the
// installed families, each shown in the font that draws it, the four styles, and the size in points.
class FontChooserDialog : public QDialog {
    Q_OBJECT
public:
    FontChooserDialog(QWidget* owner, const ChosenFont& start, bool bold, bool italic);
    ChosenFont chosen() const;
    // The Windows names first, then the installed families without repeats.
    static QStringList Families();

private:
    void updateSample();

    QListWidget* m_families;
    QListWidget* m_styles;
    QLineEdit* m_size;
    QListWidget* m_sizes;
    QLabel* m_sample;
};

// The font dialog above and QColorDialog; the font dialog keeps its bold and italic switches between uses.
class QtChooserService : public ChooserService {
public:
    explicit QtChooserService(QWidget* owner = nullptr)
        : m_owner(owner)
    {
    }
    void setOwner(QWidget* owner) { m_owner = owner; }
    std::optional<ChosenFont> ChooseItemFont(const ChosenFont& start) override;
    bool ChooseColour(OleColor& colour) override;

private:
    QWidget* m_owner;
    bool m_bold = false;
    bool m_italic = false;
};

} // namespace kestro
