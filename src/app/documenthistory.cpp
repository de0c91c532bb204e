// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/documenthistory.h"

#include <utility>

namespace kestro {

// Keeps undo and redo as pairs of whole-document snapshots. record compares the document with the
// last recorded state and, if they differ, pushes a step that holds both sides. Undo and redo hand
// one side to restore, which writes it into the document and makes it the recorded state as well,
// so that the next comparison starts from what the document really holds.
bool DocumentContent::operator==(const DocumentContent& other) const
{
    for (int label = 0; label < kLabelPositions; ++label) {
        if (Texts[label].ItemText != other.Texts[label].ItemText)
            return false;
    }
    return ItemSettings == other.ItemSettings && Options == other.Options && LabelStyleName == other.LabelStyleName &&
           LabelCount == other.LabelCount;
}

DocumentContent ContentOf(const LabelDocument& document)
{
    return {document.Texts, document.ItemSettings, document.Options, document.LabelStyleName, document.LabelCount};
}

class DocumentHistory::Step : public QUndoCommand {
public:
    Step(DocumentHistory& history, const QString& name, DocumentContent before, DocumentContent after)
        : QUndoCommand(name)
        , m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }

    // The first redo comes from the push, over a document that already holds the change.
    void redo() override
    {
        // exchange gives false on the push, so nothing is written, and true on a later redo.
        if (std::exchange(m_pushed, true))
            m_history.restore(m_after);
    }
    void undo() override { m_history.restore(m_before); }

private:
    DocumentHistory& m_history;
    DocumentContent m_before;
    DocumentContent m_after;
    bool m_pushed = false;
};

DocumentHistory::DocumentHistory(LabelDocument& document)
    : m_document(document)
    , m_recorded(ContentOf(document))
{
    m_stack.setUndoLimit(kStepLimit);
}

void DocumentHistory::record(const QString& name)
{
    DocumentContent now = ContentOf(m_document);
    if (now == m_recorded)
        return;
    // The former recorded state becomes the step's before. The stack owns the step and calls its
    // redo inside push.
    m_stack.push(new Step(*this, name, std::exchange(m_recorded, now), now));
}

void DocumentHistory::reset()
{
    m_stack.clear();
    m_recorded = ContentOf(m_document);
    m_stack.setClean();
}

void DocumentHistory::markSaved()
{
    m_stack.setClean();
}

void DocumentHistory::restore(const DocumentContent& content)
{
    m_document.Texts = content.Texts;
    m_document.ItemSettings = content.ItemSettings;
    m_document.Options = content.Options;
    m_document.LabelStyleName = content.LabelStyleName;
    m_document.LabelCount = content.LabelCount;
    // Without this the next record would take the undone change for a new one and push a step for
    // it.
    m_recorded = content;
}

} // namespace kestro
