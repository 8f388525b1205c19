/*
 * Shows a register as an editable table and makes its edits undoable. An edit is tried on the
 * register or on a copy, its problems are compared with those already there, and a command goes
 * onto the undo stack once the edit stands. One field or one row at the end makes a small command;
 * the rest keep the whole register before and after. A typed text that is refused stays in
 * m_refusal with its reason until a later change or refusal clears it.
 */
#include "colonyview/colonymodel.h"

#include "colonyview/addanimalcommand.h"
#include "colonyview/fieldcommand.h"
#include "colonyview/showntext.h"
#include "colonyview/snapshotcommand.h"
#include "colonyview/swatchicon.h"
#include "genetics/colourtable.h"

#include <QColor>

#include <algorithm>

namespace {
constexpr int kSwatchSize = 14;
} // namespace

CColonyModel::CColonyModel(CRegister colony, const CColourTable& colours, QStringList headers,
                           CRegisterMessages messages, QObject* parent)
    : QAbstractTableModel(parent), m_register(std::move(colony)), m_colours(colours),
      m_headers(std::move(headers)), m_messages(messages), m_undo(this) {
    // Read from the member, since the parameter has been moved into it.
    m_others = OthersOf(m_register);
}

std::vector<int> CColonyModel::OthersOf(const CRegister& colony) {
    std::vector<int> others;
    for (int column = 0; column < colony.GetColumnCount(); ++column) {
        if (colony.GetColumnKind(column) == CRegister::kOtherColumn) {
            others.push_back(column);
        }
    }
    return others;
}

// Table columns below kReadColumns are kinds by their number, whether the file has them or not;
// those after index m_others. With m_others {3, 7}, table column kReadColumns + 1 is the
// register's column 7.
int CColonyModel::RegisterColumn(int column) const {
    if (column < kReadColumns) {
        return m_register.FindColumn(static_cast<CRegister::Column>(column));
    }
    return m_others[static_cast<std::size_t>(column - kReadColumns)];
}

// The reverse of RegisterColumn: with m_others {3, 7}, register column 7 gives kReadColumns + 1.
// It relies on m_others belonging to the register held now.
int CColonyModel::TableColumn(int registerColumn) const {
    const int kind = m_register.GetColumnKind(registerColumn);
    if (kind != CRegister::kOtherColumn) {
        return kind;
    }
    const auto other = std::find(m_others.begin(), m_others.end(), registerColumn);
    return kReadColumns + static_cast<int>(other - m_others.begin());
}

// Problems are matched by animal, column and kind, so a cell whose problem turns into another kind
// counts as newly wrong. Animals are compared by number: both registers must number the old
// animals alike, which holds for a changed field and for rows added at the end.
const CellProblem* CColonyModel::AddedProblem(const std::vector<CellProblem>& before,
                                              const CRegister& edited) {
    for (const CellProblem& problem : edited.GetProblems()) {
        const bool known = std::any_of(before.begin(), before.end(), [&](const CellProblem& old) {
            return old.animal == problem.animal && old.column == problem.column &&
                   old.error.problem == problem.error.problem;
        });
        if (!known) {
            return &problem;
        }
    }
    return nullptr;
}

int CColonyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_register.GetAnimalCount();
}

int CColonyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kReadColumns + static_cast<int>(m_others.size());
}

QVariant CColonyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int animal = index.row();
    const int column = RegisterColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Both roles give a recorded colour's name, so the editor starts from the text shown and
        // setData can recognise it when it comes back unchanged.
        if (const std::string* name = ShownColour(index)) {
            return QString::fromStdString(*name);
        }
        // A kind the file has no column for shows empty but stays editable; setData adds the
        // column when a value is typed.
        if (column < 0) {
            return QString();
        }
        // A long field, a note of megabytes, would cost every repaint its whole length.
        return role == Qt::EditRole ? QString::fromStdString(m_register.GetField(animal, column))
                                    : CShownText::Beginning(m_register.GetField(animal, column),
                                                            CShownText::kCellLength);
    case Qt::DecorationRole:
        if (index.column() == KindColumn(CRegister::ColumnColour)) {
            const int colour = m_register.GetAnimal(animal).colour;
            return colour < 0 ? QVariant() : QVariant(CSwatchIcon::Draw(colour, kSwatchSize));
        }
        return {};
    case Qt::BackgroundRole:
        if (column >= 0 && m_register.FindProblem(animal, column) != nullptr) {
            return QColor(0xff, 0xd8, 0xd8);
        }
        return {};
    case Qt::ToolTipRole:
        // The refusal goes first: it is about the text just typed, while a problem below is about
        // the text the register holds.
        if (index == m_refusal.cell) {
            return m_refusal.reason;
        }
        if (const CellProblem* problem =
                column < 0 ? nullptr : m_register.FindProblem(animal, column)) {
            return m_messages.Reason(problem->error);
        }
        // The colour as the file writes it, where that is not the name shown.
        if (const std::string* name = ShownColour(index);
            name != nullptr && *name != m_register.GetField(animal, column)) {
            return QString::fromStdString(m_register.GetField(animal, column));
        }
        if (column >= 0 &&
            CShownText::IsCut(m_register.GetField(animal, column), CShownText::kCellLength)) {
            return CShownText::Beginning(m_register.GetField(animal, column),
                                         CShownText::kTipLength);
        }
        return {};
    default:
        return {};
    }
}

