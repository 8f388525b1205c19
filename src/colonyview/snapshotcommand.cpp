/*
 * Undoes and redoes an edit by replacing the model's whole register.
 */
#include "colonyview/snapshotcommand.h"

#include "colonyview/colonymodel.h"

#include <utility>

CSnapshotCommand::CSnapshotCommand(CColonyModel& model, CRegister before, CRegister after)
    : m_model(model), m_before(std::move(before)), m_after(std::move(after)) {
}

void CSnapshotCommand::undo() {
    m_model.Replace(m_before);
}

void CSnapshotCommand::redo() {
    // QUndoStack calls redo on push, when the edit already stands, so the first call only clears
    // the flag.
    if (std::exchange(m_done, false)) {
        return;
    }
    m_model.Replace(m_after);
}
