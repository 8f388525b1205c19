/*
 * Asks for two parents and a table of observed young, and infers from them what the parents may
 * carry. The constructor builds, fills and connects the controls. accept() then drives the work:
 * it commits an open cell editor, drops the old refusal, reads the parents and the young, runs the
 * inference and stores the result in m_outcome. WriteListing and NextYoung read m_outcome
 * unchecked, so they may be called only after an accepted dialog. The text of the message label
 * doubles as the flag that a refusal is showing.
 */
#include "dialogs/parentscarrydlg.h"

#include "dialogs/colourcompletion.h"
#include "dialogs/colourdelegate.h"
#include "dialogs/messagebox.h"
#include "dialogs/parentscontrols.h"
#include "genetics/genotypeparser.h"
#include "inference/offspringcolours.h"
#include "inference/parentinference.h"
#include "report/messagetext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace {
constexpr QSize kUnits(270, 236);
// Each label stands just before the control it names, and the constructor ties the pair together
// by number, so 1201, 1203 and 1205 must stay in step with the code there. Cancel has no kGroup
// and so belongs to the group that OK starts.
const std::array<ControlDef, 11> kControls{{
    {1201, ControlKind::Text, QRect(8, 10, 52, 8)},
    {IDC_CARRY_PARENT_1, ControlKind::ComboBox, QRect(62, 8, 200, 150), kGroup | kTabStop},
    {1203, ControlKind::Text, QRect(8, 28, 52, 8)},
    {IDC_CARRY_PARENT_2, ControlKind::ComboBox, QRect(62, 26, 200, 150), kGroup | kTabStop},
    {1205, ControlKind::Text, QRect(8, 48, 120, 8)},
    {IDC_CARRY_YOUNG, ControlKind::Table, QRect(8, 58, 196, 120), kGroup | kTabStop},
    {IDC_CARRY_ADD, ControlKind::PushButton, QRect(212, 58, 50, 14), kGroup | kTabStop},
    {IDC_CARRY_REMOVE, ControlKind::PushButton, QRect(212, 76, 50, 14), kGroup | kTabStop},
    {IDC_CARRY_MESSAGE, ControlKind::Text, QRect(8, 184, 254, 24)},
    {IDOK, ControlKind::DefaultButton, QRect(158, 214, 50, 14), kGroup | kTabStop},
    {IDCANCEL, ControlKind::PushButton, QRect(212, 214, 50, 14), kTabStop},
}};
// The background of a field or cell whose input is refused.
const QColor kRefused(255, 205, 205);
const char* const kRefusedProperty = "refused";

// The constructor calls this twice: in its initialiser list for the template, and in its body for
// the column headings.
DialogTexts Texts(const CResourceSet& resources) {
    DialogTexts texts;
    resources.LoadDialog(IDD_PARENTS_CARRY, texts);
    return texts;
}

QString Quoted(const QString& text) {
    return QString::fromStdString(CMessageText::Quote(text.toStdString()));
}

// The parent's genotype at the five colour loci, written as the genotype field reads it.
QString GenotypeText(const CModel& model, int parent) {
    const Genotype genotype = model.theParentState.GetGenotype(parent);
    QStringList tokens;
    // Loci past kColourLocusCount are left out, so the text has one token per colour locus,
    // separated by single spaces.
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        tokens.push_back(
            QString::fromStdString(model.theLocusTable.PairText(genotype[locus], locus)));
    }
    return tokens.join(u' ');
}
} // namespace

