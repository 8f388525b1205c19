/*
 * Builds the filtered table over the colony model and looks after its open editor. The filter
 * text, the column choice and the living box all act on the proxy between model and view, so a
 * cell is mapped whenever it passes from one to the other. A refused text lives in the model; the
 * pane reopens its cell, gives it up, or checks for it after committing an editor. The filter's
 * column list and the widths are made again when a reset changes the number of columns.
 */
#include "colonyview/colonytablepane.h"

#include "colonyview/colonydelegate.h"
#include "colonyview/colonyfilter.h"
#include "colonyview/colonymodel.h"
#include "colonyview/colonystrings.h"
#include "colonyview/elidedtips.h"
#include "colonyview/problemlist.h"
#include "colonyview/registertable.h"
#include "colonyview/showntext.h"
#include "resources/resourceset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Each word is found by the status's number, so the strings must stand in the order of
// AnimalStatus: a status numbered 2 reads string 33551 + 2 = 33553.
QStringList StatusWords(const CResourceSet& resources) {
    QStringList words;
    for (const AnimalStatus status :
         {AnimalStatus::Alive, AnimalStatus::Dead, AnimalStatus::Sold, AnimalStatus::Gone}) {
        words.push_back(QString::fromStdString(
            resources.String(IDS_COLONY_STATUS_WORD + static_cast<int>(status))));
    }
    return words;
}
} // namespace

CColonyTablePane::CColonyTablePane(const ColonyContext& context, CColonyModel& model,
                                   CColonyFilter& proxy, const CRegisterMessages& messages,
                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_model(model), m_proxy(proxy),
      m_filter(new QLineEdit(this)), m_filterColumn(new QComboBox(this)),
      m_livingOnly(new QCheckBox(this)),
      m_table(new CRegisterTable([&model] { return model.GetRefusal().cell.isValid(); }, this)),
      m_problems(new CProblemList(context.resources, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filterRow = new QHBoxLayout;
    m_filter->setPlaceholderText(Text(IDS_COLONY_FILTER));
    m_filter->setClearButtonEnabled(true);
    FillFilterColumns();
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_filterColumn);
    m_livingOnly->setText(Text(IDS_COLONY_LIVING_ONLY));
    connect(m_livingOnly, &QCheckBox::toggled, &m_proxy, &CColonyFilter::SetLivingOnly);
    filterRow->addWidget(m_livingOnly);
    layout->addLayout(filterRow);

    m_proxy.setSourceModel(&m_model);
    m_proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // -1 searches every column, the same number the first item of the column box carries.
    m_proxy.setFilterKeyColumn(-1);
    // The whole field, not the beginning a cell shows.
    m_proxy.setFilterRole(Qt::EditRole);
    // The text is matched literally, so a dot or a bracket typed here is no pattern.
    connect(m_filter, &QLineEdit::textChanged, &m_proxy,
            &QSortFilterProxyModel::setFilterFixedString);
    // The item's data is the column, not its place in the box: place 0 carries -1 for all columns,
    // place 1 carries column 0.
    connect(m_filterColumn, &QComboBox::currentIndexChanged, this,
            [this] { m_proxy.setFilterKeyColumn(m_filterColumn->currentData().toInt()); });

    m_table->setModel(&m_proxy);
    auto* delegate = new CColonyDelegate(m_model, context.colours, context.space, messages,
                                         StatusWords(context.resources), m_table);
    delegate->SetColourTip(Text(IDS_COLONY_COLOUR_TIP));
    m_table->setItemDelegate(delegate);
    // Escape gives the refused text up, and the cell its value.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::RevertModelCache &&
                    m_model.GetRefusal().cell.isValid()) {
                    m_model.ClearRefusal();
                }
            });
    m_table->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's section; column -1 puts the rows back in the
    // register's order until a header is clicked.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Measuring every row of a large register would cost a pause; the font's height serves.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    new CElidedTips(*m_table);
    SizeColumns();
    // A column added or taken back.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        // One more than the columns, for the item that stands for all of them. A reset that keeps
        // their number leaves the widths the user has dragged alone.
        if (m_filterColumn->count() != m_model.columnCount() + 1) {
            FillFilterColumns();
            SizeColumns();
        }
    });
    layout->addWidget(m_table, 1);
    layout->addWidget(m_problems);
}

QString CColonyTablePane::Text(int id) const {
    return QString::fromStdString(m_context.resources.String(id));
}

void CColonyTablePane::ShowCell(const QModelIndex& cell) {
    // Cleared before the mapping, since a row hidden by the text has no index in the proxy.
    m_filter->clear();
    const QModelIndex shown = m_proxy.mapFromSource(cell);
    m_table->setCurrentIndex(shown);
    m_table->scrollTo(shown);
}

