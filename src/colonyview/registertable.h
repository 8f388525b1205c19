#pragma once

#include <QTableView>

#include <functional>

// The register's table: Tab and Shift+Tab go along a row and on to the next or the one
// before, stopping at the table's first and last cells rather than going round, and an edit
// refused stays in its cell rather than going on.
class CRegisterTable final : public QTableView {
    Q_OBJECT

public:
    // refused: whether the edit just committed was refused.
    CRegisterTable(std::function<bool()> refused, QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    std::function<bool()> m_refused;
};
