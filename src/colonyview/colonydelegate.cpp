#include "colonyview/colonydelegate.h"

#include "colonyview/colonymodel.h"
#include "colonyview/colournames.h"
#include "colonyview/parentoffers.h"
#include "colonyview/showntext.h"
#include "genetics/colourtable.h"
#include "register/animalfields.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace {
// Text that would be refused, as typed or as refused.
constexpr auto kMarkedStyle = "color: #b00000";

// With nothing of its own to take back, an editor leaves Undo and Redo to the window: the
// shortcut's override is kept from the field.
bool LeftToWindow(const QObject& object, const QEvent& event) {
    if (event.type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* field = qobject_cast<const QLineEdit*>(&object);
    if (const auto* combo = qobject_cast<const QComboBox*>(&object)) {
        field = combo->lineEdit();
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return field != nullptr && ((key.matches(QKeySequence::Undo) && !field->isUndoAvailable()) ||
                                (key.matches(QKeySequence::Redo) && !field->isRedoAvailable()));
}

class UndoKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        return LeftToWindow(*object, *event);
    }
};

// Goes down through any number of stacked proxies; an index already in the source model comes back
// unchanged.
QModelIndex SourceIndex(const QModelIndex& index) {
    QModelIndex source = index;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model())) {
        source = proxy->mapToSource(source);
    }
    return source;
}

// The one item that begins with the field's text is taken, its rest selected so that typing
// on replaces it.
void CompleteUniquePrefix(QComboBox& combo) {
    // With Black and Blue in the list, "bl" fits both and stays as it is, while "bla" becomes
    // "Black" with "ck" selected.
    const QString typed = combo.lineEdit()->text();
    if (typed.isEmpty()) {
        return;
    }
    int found = -1;
    for (int item = 0; item < combo.count(); ++item) {
        if (combo.itemText(item).startsWith(typed, Qt::CaseInsensitive)) {
            if (found >= 0) {
                return;
            }
            found = item;
        }
    }
    if (found >= 0) {
        const QString name = combo.itemText(found);
        // Setting the text from code does not emit textEdited, so this does not call itself again.
        combo.setEditText(name);
        // The negative length selects backwards from the end, 5 and -2 for "bla", which leaves the
        // cursor right behind the typed letters.
        combo.lineEdit()->setSelection(static_cast<int>(name.size()),
                                       static_cast<int>(typed.size() - name.size()));
    }
}
} // namespace

CColonyDelegate::CColonyDelegate(const CColonyModel& model, const CColourTable& colours,
                                 const CGenotypeSpace& space, CRegisterMessages messages,
                                 QStringList statusWords, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_colours(colours), m_space(space),
      m_messages(messages), m_statusWords(std::move(statusWords)), m_undoKeys(new UndoKeys(this)) {
}

bool CColonyDelegate::eventFilter(QObject* object, QEvent* event) {
    return LeftToWindow(*object, *event) || QStyledItemDelegate::eventFilter(object, event);
}

QWidget* CColonyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = Editor(parent, option, index);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo != nullptr && combo->isEditable()) {
        // The box's own field has the keys, which the view's filter on the box does not see.
        combo->lineEdit()->installEventFilter(m_undoKeys);
    }
    return editor;
}

QWidget* CColonyDelegate::Editor(QWidget* parent, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    switch (index.column()) {
    case CColonyModel::KindColumn(CRegister::ColumnColour):
        return ColourEditor(parent);
    case CColonyModel::KindColumn(CRegister::ColumnSire):
    case CColonyModel::KindColumn(CRegister::ColumnDam):
        return ParentEditor(parent, index);
    case CColonyModel::KindColumn(CRegister::ColumnGenotype):
        return GenotypeEditor(parent);
    case CColonyModel::KindColumn(CRegister::ColumnStatus):
        return StatusEditor(parent);
    default: {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // A line edit keeps 32767 characters of a text by default: a long note would be cut.
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            field->setMaxLength(std::numeric_limits<int>::max());
        }
        return editor;
    }
    }
}

QWidget* CColonyDelegate::ColourEditor(QWidget* parent) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setToolTip(m_colourTip);
    combo->addItem(QString());
    CColourNames::AddTo(*combo, m_colours);
    connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
            [combo] { CompleteUniquePrefix(*combo); });
    return combo;
}

QWidget* CColonyDelegate::ParentEditor(QWidget* parent, const QModelIndex& index) const {
    // Called for the sire and dam columns only, whose numbers serve as the register's column
    // kinds.
    const auto role = static_cast<CRegister::Column>(index.column());
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItem(QString());
    // The row must be the register's own, as a sorted or filtered view may show another animal at
    // that position.
    for (const std::string& id :
         CParentOffers::For(m_model.GetRegister(), SourceIndex(index).row(), role)) {
        combo->addItem(QString::fromStdString(id));
    }
    return combo;
}

QWidget* CColonyDelegate::GenotypeEditor(QWidget* parent) const {
    auto* field = new QLineEdit(parent);
    // Read as the register reads it, so that what shows as fitting is taken.
    connect(field, &QLineEdit::textEdited, field,
            [field, fields = CAnimalFields(m_colours, m_space),
             messages = m_messages](const QString& text) {
                FieldProblem error;
                std::optional<Genotype> genotype;
                const bool fits = fields.ReadGenotype(text.toStdString(), genotype, error);
                field->setStyleSheet(fits ? QString() : QString(kMarkedStyle));
                field->setToolTip(fits ? QString() : CShownText::Tip(messages.Reason(error)));
            });
    return field;
}

QWidget* CColonyDelegate::StatusEditor(QWidget* parent) const {
    auto* combo = new QComboBox(parent);
    combo->addItems(m_statusWords);
    return combo;
}

void CColonyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    auto* field = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    const CColonyModel::Refusal& refusal = m_model.GetRefusal();
    if (field != nullptr && refusal.cell.isValid() && refusal.cell == SourceIndex(index)) {
        // Kept as typed, to be put right or given up with Escape.
        field->setText(refusal.typed);
        field->setStyleSheet(kMarkedStyle);
        editor->setToolTip(CShownText::Tip(refusal.reason));
        return;
    }
    if (combo != nullptr && !combo->isEditable()) {
        combo->setCurrentIndex(
            static_cast<int>(m_model.GetRegister().GetStatus(SourceIndex(index).row())));
        return;
    }
    if (combo != nullptr) {
        combo->setEditText(index.data(Qt::EditRole).toString());
        // What is typed into the cell replaces its text, as in the other cells.
        combo->lineEdit()->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CColonyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    // The status shown taken again is no change, even where the file has no status column.
    if (combo != nullptr && !combo->isEditable() &&
        combo->currentIndex() ==
            static_cast<int>(m_model.GetRegister().GetStatus(SourceIndex(index).row()))) {
        return;
    }
    if (combo != nullptr) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
