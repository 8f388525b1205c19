/*
 * Stops the cursor at both ends of the register's table and holds it in place after a refused
 * edit, by stepping in before Qt's own table view acts.
 */
#include "colonyview/registertable.h"

CRegisterTable::CRegisterTable(std::function<bool()> refused, QWidget* parent)
    : QTableView(parent), m_refused(std::move(refused)) {
}

QModelIndex CRegisterTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const QAbstractItemModel* table = model();
    if (current.isValid() && table != nullptr) {
        const bool last =
            current.row() == table->rowCount() - 1 && current.column() == table->columnCount() - 1;
        const bool first = current.row() == 0 && current.column() == 0;
        // Qt's own MoveNext and MovePrevious would wrap here: with 10 rows of 6 columns, Tab on
        // row 9, column 5 would go to row 0, column 0.
        if ((action == MoveNext && last) || (action == MovePrevious && first)) {
            return current;
        }
    }
    return QTableView::moveCursor(action, modifiers);
}

void CRegisterTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool moves = hint == QAbstractItemDelegate::EditNextItem ||
                       hint == QAbstractItemDelegate::EditPreviousItem;
    // m_refused is asked only for the hints that move on; NoHint still closes the editor.
    QTableView::closeEditor(editor, moves && m_refused() ? QAbstractItemDelegate::NoHint : hint);
}
