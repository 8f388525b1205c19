#pragma once

#include <QDialog>

#include <vector>

class CRegister;
class CResourceSet;
class QButtonGroup;
class QLineEdit;
class QListWidget;

// What a pedigree paper shows beyond the tree: three or four generations, the register's
// columns for its header, and the breeder's name and address, the last kept by the caller.
class CPaperDialog final : public QDialog {
    Q_OBJECT

public:
    CPaperDialog(const CResourceSet& strings, const CRegister& colony,
                 const std::vector<int>& columns, const QString& name, const QStringList& address,
                 QWidget* parent = nullptr);

    int GetGenerations() const;
    // The columns ticked, in the register's order.
    std::vector<int> GetColumns() const;
    QString GetName() const;
    QStringList GetAddress() const;

    QButtonGroup& Generations() const { return *m_generations; }
    QListWidget& Columns() const { return *m_columns; }
    QLineEdit& Name() const { return *m_name; }
    QLineEdit& AddressLine(int line) const { return *m_address[static_cast<std::size_t>(line)]; }

private:
    QButtonGroup* m_generations;
    QListWidget* m_columns;
    QLineEdit* m_name;
    std::vector<QLineEdit*> m_address;
};
