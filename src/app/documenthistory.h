// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/labeldocument.h"

#include <QUndoStack>

namespace kestro {

// What one step restores: everything a file keeps. Snapshots share their strings, so a step that changes one text
// costs little more than that text.
struct DocumentContent {
    std::array<LabelTexts, kLabelPositions> Texts;
    std::array<LabelItemSettings, kLabelPositions> ItemSettings;
    SheetOptions Options;
    QString LabelStyleName;
    std::int16_t LabelCount = 0;

    bool operator==(const DocumentContent&) const;
};

DocumentContent ContentOf(const LabelDocument& document);

// Undo and redo over whole-document snapshots. Every change reaches the document through one of a handful of
// applies, each of which hands back a finished document; a snapshot before and after each is one rule for all of
// them, where a command per change would repeat each dialog's apply.
class DocumentHistory {
public:
    inline static constexpr int kStepLimit = 100;

    explicit DocumentHistory(LabelDocument& document);

    // A step named after the change, when the document differs from the last recorded state.
    void record(const QString& name);
    // A new or opened document: no history, and the present state is the saved one.
    void reset();
    // The present state is the one in the file.
    void markSaved();

    // Undo and redo put the content of the step into the document; showing it is the caller's.
    QUndoStack& stack() { return m_stack; }

private:
    class Step;
    void restore(const DocumentContent& content);

    LabelDocument& m_document;
    DocumentContent m_recorded;
    QUndoStack m_stack;
};

} // namespace kestro
