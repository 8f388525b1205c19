#pragma once

#include "colonyview/registermessages.h"

#include <QStringList>
#include <QStyledItemDelegate>

class CColonyModel;
class CColourTable;
class CGenotypeSpace;

// The editors of the register's cells: the colour in a box of the colour names of the output
// language, sorted, each with its swatch and a typed prefix completed; the sire and the dam
// in boxes of the animals that may be that parent; the genotype checked as it is typed; the
// status in a box of the resource set's words, in the order of AnimalStatus. The
// editor of a refused cell opens with the text refused, marked, its reason as its tool tip.
class CColonyDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    CColonyDelegate(const CColonyModel& model, const CColourTable& colours,
                    const CGenotypeSpace& space, CRegisterMessages messages,
                    QStringList statusWords, QObject* parent);

    // The colour editor's tool tip: what an empty colour means.
    void SetColourTip(const QString& tip) { m_colourTip = tip; }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* Editor(QWidget* parent, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    QWidget* ColourEditor(QWidget* parent) const;
    QWidget* ParentEditor(QWidget* parent, const QModelIndex& index) const;
    QWidget* GenotypeEditor(QWidget* parent) const;
    QWidget* StatusEditor(QWidget* parent) const;

    const CColonyModel& m_model;
    const CColourTable& m_colours;
    const CGenotypeSpace& m_space;
    CRegisterMessages m_messages;
    QStringList m_statusWords;
    QString m_colourTip;
    QObject* m_undoKeys; // on the fields of editable boxes
};
