/*
 * Takes an added animal away and adds it again; QUndoStack::push calls redo at once, so the first
 * redo does nothing.
 */
#include "colonyview/addanimalcommand.h"

#include "colonyview/colonymodel.h"

#include <utility>

CAddAnimalCommand::CAddAnimalCommand(CColonyModel& model, std::vector<std::string> fields)
    : m_model(model), m_fields(std::move(fields)) {
}

void CAddAnimalCommand::undo() {
    m_model.ApplyRemoveLast();
}

void CAddAnimalCommand::redo() {
    if (std::exchange(m_done, false)) {
        return;
    }
    m_model.ApplyAdd(m_fields);
}
