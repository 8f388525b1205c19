#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a cell that names a colour in an editable colour box: the names to choose from, and a
// typed prefix completed as the colour fields of the dialogs complete it.
class CColourDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    CColourDelegate(QStringList names, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStringList m_names;
};
