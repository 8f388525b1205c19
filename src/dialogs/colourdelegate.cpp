/*
 * Provides a combo box as the editor of a table cell: the view creates it, fills it from the model
 * and writes its text back.
 */
#include "dialogs/colourdelegate.h"

#include "dialogs/colourcompletion.h"

#include <QComboBox>
#include <QLineEdit>

CColourDelegate::CColourDelegate(QStringList names, QObject* parent)
    : QStyledItemDelegate(parent), m_names(std::move(names)) {
}

QWidget* CColourDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Qt's own completer is removed so that it does not compete with the one attached below, which
    // needs the line edit that setEditable made.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(m_names);
    CColourCompletion::Attach(*combo);
    return combo;
}

void CColourDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(combo->findText(text));
    // A text that is not in the list gives index -1, which empties the field, so the text is set
    // afterwards.
    combo->setEditText(text);
    combo->lineEdit()->selectAll();
}

void CColourDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    // The field's text is passed on as typed, whether or not it is an item; accepting it is up to
    // the model.
    model->setData(index, static_cast<QComboBox*>(editor)->lineEdit()->text(), Qt::EditRole);
}
