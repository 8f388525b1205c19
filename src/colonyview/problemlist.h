#pragma once

#include "colonyview/registermessages.h"

#include <QWidget>

class CRegister;
class CResourceSet;
class QLabel;
class QListWidget;

// The problems of a register's fields, one line each with its place and reason, shown only
// while there are any; a click on one asks for its cell.
class CProblemList final : public QWidget {
    Q_OBJECT

public:
    CProblemList(const CResourceSet& strings, QWidget* parent = nullptr);

    void Show(const CRegister& colony);
    QListWidget& Items() const { return *m_items; }

signals:
    // The animal and the register's column of the problem clicked.
    void CellClicked(int animal, int column);

private:
    const CResourceSet& m_strings;
    CRegisterMessages m_messages;
    QLabel* m_heading;
    QListWidget* m_items;
};
