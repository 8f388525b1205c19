#pragma once

#include "register/register.h"

#include <QUndoCommand>

class CColonyModel;

// An edit the register cannot undo in place (an animal taken out of the middle, a column
// added): the register before and after, whole. Pushed after the edit was made.
class CSnapshotCommand final : public QUndoCommand {
public:
    CSnapshotCommand(CColonyModel& model, CRegister before, CRegister after);

    void undo() override;
    void redo() override;

private:
    CColonyModel& m_model;
    CRegister m_before;
    CRegister m_after;
    bool m_done = true;
};
