/*
 * Asks for the choices that shape a pedigree paper and gives them back through getters. The
 * constructor puts the values to be read later into the widgets themselves: a radio button's id is
 * its number of generations, and a list item's user data is its register column. The getters read
 * the widgets directly, so they are of use once exec has returned, while the dialog still exists.
 * Nothing is stored here; the caller keeps the name and address.
 */
#include "colonyview/paperdialog.h"

#include "breeding/pedigreepaper.h"
#include "colonyview/paperstrings.h"
#include "register/register.h"
#include "resources/resourceset.h"
#include "settings/breederdetails.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

CPaperDialog::CPaperDialog(const CResourceSet& strings, const CRegister& colony,
                           const std::vector<int>& columns, const QString& name,
                           const QStringList& address, QWidget* parent)
    : QDialog(parent), m_generations(new QButtonGroup(this)), m_columns(new QListWidget(this)),
      m_name(new QLineEdit(name, this)) {
    const auto text = [&strings](int id) { return QString::fromStdString(strings.String(id)); };
    setWindowTitle(text(IDS_PAPER_DIALOG));
    auto* form = new QFormLayout(this);
    auto* generations = new QHBoxLayout;
    for (int count = CPedigreePaper::kMinGenerations; count <= CPedigreePaper::kMaxGenerations;
         ++count) {
        auto* button = new QRadioButton(QString::number(count), this);
        // The group is exclusive and one button starts checked, so checkedId always has a valid
        // number to return.
        button->setChecked(count == CPedigreePaper::kMinGenerations);
        m_generations->addButton(button, count);
        generations->addWidget(button);
    }
    generations->addStretch();
    form->addRow(text(IDS_PAPER_GENERATIONS), generations);
    // The columns the register reads itself are on the paper anyway.
    for (int column = 0; column < colony.GetColumnCount(); ++column) {
        if (colony.GetColumnKind(column) != CRegister::kOtherColumn) {
            continue;
        }
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item =
            new QListWidgetItem(QString::fromStdString(colony.GetColumnName(column)), m_columns);
        // The row is not the column number, because columns were skipped above: where only column
        // 2 is the register's own, row 0 holds 2.
        item->setData(Qt::UserRole, column);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check state is what makes the box appear, so it is set for unticked items too.
        // Columns passed in by the caller start ticked.
        item->setCheckState(std::find(columns.begin(), columns.end(), column) != columns.end()
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
    // Six rows high; a register without columns of its own has no row to measure.
    const int row =
        m_columns->count() > 0 ? m_columns->sizeHintForRow(0) : m_columns->fontMetrics().height();
    // Only an upper limit: a longer list scrolls inside it.
    m_columns->setMaximumHeight(row * 6 + 2 * m_columns->frameWidth());
    form->addRow(text(IDS_PAPER_COLUMNS), m_columns);
    form->addRow(text(IDS_PAPER_BREEDER), m_name);
    for (int line = 0; line < CBreederDetails::kAddressLines; ++line) {
        // value() gives an empty string past the end of the list, so a shorter address leaves the
        // remaining fields blank.
        m_address.push_back(new QLineEdit(address.value(line), this));
        // Only the first line carries the label; the others line up under it.
        form->addRow(line == 0 ? text(IDS_PAPER_ADDRESS) : QString(), m_address.back());
    }
    m_name->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// The id each button was added with is the count itself, so no conversion is needed.
int CPaperDialog::GetGenerations() const {
    return m_generations->checkedId();
}

// The rows were added by rising column number, so the result is sorted whatever order the user
// ticked them in.
std::vector<int> CPaperDialog::GetColumns() const {
    std::vector<int> columns;
    for (int row = 0; row < m_columns->count(); ++row) {
        if (m_columns->item(row)->checkState() == Qt::Checked) {
            columns.push_back(m_columns->item(row)->data(Qt::UserRole).toInt());
        }
    }
    return columns;
}

QString CPaperDialog::GetName() const {
    return m_name->text();
}

// Always returns kAddressLines entries, blank ones included, so each line keeps its position.
QStringList CPaperDialog::GetAddress() const {
    QStringList address;
    for (const QLineEdit* line : m_address) {
        address << line->text();
    }
    return address;
}