void CColonyTablePane::ReopenRefused() {
    const CColonyModel::Refusal& refusal = m_model.GetRefusal();
    const QModelIndex cell = m_proxy.mapFromSource(refusal.cell);
    // Covers both no refusal at all and a refused cell that the filter hides.
    if (!cell.isValid()) {
        return;
    }
    // Made current before editing, because OpenEditor looks for the editor in the current cell.
    m_table->setCurrentIndex(cell);
    m_table->edit(cell);
    const QRect place = m_table->visualRect(cell);
    // visualRect is in the viewport's coordinates, so the viewport maps the point to the screen,
    // not the table with its headers.
    QToolTip::showText(m_table->viewport()->mapToGlobal(place.bottomLeft()),
                       CShownText::Tip(Text(IDS_COLONY_REFUSED).arg(refusal.reason)), m_table);
}

QWidget* CColonyTablePane::OpenEditor() const {
    // The table has no widgets in its cells but the editor, which edits the current cell.
    return m_table->indexWidget(m_table->currentIndex());
}

// Sends the delegate's own signal with the hint Escape gives, so the view closes the editor
// without a commit and the handler set up in the constructor clears the refusal.
void CColonyTablePane::GiveUpEditor() {
    if (QWidget* editor = OpenEditor()) {
        emit m_table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

// Commits the open editor and tells whether its text was taken, true also when none is open. The
// signals return no result, so the answer is read from the model: a refusal of this very cell
// means no.
bool CColonyTablePane::CommitEditor() {
    QWidget* editor = OpenEditor();
    if (editor == nullptr) {
        return true;
    }
    // A persistent index of the source, taken before the commit: the new value may sort or filter
    // the row elsewhere, and the view's current index would not tell reliably which cell was
    // edited.
    const QPersistentModelIndex cell = m_proxy.mapToSource(m_table->currentIndex());
    QAbstractItemDelegate& delegate = *m_table->itemDelegate();
    // The view hands the value to the model while the editor still exists, so the commit comes
    // before the close. NoHint keeps the close handler from clearing a refusal just made.
    emit delegate.commitData(editor);
    emit delegate.closeEditor(editor, QAbstractItemDelegate::NoHint);
    return m_model.GetRefusal().cell != cell;
}

void CColonyTablePane::FillFilterColumns() {
    // Clearing and refilling would announce new current items on the way; the proxy's column is
    // set by hand once at the end instead.
    const QSignalBlocker quiet(m_filterColumn);
    // A box still empty has no data, and toInt would make that 0, the first column, so it is read
    // as -1 for all columns.
    const int chosen =
        m_filterColumn->currentData().isValid() ? m_filterColumn->currentData().toInt() : -1;
    m_filterColumn->clear();
    m_filterColumn->addItem(Text(IDS_COLONY_ALL_COLUMNS), -1);
    for (int column = 0; column < m_model.columnCount(); ++column) {
        m_filterColumn->addItem(
            m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), column);
    }
    // findData gives -1 when the chosen column is gone, and max turns that into item 0, all
    // columns.
    m_filterColumn->setCurrentIndex(std::max(m_filterColumn->findData(chosen), 0));
    m_proxy.setFilterKeyColumn(m_filterColumn->currentData().toInt());
}

void CColonyTablePane::SizeColumns() {
    // To the headers and the first rows' texts, each within a cap: a large register is not
    // measured whole, and a long colour name is elided, whole in its tool tip.
    const int character = m_table->fontMetrics().averageCharWidth();
    const int rows = std::min(m_model.rowCount(), kMeasuredRows);
    QHeaderView& header = *m_table->horizontalHeader();
    for (int column = 0; column < m_model.columnCount(); ++column) {
        int width = 0;
        for (int row = 0; row < rows; ++row) {
            width = std::max(width, CElidedTips::TextWidth(*m_table, m_proxy.index(row, column)));
        }
        const int cap = column == CColonyModel::KindColumn(CRegister::ColumnColour)     ? 34
                        : column == CColonyModel::KindColumn(CRegister::ColumnGenotype) ? 30
                                                                                        : 16;
        // Room for a colour, a genotype or an id typed in later.
        const int least = column == CColonyModel::KindColumn(CRegister::ColumnSex) ? 4 : 10;
        // The limits count average characters. At 7 pixels each, a colour column is held between
        // 70 and 238 pixels, so a text of 300 gets 238.
        width = std::clamp(width, least * character, cap * character);
        // The title beside the sort indicator.
        const QString title =
            m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The title is not bound by the cap: at 7 pixels a character, a title 90 pixels wide makes
        // the column at least 118.
        header.resizeSection(
            column, std::max(width, header.fontMetrics().horizontalAdvance(title) + 4 * character));
    }
}

// The width that shows the first columns without scrolling sideways: the row header, both sides of
// the frame and the vertical scroll bar, counted whether it is visible or not, then the sections
// as they are sized now. A number beyond the table's columns is cut to them.
int CColonyTablePane::TableWidth(int columns) const {
    const QHeaderView& header = *m_table->horizontalHeader();
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() +
                m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < std::min(columns, m_model.columnCount()); ++column) {
        width += header.sectionSize(column);
    }
    return width;
}
