/*
 * Runs the two dialogs that add to the register and hands what was entered to the model, which
 * makes the change. Each command returns true only when its dialog ended with something accepted.
 * A refusal comes back as text that gives the reason, and an empty optional means that nothing
 * stands in the way.
 */
#include "colonyview/entrycommands.h"

#include "colonyview/colonymodel.h"
#include "colonyview/entrystrings.h"
#include "colonyview/litterdialog.h"
#include "register/columnnames.h"
#include "resources/resourceset.h"

#include <QInputDialog>

CEntryCommands::CEntryCommands(QWidget& window, const ColonyContext& context, CColonyModel& model)
    : m_window(window), m_context(context), m_model(model) {
}

QString CEntryCommands::Text(int id) const {
    return QString::fromStdString(m_context.resources.String(id));
}

bool CEntryCommands::AddLitter(const std::vector<int>& selected) {
    const CRegister& colony = m_model.GetRegister();
    int sire = -1;
    int dam = -1;
    for (const int animal : selected) {
        const Sex sex = colony.GetSex(animal);
        // Of unknown sex, the first is the sire, the second the dam.
        int& parent = sex == Sex::Male || (sex == Sex::Unknown && sire < 0) ? sire : dam;
        // The first animal to take a role keeps it: a second male in the selection does not
        // replace the sire.
        parent = parent < 0 ? animal : parent;
    }
    const CRegisterMessages messages(m_context.resources);
    // The callback holds messages by reference, so messages is declared before the dialog and
    // outlives it.
    CLitterDialog dialog(
        m_context.resources, colony, m_context.colours, sire, dam,
        [this, &messages](const Litter& litter) -> std::optional<QString> {
            int refused = 0;
            if (const std::optional<RegisterError> error = m_model.AddLitter(litter, refused)) {
                // The index of the refused young counts from 0, the number shown from 1.
                return Text(IDS_LITTER_REFUSED).arg(refused + 1).arg(messages.Reason(*error));
            }
            return std::nullopt;
        },
        &m_window);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> CEntryCommands::CheckColumnName(const QString& name) const {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return Text(IDS_COLUMN_EMPTY);
    }
    // A name the register knows as a column of its own is taken even when the table does not show
    // that column.
    bool taken = CColumnNames::Find(trimmed.toStdString()).kind != CColumnNames::kNoKind;
    for (int column = 0; column < m_model.columnCount() && !taken; ++column) {
        // Compared trimmed and without regard to case: " Notes " is refused where a header reads
        // "notes".
        taken = m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole)
                    .toString()
                    .trimmed()
                    .compare(trimmed, Qt::CaseInsensitive) == 0;
    }
    // Trimming has removed line breaks at the ends, so this finds those inside the name.
    if (taken || trimmed.contains('\n') || trimmed.contains('\r')) {
        return Text(IDS_COLUMN_TAKEN).arg(trimmed);
    }
    return std::nullopt;
}

bool CEntryCommands::AddColumn() {
    QInputDialog dialog(&m_window);
    dialog.setObjectName("CColumnDialog");
    dialog.setWindowTitle(Text(IDS_COLUMN_TITLE));
    dialog.setLabelText(Text(IDS_COLUMN_NAME));
    dialog.setInputMode(QInputDialog::TextInput);
    while (dialog.exec() == QDialog::Accepted) {
        const std::optional<QString> refused = CheckColumnName(dialog.textValue());
        if (!refused) {
            // Trimmed again, so that the name added is the one that was checked.
            m_model.AddTextColumn(dialog.textValue().trimmed().toStdString());
            return true;
        }
        // The same dialog opens again with the text typed before. The label is built afresh, so
        // reasons do not pile up.
        dialog.setLabelText(*refused + "\n" + Text(IDS_COLUMN_NAME));
    }
    return false;
}