std::string CColonyModel::WrittenColour(const QModelIndex& index, std::string text) const {
    return index.column() == KindColumn(CRegister::ColumnColour) ? WrittenColour(std::move(text))
                                                                 : text;
}

// Looks the text up with the output language, then takes the colour's name in the language the
// register's colours are written in; m_output serves there for a register that records none. A
// text that names no colour passes through as typed and is left to the register's checks.
std::string CColonyModel::WrittenColour(std::string text) const {
    const int colour = m_colours.FindColour(text, m_output);
    return colour < 0 ? text
                      : m_colours.GetColour(colour).names[m_register.GetColourLanguage(m_output)];
}

// Null covers both a cell of another column and an animal without a recorded colour, so callers
// fall back on the field itself.
const std::string* CColonyModel::ShownColour(const QModelIndex& index) const {
    if (index.column() != KindColumn(CRegister::ColumnColour)) {
        return nullptr;
    }
    const int colour = m_register.GetAnimal(index.row()).colour;
    return colour < 0 ? nullptr : &m_colours.GetColourName(colour);
}

QVariant CColonyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Animals count from 1 for the reader. Through a sorting proxy the number stays with its
        // animal, as the proxy asks for the source row's header.
        return section + 1;
    }
    if (section < kReadColumns) {
        // value gives an empty title, not an access out of range, where the list is shorter than
        // the kinds.
        return m_headers.value(section);
    }
    return CShownText::Beginning(m_register.GetColumnName(RegisterColumn(section)),
                                 CShownText::kCellLength);
}

Qt::ItemFlags CColonyModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// Takes one of three ways: a text the cell already has changes nothing and succeeds; a column the
// file has goes through ApplyField and a field command; a column it lacks is added to a copy,
// which then replaces the register. A refusal returns false and is kept with the cell by Refuse.
bool CColonyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const int animal = index.row();
    // Kept beside the converted text, because a refusal holds what the user typed and not the
    // register's spelling of it.
    const QString typed = value.toString();
    const std::string text = WrittenColour(index, typed.toStdString());
    int column = RegisterColumn(index.column());
    // The text the cell holds, or the name shown, even where the file writes it otherwise,
    // is no change, but gives up a refusal of the cell.
    const std::string* name = ShownColour(index);
    if ((column >= 0 && m_register.GetField(animal, column) == text) ||
        (name != nullptr && *name == text)) {
        if (m_refusal.cell == index) {
            ClearRefusal();
        }
        return true;
    }
    if (column >= 0) {
        // Taken before ApplyField overwrites the field; the command needs it for undo.
        std::string before = m_register.GetField(animal, column);
        if (std::optional<RegisterError> error = ApplyField(animal, column, text)) {
            Refuse(index, typed, std::move(*error));
            return false;
        }
        // The register already holds the text at this point, and push calls the command's redo at
        // once.
        m_undo.push(new CFieldCommand(*this, animal, column, std::move(before), text));
        return true;
    }
    // The file has no such column yet: it gains one, which only a snapshot can take back.
    CRegister edited = m_register;
    // The table's column is the kind's own number here, since RegisterColumn gives -1 for none but
    // the columns of a kind.
    column = edited.AddColumn(static_cast<CRegister::Column>(index.column()));
    // With Keep, a fault of the field can land in the copy's problem list instead of the returned
    // error, so both are looked at before the copy is used.
    std::optional<RegisterError> error = edited.SetField(animal, column, text, FieldProblems::Keep);
    if (const CellProblem* added =
            error ? nullptr : AddedProblem(m_register.GetProblems(), edited)) {
        error = added->error;
    }
    if (error) {
        Refuse(index, typed, std::move(*error));
        return false;
    }
    Snapshot(edited);
    return true;
}

