/*
 * Undo and redo write the old or the new text of one field back through the model.
 */
#include "colonyview/fieldcommand.h"

#include "colonyview/colonymodel.h"

#include <utility>

CFieldCommand::CFieldCommand(CColonyModel& model, int animal, int column, std::string before,
                             std::string after)
    : m_model(model), m_animal(animal), m_column(column), m_before(std::move(before)),
      m_after(std::move(after)) {
}

void CFieldCommand::undo() {
    m_model.ApplyField(m_animal, m_column, m_before, true);
}

void CFieldCommand::redo() {
    // QUndoStack's push calls redo at once; that call uses up the flag, and later ones apply the
    // text.
    if (std::exchange(m_done, false)) {
        return;
    }
    m_model.ApplyField(m_animal, m_column, m_after, true);
}
