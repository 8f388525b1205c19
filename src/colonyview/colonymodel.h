#pragma once

#include "colonyview/litter.h"
#include "colonyview/registermessages.h"
#include "register/register.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QUndoStack>

#include <optional>
#include <string>
#include <vector>

class CColourTable;

// The register as a table: the columns the register reads first (id, sex, colour, sire, dam,
// genotype), then the file's other columns in their order; a recorded colour shows under its
// name in the output language, whatever language the file writes it in. Every edit goes through the
// register's own checks and onto the undo stack; a refused edit changes nothing and is told
// through Refused, what was typed and why kept with the cell (its tool tip) until the next
// edit or until it is given up. A long field shows its beginning, its tool tip a longer
// part, its editor (the edit role) the whole. A register read with the problems of its
// fields kept shows each such cell marked, its reason as its tool tip, until it is mended.
class CColonyModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kReadColumns = CRegister::kColumnKinds;

    // The last edit refused: its cell (invalid when there is none), the text typed, and why,
    // in the words of the resource set.
    struct Refusal {
        QPersistentModelIndex cell;
        QString typed;
        RegisterError error;
        QString reason;
    };

    // headers: the names of the columns the register reads, in the order of their kinds.
    CColonyModel(CRegister colony, const CColourTable& colours, QStringList headers,
                 CRegisterMessages messages, QObject* parent = nullptr);

    const CRegister& GetRegister() const { return m_register; }
    QUndoStack& UndoStack() { return m_undo; }
    const Refusal& GetRefusal() const { return m_refusal; }
    // The language the editors offer the colours in, and a register that records none is
    // written in; every cell shown again.
    void SetOutputLanguage(Language language);
    // The refused text given up: the cell shows what the register holds again.
    void ClearRefusal();
    // The register's column shown in a column of the table, -1 where the file has none.
    int RegisterColumn(int column) const;
    // The column of the table that shows a register's column.
    int TableColumn(int registerColumn) const;
    // The column of the table that shows a kind of column.
    static constexpr int KindColumn(CRegister::Column kind) { return static_cast<int>(kind); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The edits the window offers, each undoable; the error when refused.
    std::optional<RegisterError> AddAnimal(const std::string& sire, const std::string& dam);
    std::optional<RegisterError> RemoveAnimal(int animal);
    // The litter's young at the end, one undo step, the file gaining the columns of the kinds
    // given a value; refused whole, with the number of the young refused (from 0).
    std::optional<RegisterError> AddLitter(const Litter& litter, int& refused);
    // A column kept as text; its name no name the register reads as a column.
    void AddTextColumn(const std::string& name);
    // An id no animal has yet, for a new row.
    std::string FreeId() const;

    // Used by the undo commands: the edit done, or the register replaced whole.
    // An edit of the user is refused where it brings a problem the register had not; one
    // taken back (restoring) gives the field its text whatever its problem.
    std::optional<RegisterError> ApplyField(int animal, int column, const std::string& text,
                                            bool restoring = false);
    std::optional<RegisterError> ApplyAdd(const std::vector<std::string>& fields);
    void ApplyRemoveLast();
    void Replace(const CRegister& colony);

signals:
    void Refused(const QModelIndex& index, const QString& reason);
    // The refusal mended, given up or gone with the edit after it.
    void RefusalCleared();
    // After every change of the register, done, undone or redone.
    void RegisterChanged();

private:
    // The register's columns of no kind it reads.
    static std::vector<int> OthersOf(const CRegister& colony);
    // A recorded colour's name in the output language, as the colour editor offers it; none
    // for other cells and for a colour left empty.
    const std::string* ShownColour(const QModelIndex& index) const;
    // A colour chosen by its name in the output language, as the register writes its colours;
    // any other text as typed.
    std::string WrittenColour(const QModelIndex& index, std::string text) const;
    std::string WrittenColour(std::string name) const;
    void Refuse(const QModelIndex& index, const QString& typed, RegisterError error);
    // The first problem of the register edited that the register had not; null for none.
    static const CellProblem* AddedProblem(const std::vector<CellProblem>& before,
                                           const CRegister& edited);
    // The register replaced by its edited copy, the whole of it undoable.
    void Snapshot(const CRegister& edited);

    CRegister m_register;
    const CColourTable& m_colours;
    QStringList m_headers;
    std::vector<int> m_others; // the register's columns of no kind it reads
    CRegisterMessages m_messages;
    QUndoStack m_undo;
    Refusal m_refusal;
    Language m_output = LanguageEnglish;
};
