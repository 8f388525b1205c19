#pragma once

#include "colonyview/litter.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class CColourTable;
class CRegister;
class CResourceSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// Add Litter: the pair (each box offering the animals of that sex or of unknown sex), the
// values every young shares in the register's own text columns (a birth date, notes), and a
// row of id, sex and colour a young. The ids are proposed from the dam's id (the sire's
// without one) and a number, free in the register, and may be typed over; the sex is offered
// as the register writes it. OK hands the litter to the caller, which adds it or gives the
// reason, shown in the dialog, which stays open.
class CLitterDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDefaultYoung = 5;
    static constexpr int kMaxYoung = 20;
    // The reason the litter was refused; none when it was added.
    using Add = std::function<std::optional<QString>(const Litter& litter)>;

    // sire, dam: the animals to offer first, -1 for none.
    CLitterDialog(const CResourceSet& strings, const CRegister& colony, const CColourTable& colours,
                  int sire, int dam, Add add, QWidget* parent = nullptr);

    Litter GetLitter() const;

    QComboBox& Sire() const { return *m_sire; }
    QComboBox& Dam() const { return *m_dam; }
    QSpinBox& Count() const { return *m_count; }
    QTableWidget& Young() const { return *m_young; }
    // The field of a text column of the register shared by every young; null for another.
    QLineEdit* Shared(int column) const;
    const QLabel& Reason() const { return *m_reason; }

    void accept() override;

private:
    void SetCount(int count);
    // The ids of the rows not typed over, from the parent the ids are named after.
    void ProposeIds();
    QString Text(int id) const;

    const CResourceSet& m_strings;
    const CRegister& m_colony;
    const CColourTable& m_colours;
    Add m_add;
    QStringList m_sexes; // as the register writes them: unknown, male, female
    QComboBox* m_sire;
    QComboBox* m_dam;
    QSpinBox* m_count;
    std::vector<std::pair<int, QLineEdit*>> m_shared;
    QTableWidget* m_young;
    std::vector<QString> m_proposed; // a row's id as proposed, to tell one typed over
    QLabel* m_reason;
};
