#pragma once

#include "colonyview/colonycontext.h"

#include <QWidget>

class CColonyFilter;
class CColonyModel;
class CProblemList;
class CRegisterMessages;
class CRegisterTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QModelIndex;

// The colony window's left side: the filter with its box of columns and the living-only box,
// the register's table with its editors, and the list of the fields that do not read. The
// columns are sized to their texts, and follow a column added or taken back.
class CColonyTablePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMeasuredRows = 500; // for the columns' widths

    CColonyTablePane(const ColonyContext& context, CColonyModel& model, CColonyFilter& proxy,
                     const CRegisterMessages& messages, QWidget* parent = nullptr);

    CRegisterTable& Table() const { return *m_table; }
    QLineEdit& Filter() const { return *m_filter; }
    QCheckBox& LivingOnly() const { return *m_livingOnly; }
    CProblemList& Problems() const { return *m_problems; }

    // The table's width with its first columns in view.
    int TableWidth(int columns) const;
    // The animal's row (its cell of the column given) made current and shown, the filter
    // cleared so that it is.
    void ShowCell(const QModelIndex& cell);
    // The table's editor while a cell is edited.
    QWidget* OpenEditor() const;
    // The edited cell's text taken into the register; false when it is refused.
    bool CommitEditor();
    // The edited cell's editor closed without its text.
    void GiveUpEditor();
    // The refused cell's editor again, with what was typed.
    void ReopenRefused();

private:
    void SizeColumns();
    // The filter's box of columns, the one chosen kept.
    void FillFilterColumns();
    QString Text(int id) const;

    ColonyContext m_context;
    CColonyModel& m_model;
    CColonyFilter& m_proxy;
    QLineEdit* m_filter;
    QComboBox* m_filterColumn;
    QCheckBox* m_livingOnly;
    CRegisterTable* m_table;
    CProblemList* m_problems;
};