// m_template is declared before m_young, so the table exists before the model becomes a child of
// the dialog. Children are deleted in that same order, which lets the view go before the model it
// shows.
CParentsCarryDlg::CParentsCarryDlg(const CModel& model, const CSettings& settings,
                                   const CResourceSet& resources, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_model(model), m_settings(settings), m_resources(resources), m_space(model.theLocusTable),
      m_template(*this, kUnits, kControls, Texts(resources)),
      m_young(new QStandardItemModel(0, 2, this)) {
    const DialogTexts texts = Texts(resources);
    // A missing key yields an empty string, so a heading may be blank but the dialog still opens.
    const auto text = [&texts](const char* key) {
        const auto found = texts.controls.find(key);
        return found == texts.controls.end() ? QString() : QString::fromStdString(found->second);
    };
    const QStringList names = CColourCompletion::SortedNames(model.theColourTable);
    for (int p = 0; p < 2; ++p) {
        QComboBox* field = ParentField(p);
        field->addItems(names);
        // Filling an empty combo box selects its first item; undo that, so that the genotype set
        // next is not tied to a colour in the list.
        field->setCurrentIndex(-1);
        field->setEditText(GenotypeText(model, p));
        CColourCompletion::Attach(*field);
        m_template.Get<QLabel>(p == 0 ? 1201 : 1203)->setBuddy(field);
    }

    QTableView* table = YoungTable();
    m_template.Get<QLabel>(1205)->setBuddy(table);
    m_young->setHorizontalHeaderLabels({text("colour"), text("count")});
    table->setModel(m_young);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted.
    table->setItemDelegateForColumn(kColourColumn, new CColourDelegate(names, table));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table->horizontalHeader()->setSectionResizeMode(kColourColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(kCountColumn, QHeaderView::ResizeToContents);
    // Insert adds a row even while a cell is edited; Delete removes one only outside an editor.
    auto* insert = new QAction(table);
    insert->setShortcut(Qt::Key_Insert);
    insert->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(insert, &QAction::triggered, this, &CParentsCarryDlg::AddRow);
    auto* remove = new QAction(table);
    remove->setShortcut(Qt::Key_Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &CParentsCarryDlg::RemoveRow);
    // A shortcut works on the widgets its action was added to; having the table as parent is not
    // enough.
    table->addActions({insert, remove});

    connect(m_template.Get<QAbstractButton>(IDC_CARRY_ADD), &QAbstractButton::clicked, this,
            &CParentsCarryDlg::AddRow);
    connect(m_template.Get<QAbstractButton>(IDC_CARRY_REMOVE), &QAbstractButton::clicked, this,
            &CParentsCarryDlg::RemoveRow);
    connect(m_template.Get<QAbstractButton>(IDOK), &QAbstractButton::clicked, this,
            &CParentsCarryDlg::accept);
    connect(m_template.Get<QAbstractButton>(IDCANCEL), &QAbstractButton::clicked, this,
            &QDialog::reject);

    // A refusal goes as soon as the user changes what was typed.
    for (int p = 0; p < 2; ++p) {
        connect(ParentField(p)->lineEdit(), &QLineEdit::textEdited, this,
                &CParentsCarryDlg::ClearRefusal);
    }
    // Marking and unmarking a cell also changes the model's data, but reports just the background
    // role. Such changes are not input and must not clear the refusal; a changed text reports
    // other roles and does.
    connect(m_young, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (!roles.contains(Qt::BackgroundRole)) {
                    ClearRefusal();
                }
            });
    // A refusal names its row by number, and removing a row can shift the numbers.
    connect(m_young, &QAbstractItemModel::rowsRemoved, this, &CParentsCarryDlg::ClearRefusal);

    auto* message = m_template.Get<QLabel>(IDC_CARRY_MESSAGE);
    QPalette palette = message->palette();
    palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    message->setPalette(palette);

    // With the whole text selected, typing replaces the prefilled genotype.
    ParentField(0)->setFocus();
    ParentField(0)->lineEdit()->selectAll();
}

// The base class destructors delete the child widgets when m_template is already destroyed. A
// signal sent that late would run ClearRefusal on dead members, so the connections are cut here,
// while everything still exists.
CParentsCarryDlg::~CParentsCarryDlg() {
    // An editor still open commits while the window goes, after this part of the dialog.
    m_young->disconnect(this);
    for (int p = 0; p < 2; ++p) {
        ParentField(p)->lineEdit()->disconnect(this);
    }
}

QComboBox* CParentsCarryDlg::ParentField(int parent) const {
    return m_template.Get<QComboBox>(parent == 0 ? IDC_CARRY_PARENT_1 : IDC_CARRY_PARENT_2);
}

QTableView* CParentsCarryDlg::YoungTable() const {
    return m_template.Get<QTableView>(IDC_CARRY_YOUNG);
}

QString CParentsCarryDlg::Message() const {
    return m_template.Get<QLabel>(IDC_CARRY_MESSAGE)->text();
}

void CParentsCarryDlg::AddRow() {
    auto* count = new QStandardItem(QStringLiteral("1"));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both cells get an item, even the empty colour, because ReadYoung, RefuseCell and
    // ClearRefusal use the result of item() without a null check.
    m_young->appendRow({new QStandardItem(), count});
    QTableView* table = YoungTable();
    const QModelIndex colour = m_young->index(m_young->rowCount() - 1, kColourColumn);
    // Moving the current cell hands an open editor's text to its cell first.
    table->setCurrentIndex(colour);
    table->setFocus();
    table->edit(colour);
}

void CParentsCarryDlg::RemoveRow() {
    QTableView* table = YoungTable();
    const int row = table->currentIndex().row();
    // With no current cell the index is invalid and its row is -1.
    if (row < 0) {
        return;
    }
    m_young->removeRow(row);
    // The current cell stays at the same row number, now held by the row that moved up, or goes to
    // the new last row. With three rows, removing row 2 gives min(2, 1) = 1, and removing row 0
    // stays at 0.
    if (m_young->rowCount() > 0) {
        table->setCurrentIndex(
            m_young->index(std::min(row, m_young->rowCount() - 1), table->currentIndex().column()));
    }
    table->setFocus();
}

// The first refusal ends the attempt, parents before young, and leaves m_outcome untouched. An
// empty table is not refused: ReadYoung then returns true with no young, and the inference runs on
// the parents alone.
void CParentsCarryDlg::accept() {
    // Text in an open editor is not in the model yet, so this must come before ReadYoung. Clearing
    // comes next, so that the marks shown afterwards belong to this attempt alone.
    CommitEdit();
    ClearRefusal();
    std::array<std::vector<int>, 2> genotypes;
    std::array<InferenceParent, 2> entered;
    std::vector<YoungColour> young;
    if (!ReadParents(genotypes, entered) || !ReadYoung(young)) {
        return;
    }
    // The calculation runs in the GUI thread and blocks the dialog. The cursor is restored before
    // the message box can appear, as the override applies to the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const COffspringColours offspring(m_space, m_model.theColourTable);
    const CParentInference inference(offspring, genotypes[0], genotypes[1], young);
    CInferenceAnswer answer(m_space, inference.GetWeights());
    QApplication::restoreOverrideCursor();
    // The input was readable but fits no pair of genotypes, so no single field is to blame:
    // nothing is marked, and the dialog stays open for changes.
    if (!answer.IsPossible()) {
        CMessageBox(this).Show(String(IDS_CARRY_IMPOSSIBLE).arg(YoungText(young)).toStdString(),
                               kStyleWarning);
        return;
    }
    // The outcome must be in place before QDialog::accept() ends the dialog, since callers read it
    // from then on. It keeps its own copies of the input, independent of the controls.
    m_outcome.emplace(Outcome{entered, std::move(young), std::move(answer)});
    QDialog::accept();
}

// Stops at the first parent refused, so after false the outputs may hold parent 1 alone and must
// not be used. Messages count parents from 1, the code from 0.
bool CParentsCarryDlg::ReadParents(std::array<std::vector<int>, 2>& genotypes,
                                   std::array<InferenceParent, 2>& entered) {
    const CParentReader reader(m_space, m_model.theColourTable);
    for (int parent = 0; parent < 2; ++parent) {
        QComboBox* field = ParentField(parent);
        const QString text = field->currentText().trimmed();
        if (text.isEmpty()) {
            Refuse(field, String(IDS_CARRY_NO_PARENT).arg(QString::number(parent + 1)));
            return false;
        }
        ParentFault fault;
        std::optional<ParentSet> read = reader.Read(text.toStdString(), fault);
        if (!read) {
            Refuse(field, FaultText(parent, text, fault));
            return false;
        }
        // The text was understood but stands for no genotype, which would leave the inference
        // nothing to work with.
        if (read->genotypes.empty()) {
            Refuse(field,
                   String(IDS_CARRY_NO_GENOTYPE).arg(QString::number(parent + 1), Quoted(text)));
            return false;
        }
        // The count has to be taken before the next statement moves the genotypes away.
        entered[parent] = {text.toStdString(), static_cast<int>(read->genotypes.size())};
        genotypes[parent] = std::move(read->genotypes);
    }
    return true;
}

// Checks each row for a missing colour, an unknown colour, a bad count and a count the list won't
// accept, in that order. It stops at the first fault, so young may be partly filled after false.
bool CParentsCarryDlg::ReadYoung(std::vector<YoungColour>& young) {
    const CGenotypeParser parser(m_model.theLocusTable);
    for (int row = 0; row < m_young->rowCount(); ++row) {
        const QString name = m_young->item(row, kColourColumn)->text().trimmed();
        const QString count = m_young->item(row, kCountColumn)->text().trimmed();
        if (name.isEmpty()) {
            RefuseCell(row, kColourColumn,
                       String(IDS_CARRY_NO_COLOUR).arg(QString::number(row + 1)));
            return false;
        }
        const int colour = CYoungList::FindColour(m_model.theColourTable, name.toStdString());
        if (colour < 0) {
            // The row is refused either way; parsing the name as a genotype merely picks the
            // message, so that someone who typed a genotype learns that a colour is wanted here.
            // The parser's own text is dropped.
            std::string ignored;
            const bool genotype = parser.Parse(name.toStdString(), ignored).has_value();
            RefuseCell(row, kColourColumn,
                       String(genotype ? IDS_CARRY_YOUNG_GENOTYPE : IDS_CARRY_UNKNOWN_YOUNG)
                           .arg(QString::number(row + 1), Quoted(name)));
            return false;
        }
        const std::optional<int> number = CYoungList::ReadCount(count.toStdString());
        if (!number) {
            RefuseCell(row, kCountColumn,
                       String(IDS_CARRY_BAD_COUNT).arg(QString::number(row + 1)));
            return false;
        }
        // Add sees the rows collected so far, so it can turn down a count that ReadCount accepted
        // by itself.
        if (!CYoungList::Add(young, colour, *number)) {
            RefuseCell(row, kCountColumn, String(IDS_CARRY_TOO_MANY).arg(QString::number(row + 1)));
            return false;
        }
    }
    return true;
}

// The values go into one arg() call, which replaces the placeholders in a single pass. With
// chained calls, a "%3" typed by the user and quoted as "%2" would itself be replaced by the next
// value.
QString CParentsCarryDlg::FaultText(int parent, const QString& text,
                                    const ParentFault& fault) const {
    switch (fault.kind) {
    case ParentFault::Spotting:
        return String(IDS_CARRY_SPOTTING)
            .arg(QString::number(parent + 1), Quoted(QString::fromStdString(fault.token)));
    case ParentFault::LociCount:
        return String(IDS_CARRY_LOCI_COUNT)
            .arg(QString::number(parent + 1), Quoted(text), QString::number(fault.tokens));
    case ParentFault::Allele:
        return String(IDS_CARRY_ALLELE)
            .arg(QString::number(parent + 1), Quoted(QString::fromStdString(fault.token)),
                 QString::fromStdString(m_model.theLocusTable.GetLocus(fault.locus).name));
    // No single token is at fault here, so the message after the switch quotes the whole text.
    case ParentFault::UnknownName:
        break;
    }
    return String(IDS_CARRY_UNKNOWN_PARENT).arg(QString::number(parent + 1), Quoted(text));
}

// Gives one line per entry, count first: entries with counts 3 and 2 become two lines starting "3
// " and "2 ".
QString CParentsCarryDlg::YoungText(const std::vector<YoungColour>& young) const {
    QStringList lines;
    for (const YoungColour& seen : young) {
        lines.push_back(QString::number(seen.count) + u' ' +
                        QString::fromStdString(m_model.theColourTable.GetColourName(seen.colour)));
    }
    return lines.join(u'\n');
}

// Needs the m_outcome of a successful accept(). The output language is read at the time of this
// call, not when the dialog was opened.
void CParentsCarryDlg::WriteListing(CListing& listing) const {
    CInferenceReport(listing, m_space, m_model.theColourTable, m_settings.GetOutputLanguage(),
                     m_outcome->parents, m_outcome->young, m_outcome->answer);
}

// accept() can run while the focus is still inside a cell editor. isAncestorOf is false for the
// table itself, so nothing happens when the table has the focus without an editor.
void CParentsCarryDlg::CommitEdit() {
    QTableView* table = YoungTable();
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && table->isAncestorOf(focus)) {
        // Leaving the editor hands its text to the cell, as a click elsewhere would.
        table->setFocus();
    }
}

