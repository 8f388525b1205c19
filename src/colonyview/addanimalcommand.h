#pragma once

#include <QUndoCommand>

#include <string>
#include <vector>

class CColonyModel;

// A new animal at the end of the register; pushed after it was added.
class CAddAnimalCommand final : public QUndoCommand {
public:
    CAddAnimalCommand(CColonyModel& model, std::vector<std::string> fields);

    void undo() override;
    void redo() override;

private:
    CColonyModel& m_model;
    std::vector<std::string> m_fields;
    bool m_done = true;
};
