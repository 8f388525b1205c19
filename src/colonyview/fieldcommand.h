#pragma once

#include <QUndoCommand>

#include <string>

class CColonyModel;

// One field of one animal changed; pushed after the edit was made, so its first redo does
// nothing.
class CFieldCommand final : public QUndoCommand {
public:
    CFieldCommand(CColonyModel& model, int animal, int column, std::string before,
                  std::string after);

    void undo() override;
    void redo() override;

private:
    CColonyModel& m_model;
    int m_animal;
    int m_column;
    std::string m_before;
    std::string m_after;
    bool m_done = true;
};
