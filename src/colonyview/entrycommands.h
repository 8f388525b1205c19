#pragma once

#include "colonyview/colonycontext.h"

#include <QString>

#include <optional>
#include <vector>

class CColonyModel;
class QWidget;

// Add Litter and Add Column of the colony window, each one undo step.
class CEntryCommands {
public:
    CEntryCommands(QWidget& window, const ColonyContext& context, CColonyModel& model);

    // The litter's dialog, its pair taken from the animals selected (a male and a female, or
    // one of them); false when it was cancelled.
    bool AddLitter(const std::vector<int>& selected);
    // Asks for the name until it is one the table has not, or the dialog is cancelled.
    bool AddColumn();
    // Why the name cannot be a new column's; none where it can.
    std::optional<QString> CheckColumnName(const QString& name) const;

private:
    QString Text(int id) const;

    QWidget& m_window;
    ColonyContext m_context;
    CColonyModel& m_model;
};