std::string CColonyModel::FreeId() const {
    // Starts one past the number of animals: 12 animals try "13" first, then "14" if that is
    // taken. A register has finitely many ids, so the loop ends.
    for (int number = m_register.GetAnimalCount() + 1;; ++number) {
        std::string id = std::to_string(number);
        if (m_register.FindAnimal(id) < 0) {
            return id;
        }
    }
}

std::optional<RegisterError> CColonyModel::AddAnimal(const std::string& sire,
                                                     const std::string& dam) {
    // One text for each register column, empty unless set below. A kind the file lacks is passed
    // over here, whereas AddLitter adds a column for it.
    std::vector<std::string> fields(static_cast<std::size_t>(m_register.GetColumnCount()));
    const auto set = [this, &fields](CRegister::Column kind, const std::string& text) {
        if (const int column = m_register.FindColumn(kind); column >= 0) {
            fields[static_cast<std::size_t>(column)] = text;
        }
    };
    set(CRegister::ColumnId, FreeId());
    set(CRegister::ColumnSire, sire);
    set(CRegister::ColumnDam, dam);
    if (std::optional<RegisterError> error = ApplyAdd(fields)) {
        return error;
    }
    m_undo.push(new CAddAnimalCommand(*this, std::move(fields)));
    return std::nullopt;
}

std::optional<RegisterError> CColonyModel::RemoveAnimal(int animal) {
    // Worked on a copy and kept whole for undo: the animal may stand in the middle, and ApplyAdd
    // can put a row back at the end only.
    CRegister edited = m_register;
    if (std::optional<RegisterError> error = edited.RemoveAnimal(animal)) {
        return error;
    }
    Snapshot(edited);
    return std::nullopt;
}

// Adds the young one after another to a copy and stops at the first that is refused, so a litter
// that fails halfway leaves the register untouched. Each young is checked with the earlier ones
// already in the copy. The number in refused is written only together with an error.
std::optional<RegisterError> CColonyModel::AddLitter(const Litter& litter, int& refused) {
    CRegister edited = m_register;
    // A kind the file lacks gains its column only for a value.
    const auto column = [&edited](CRegister::Column kind, const std::string& text) {
        return text.empty() ? edited.FindColumn(kind) : edited.AddColumn(kind);
    };
    for (std::size_t young = 0; young < litter.young.size(); ++young) {
        Litter::Young one = litter.young[young];
        one.colour = WrittenColour(std::move(one.colour));
        // Building this list may add columns to the copy, so it has to come before the fields are
        // sized: the first colour in a file without a colour column needs a place of its own in
        // the row.
        const std::pair<int, const std::string*> values[] = {
            {column(CRegister::ColumnId, one.id), &one.id},
            {column(CRegister::ColumnSex, one.sex), &one.sex},
            {column(CRegister::ColumnColour, one.colour), &one.colour},
            {column(CRegister::ColumnSire, litter.sire), &litter.sire},
            {column(CRegister::ColumnDam, litter.dam), &litter.dam}};
        std::vector<std::string> fields(static_cast<std::size_t>(edited.GetColumnCount()));
        for (const auto& [at, text] : values) {
            if (at >= 0) {
                fields[static_cast<std::size_t>(at)] = *text;
            }
        }
        // These carry register column numbers, used without a range check, and go in last, over a
        // value set above for the same column.
        for (const auto& [at, text] : litter.shared) {
            fields[static_cast<std::size_t>(at)] = text;
        }
        std::optional<RegisterError> error = edited.AddAnimal(fields, FieldProblems::Keep);
        // Compared with the register before the litter, so problems it already had are not held
        // against a young.
        if (const CellProblem* added =
                error ? nullptr : AddedProblem(m_register.GetProblems(), edited)) {
            error = added->error;
        }
        if (error) {
            refused = static_cast<int>(young);
            return error;
        }
    }
    Snapshot(edited);
    return std::nullopt;
}

void CColonyModel::AddTextColumn(const std::string& name) {
    CRegister edited = m_register;
    edited.AddTextColumn(name);
    Snapshot(edited);
}

void CColonyModel::Snapshot(const CRegister& edited) {
    // Copied before Replace overwrites the register; the command takes this copy for undo and the
    // edited one for redo.
    CRegister before = m_register;
    Replace(edited);
    m_undo.push(new CSnapshotCommand(*this, std::move(before), edited));
}