// Starts from the field's own palette so that its other colours survive. The message goes in as
// well as the colour, because ClearRefusal takes an empty label to mean that there is nothing to
// undo.
void CParentsCarryDlg::Refuse(QWidget* field, const QString& message) {
    field->setProperty(kRefusedProperty, true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kRefused);
    field->setPalette(palette);
    field->setFocus();
    m_template.Get<QLabel>(IDC_CARRY_MESSAGE)->setText(message);
}

// The cell must have an item. Its mark is the item's background, stored in the model, whereas
// Refuse marks a parent field through its palette.
void CParentsCarryDlg::RefuseCell(int row, int column, const QString& message) {
    m_young->item(row, column)->setBackground(kRefused);
    QTableView* table = YoungTable();
    // The cell becomes current unselected, so that its mark shows.
    table->selectionModel()->setCurrentIndex(m_young->index(row, column),
                                             QItemSelectionModel::Clear);
    table->setFocus();
    m_template.Get<QLabel>(IDC_CARRY_MESSAGE)->setText(message);
}

// Runs on every edit, so it returns at once while no refusal is shown.
void CParentsCarryDlg::ClearRefusal() {
    auto* message = m_template.Get<QLabel>(IDC_CARRY_MESSAGE);
    if (message->text().isEmpty()) {
        return;
    }
    // Emptied before the marks are removed: if one of the changes below led back here, the test
    // above would end that call.
    message->clear();
    for (int parent = 0; parent < 2; ++parent) {
        ParentField(parent)->setProperty(kRefusedProperty, false);
        // A default-constructed palette drops the field's own colours and lets it inherit them
        // again.
        ParentField(parent)->setPalette(QPalette());
    }
    for (int row = 0; row < m_young->rowCount(); ++row) {
        for (int column = 0; column < m_young->columnCount(); ++column) {
            // An invalid variant removes the brush, so the cell is drawn with the table's normal
            // background.
            m_young->item(row, column)->setData(QVariant(), Qt::BackgroundRole);
        }
    }
}

// The text still has its placeholders; callers fill them with arg().
QString CParentsCarryDlg::String(int id) const {
    return QString::fromStdString(m_resources.String(id));
}
