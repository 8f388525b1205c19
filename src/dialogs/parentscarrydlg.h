#pragma once

#include "dialogs/dialogtemplate.h"
#include "genetics/model.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/inferencereport.h"
#include "inference/parentreader.h"
#include "inference/younglist.h"
#include "resources/resourceset.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

inline constexpr int IDD_PARENTS_CARRY = 130;
inline constexpr int IDC_CARRY_PARENT_1 = 1202;
inline constexpr int IDC_CARRY_PARENT_2 = 1204;
inline constexpr int IDC_CARRY_YOUNG = 1206;
inline constexpr int IDC_CARRY_ADD = 1207;
inline constexpr int IDC_CARRY_REMOVE = 1208;
inline constexpr int IDC_CARRY_MESSAGE = 1209;

// The refusals of the dialog and the impossible young: strings of the resource set, "%1" the
// parent or row number, "%2" the text in quotes, "%3" a number or a locus.
inline constexpr int IDS_CARRY_NO_PARENT = 33050;
inline constexpr int IDS_CARRY_UNKNOWN_PARENT = 33051;
inline constexpr int IDS_CARRY_SPOTTING = 33052;
inline constexpr int IDS_CARRY_LOCI_COUNT = 33053;
inline constexpr int IDS_CARRY_ALLELE = 33054;
inline constexpr int IDS_CARRY_NO_GENOTYPE = 33055;
inline constexpr int IDS_CARRY_NO_COLOUR = 33056;
inline constexpr int IDS_CARRY_UNKNOWN_YOUNG = 33057;
inline constexpr int IDS_CARRY_YOUNG_GENOTYPE = 33058;
inline constexpr int IDS_CARRY_BAD_COUNT = 33059;
inline constexpr int IDS_CARRY_TOO_MANY = 33060;
inline constexpr int IDS_CARRY_IMPOSSIBLE = 33061;

// What the Parents Carry: the two parents, each a colour name or a genotype of the loci A C E
// G P, and a table of the young seen, a colour and a count a row. OK works out what the
// parents carry; input that cannot be worked out is refused in the dialog, which stays open
// with everything typed, and young that no pair of the parents' genotypes can give are said
// in a message box.
class CParentsCarryDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kColourColumn = 0;
    static constexpr int kCountColumn = 1;

    // The parents are prefilled with those of the parent state, as genotypes.
    CParentsCarryDlg(const CModel& model, const CSettings& settings, const CResourceSet& resources,
                     QWidget* parent = nullptr);
    ~CParentsCarryDlg() override;

    const CDialogTemplate& Template() const { return m_template; }
    QComboBox* ParentField(int parent) const;
    QTableView* YoungTable() const;
    QStandardItemModel* Young() const { return m_young; }
    // The refusal shown, empty while there is none.
    QString Message() const;

    // Appends a row (colour to be chosen, count 1) and starts editing its colour (Insert).
    void AddRow();
    // Removes the row of the current cell (Delete).
    void RemoveRow();
    // Works out the answer, then ends the dialog; refused input keeps it open.
    void accept() override;

    // After OK: the answer's listing in the output language, replacing the listing's lines.
    void WriteListing(CListing& listing) const;
    // After OK: the next young's colours, most probable first.
    const std::vector<ItemProbability>& NextYoung() const { return m_outcome->answer.GetNext(); }

private:
    struct Outcome {
        std::array<InferenceParent, 2> parents;
        std::vector<YoungColour> young;
        CInferenceAnswer answer;
    };

    bool ReadParents(std::array<std::vector<int>, 2>& genotypes,
                     std::array<InferenceParent, 2>& entered);
    bool ReadYoung(std::vector<YoungColour>& young);
    QString FaultText(int parent, const QString& text, const ParentFault& fault) const;
    QString YoungText(const std::vector<YoungColour>& young) const;
    // An editor still open in the table hands its text to its cell.
    void CommitEdit();
    void Refuse(QWidget* field, const QString& message);
    void RefuseCell(int row, int column, const QString& message);
    void ClearRefusal();
    QString String(int id) const;

    const CModel& m_model;
    const CSettings& m_settings;
    const CResourceSet& m_resources;
    const CGenotypeSpace m_space;
    CDialogTemplate m_template;  // the controls' places; the dialog owns the controls
    QStandardItemModel* m_young; // owned by the dialog, after the table that shows it
    std::optional<Outcome> m_outcome;
};