// Sets the field in the register itself and puts the old text back if that brought a new problem.
// No signal goes out until the edit stands, so views are not told of a text that was only tried.
// An undo passes restoring, which skips the comparison and lets a field have its old problem
// again.
std::optional<RegisterError> CColonyModel::ApplyField(int animal, int column,
                                                      const std::string& text, bool restoring) {
    const bool renames = m_register.GetColumnKind(column) == CRegister::ColumnId;
    // A copy, not a reference: SetField can change the register's own list, and the comparison
    // needs the one from before.
    const std::vector<CellProblem> problems = m_register.GetProblems();
    const std::string before = m_register.GetField(animal, column);
    if (std::optional<RegisterError> error =
            m_register.SetField(animal, column, text, FieldProblems::Keep)) {
        return error;
    }
    if (const CellProblem* added = restoring ? nullptr : AddedProblem(problems, m_register)) {
        RegisterError error = added->error;
        m_register.SetField(animal, column, before, FieldProblems::Keep);
        return error;
    }
    ClearRefusal();
    // Both sides count: a problem just mended must lose its mark, and one brought back by an undo
    // must show it.
    if (!problems.empty() || m_register.HasProblems()) {
        // A mended field may mend others: a parent's sex, a loop.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
    // The range below runs from the sire's column to the dam's, so it depends on sire coming
    // before dam among the kinds.
    if (renames) {
        // The animal's young name it as their parent.
        emit dataChanged(index(0, KindColumn(CRegister::ColumnSire)),
                         index(rowCount() - 1, KindColumn(CRegister::ColumnDam)));
    }
    emit dataChanged(index(animal, 0), index(animal, columnCount() - 1));
    emit RegisterChanged();
    return std::nullopt;
}

std::optional<RegisterError> CColonyModel::ApplyAdd(const std::vector<std::string>& fields) {
    const int row = m_register.GetAnimalCount();
    // Tried on a copy, because Qt wants beginInsertRows before the model grows, and by then the
    // row has to be certain.
    CRegister edited = m_register;
    std::optional<RegisterError> error = edited.AddAnimal(fields, FieldProblems::Keep);
    if (const CellProblem* added =
            error ? nullptr : AddedProblem(m_register.GetProblems(), edited)) {
        error = added->error;
    }
    if (error) {
        return error;
    }
    beginInsertRows({}, row, row);
    m_register = std::move(edited);
    endInsertRows();
    ClearRefusal();
    emit RegisterChanged();
    return std::nullopt;
}

// Takes back ApplyAdd, whose row is the last one as long as steps are undone in order. The
// register must have an animal: with 12 of them row 11 goes, with none the row would be -1.
void CColonyModel::ApplyRemoveLast() {
    const int row = m_register.GetAnimalCount() - 1;
    beginRemoveRows({}, row, row);
    m_register.RemoveAnimal(row);
    endRemoveRows();
    ClearRefusal();
    emit RegisterChanged();
}

void CColonyModel::Replace(const CRegister& colony) {
    std::vector<int> others = OthersOf(colony);
    // Register column numbers are compared, not names: others that move from {3, 7} to {4, 8} take
    // the reset, although the table keeps as many columns. rowCount still speaks for the old
    // register here.
    if (others == m_others && colony.GetAnimalCount() == rowCount()) {
        // A column of a kind the table shows anyway, gained or given back: no reset, which
        // would take the editor open, or the one the view opens next, from under the view.
        m_register = colony;
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    } else {
        beginResetModel();
        m_register = colony;
        m_others = std::move(others);
        endResetModel();
    }
    ClearRefusal();
    emit RegisterChanged();
}

// The order matters: the old refusal is cleared first so that its own cell is told, the reason is
// worded before the error is moved away, and Refused goes out last, when a listener can already
// read the new refusal from the model.
void CColonyModel::Refuse(const QModelIndex& index, const QString& typed, RegisterError error) {
    ClearRefusal();
    const QString reason = m_messages.Reason(error);
    m_refusal = {index, typed, std::move(error), reason};
    emit dataChanged(index, index, {Qt::ToolTipRole});
    emit Refused(index, reason);
}

// Changes how colours are shown and written, not the register, so there is no undo step and no
// RegisterChanged. An empty table is passed over, as its last row would be -1.
void CColonyModel::SetOutputLanguage(Language language) {
    m_output = language;
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// The refusal is emptied before the signals go out, so a view that asks for the tool tip again no
// longer gets the old reason. Without a refusal nothing is sent.
void CColonyModel::ClearRefusal() {
    const QModelIndex cell = m_refusal.cell;
    m_refusal = {};
    if (cell.isValid()) {
        emit dataChanged(cell, cell, {Qt::ToolTipRole});
        emit RefusalCleared();
    }
}
