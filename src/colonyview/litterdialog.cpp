/*
 * Builds the form for a new litter and hands what was entered to a callback that adds it or
 * refuses it. The constructor fills the parent boxes, one field for each of the register's own
 * columns, and the table, whose rows come from SetCount through the spin box's signal. A change of
 * count or parent leads to ProposeIds, which renumbers the rows still holding the id last
 * proposed. On OK, accept passes GetLitter's result to the callback and closes the dialog only
 * when no reason comes back. The register, strings and colours are held by reference and must
 * outlive the dialog.
 */
#include "colonyview/litterdialog.h"

#include "colonyview/colonystrings.h"
#include "colonyview/colournames.h"
#include "colonyview/entrystrings.h"
#include "register/animalfields.h"
#include "register/register.h"
#include "resources/resourceset.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace {
// The order must match the header labels set in the constructor.
enum YoungColumn { IdColumn, SexColumn, ColourColumn };

// The sexes as most of the register's animals write them, "m" and "f" where none does.
QStringList SexWords(const CRegister& colony) {
    // Indexed by the value of Sex: the blank for unknown, then male, then female. A sex the
    // register does not write keeps its word from here.
    QStringList words{QString(), "m", "f"};
    const int column = colony.FindColumn(CRegister::ColumnSex);
    if (column < 0) {
        return words;
    }
    std::map<std::string, int> counts[3];
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        const auto sex = static_cast<std::size_t>(colony.GetSex(animal));
        // Trimmed, so that "m" and "m " count as one spelling.
        ++counts[sex][std::string(CAnimalFields::Trim(colony.GetField(animal, column)))];
    }
    for (const Sex sex : {Sex::Male, Sex::Female}) {
        int most = 0;
        for (const auto& [text, count] : counts[static_cast<std::size_t>(sex)]) {
            // Strictly greater, so a tie goes to the spelling the map sorts first: with four
            // animals each under "F" and "f", both read as female, "F" is offered.
            if (count > most) {
                most = count;
                words[static_cast<int>(sex)] = QString::fromStdString(text);
            }
        }
    }
    return words;
}
} // namespace

CLitterDialog::CLitterDialog(const CResourceSet& strings, const CRegister& colony,
                             const CColourTable& colours, int sire, int dam, Add add,
                             QWidget* parent)
    : QDialog(parent), m_strings(strings), m_colony(colony), m_colours(colours),
      m_add(std::move(add)), m_sexes(SexWords(colony)), m_sire(new QComboBox(this)),
      m_dam(new QComboBox(this)), m_count(new QSpinBox(this)), m_young(new QTableWidget(this)),
      m_reason(new QLabel(this)) {
    setObjectName("CLitterDialog");
    setWindowTitle(Text(IDS_LITTER_TITLE));
    // Each box leaves out only the opposite sex, so an animal of unknown sex is offered in both.
    for (const auto& [box, wrong, chosen] :
         {std::tuple{m_sire, Sex::Female, sire}, std::tuple{m_dam, Sex::Male, dam}}) {
        // The item data is the animal's index in the register and -1 stands for no parent. Rows
        // and indices differ because animals are skipped, so read currentData, not currentIndex.
        box->addItem(QString(), -1);
        for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
            if (colony.GetSex(animal) != wrong) {
                box->addItem(QString::fromStdString(colony.GetId(animal)), animal);
            }
        }
        // findData gives -1 for an animal that is not offered, which max turns into row 0, the
        // blank one.
        box->setCurrentIndex(std::max(box->findData(chosen), 0));
        connect(box, &QComboBox::currentIndexChanged, this, &CLitterDialog::ProposeIds);
    }
    m_count->setRange(1, kMaxYoung);
    auto* form = new QFormLayout;
    form->addRow(Text(IDS_LITTER_SIRE), m_sire);
    form->addRow(Text(IDS_LITTER_DAM), m_dam);
    form->addRow(Text(IDS_LITTER_COUNT), m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The register's own text columns, a birth date or notes, each given once for all.
    auto* shared = new QFormLayout;
    for (int column = 0; column < colony.GetColumnCount(); ++column) {
        if (colony.GetColumnKind(column) == CRegister::kOtherColumn) {
            auto* field = new QLineEdit(this);
            shared->addRow(QString::fromStdString(colony.GetColumnName(column)) + ":", field);
            m_shared.emplace_back(column, field);
        }
    }
    if (!m_shared.empty()) {
        auto* group = new QGroupBox(Text(IDS_LITTER_SHARED), this);
        group->setLayout(shared);
        layout->addWidget(group);
    } else {
        // It was never set on a widget, so nothing else would delete it.
        delete shared;
    }
    layout->addWidget(new QLabel(Text(IDS_LITTER_YOUNG), this));
    m_young->setColumnCount(3);
    m_young->setHorizontalHeaderLabels({Text(IDS_COLONY_HEADER_ID), Text(IDS_COLONY_HEADER_ID + 1),
                                        Text(IDS_COLONY_HEADER_ID + 2)});
    m_young->horizontalHeader()->setStretchLastSection(true);
    m_young->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_young, 1);
    m_reason->setStyleSheet("color: #b00000");
    m_reason->setTextFormat(Qt::PlainText); // the reason quotes what was typed
    m_reason->setWordWrap(true);
    m_reason->hide();
    layout->addWidget(m_reason);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // This goes to the class's own accept, which can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CLitterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // In the order they are shown: the values for every young before the table.
    QWidget* previous = m_count;
    for (const auto& [column, field] : m_shared) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_young);
    setTabOrder(m_young, buttons);
    m_sire->setFocus();
    connect(m_count, &QSpinBox::valueChanged, this, &CLitterDialog::SetCount);
    // setRange has already moved the box to 1, so setting 5 is a change and valueChanged builds
    // the first rows through SetCount. The connection must therefore come first, and a default of
    // 1 would emit nothing and leave the table empty.
    m_count->setValue(kDefaultYoung);
    // The table as wide as its colour names.
    m_young->resizeColumnsToContents();
    const int character = fontMetrics().averageCharWidth();
    m_young->setColumnWidth(IdColumn, std::max(m_young->columnWidth(IdColumn), 14 * character));
    m_young->setColumnWidth(SexColumn, std::max(m_young->columnWidth(SexColumn), 8 * character));
    // Room for most colour names; the box drops down wider.
    m_young->setColumnWidth(ColourColumn, 24 * character);
    m_young->setMinimumWidth(m_young->verticalHeader()->sizeHint().width() +
                             m_young->columnWidth(IdColumn) + m_young->columnWidth(SexColumn) +
                             m_young->columnWidth(ColourColumn) + 4 * character);
    // High enough for the header and the default number of rows; more rows scroll.
    m_young->setMinimumHeight(m_young->horizontalHeader()->sizeHint().height() +
                              kDefaultYoung * (fontMetrics().height() + character * 2));
}

QString CLitterDialog::Text(int id) const {
    return QString::fromStdString(m_strings.String(id));
}

QLineEdit* CLitterDialog::Shared(int column) const {
    for (const auto& [at, field] : m_shared) {
        if (at == column) {
            return field;
        }
    }
    return nullptr;
}

// Rows that stay keep what was entered, and a smaller count cuts rows from the end together with
// their entries. Only new rows get an item and boxes: going from 5 to 7 builds rows 5 and 6.
void CLitterDialog::SetCount(int count) {
    const int rows = m_young->rowCount();
    m_young->setRowCount(count);
    // Kept as long as the table, since ProposeIds indexes it by row. A new entry is empty like the
    // new item's text, so the row counts as not typed over and gets an id.
    m_proposed.resize(static_cast<std::size_t>(count));
    for (int row = rows; row < count; ++row) {
        // ProposeIds and GetLitter dereference the item of every row, so it has to exist before
        // either runs.
        m_young->setItem(row, IdColumn, new QTableWidgetItem);
        auto* sex = new QComboBox(m_young);
        sex->addItems(m_sexes);
        m_young->setCellWidget(row, SexColumn, sex);
        auto* colour = new QComboBox(m_young);
        colour->setEditable(true);
        // A colour typed in stays in the edit field without being added to the list.
        colour->setInsertPolicy(QComboBox::NoInsert);
        colour->addItem(QString());
        CColourNames::AddTo(*colour, m_colours);
        m_young->setCellWidget(row, ColourColumn, colour);
    }
    ProposeIds();
}

// Works in two passes: the first collects the ids typed over, wherever they stand in the table,
// the second numbers the other rows around them. A row counts as typed over when its text differs
// from its last proposal, so a cell the user cleared stays empty.
void CLitterDialog::ProposeIds() {
    const int parent = m_dam->currentData().toInt() >= 0 ? m_dam->currentData().toInt()
                                                         : m_sire->currentData().toInt();
    // Without either parent the stem is empty and the ids are plain numbers.
    const std::string stem = parent >= 0 ? m_colony.GetId(parent) + "-" : std::string();
    std::set<std::string> taken;
    for (int row = 0; row < m_young->rowCount(); ++row) {
        if (m_young->item(row, IdColumn)->text() != m_proposed[static_cast<std::size_t>(row)]) {
            taken.insert(m_young->item(row, IdColumn)->text().toStdString());
        }
    }
    int number = 0;
    for (int row = 0; row < m_young->rowCount(); ++row) {
        QTableWidgetItem& item = *m_young->item(row, IdColumn);
        QString& proposed = m_proposed[static_cast<std::size_t>(row)];
        if (item.text() != proposed) {
            continue;
        }
        std::string id;
        do {
            // The number carries on from row to row, so no two proposals are alike. With dam D7,
            // D7-1 in the register and D7-3 typed in the first row, the second row skips 1 and
            // gets D7-2, and the third skips 3 and gets D7-4.
            id = stem + std::to_string(++number);
        } while (taken.contains(id) || m_colony.FindAnimal(id) >= 0);
        // Stored as well as shown: the next call compares the two to see whether the user has
        // changed the id.
        proposed = QString::fromStdString(id);
        item.setText(proposed);
    }
}

// Collects the entries without checking them; an empty or duplicate id is passed on for the
// callback to judge.
Litter CLitterDialog::GetLitter() const {
    Litter litter;
    for (const auto& [box, parent] :
         {std::pair{m_sire, &litter.sire}, std::pair{m_dam, &litter.dam}}) {
        *parent =
            box->currentData().toInt() >= 0 ? box->currentText().toStdString() : std::string();
    }
    for (const auto& [column, field] : m_shared) {
        // A shared field left empty is left out of the litter altogether, not passed as an empty
        // value.
        if (!field->text().isEmpty()) {
            litter.shared.emplace_back(column, field->text().toStdString());
        }
    }
    for (int row = 0; row < m_young->rowCount(); ++row) {
        const auto* sex = qobject_cast<QComboBox*>(m_young->cellWidget(row, SexColumn));
        const auto* colour = qobject_cast<QComboBox*>(m_young->cellWidget(row, ColourColumn));
        // Only the colour is trimmed; the id goes on exactly as typed.
        litter.young.push_back({m_young->item(row, IdColumn)->text().toStdString(),
                                sex->currentText().toStdString(),
                                colour->currentText().trimmed().toStdString()});
    }
    return litter;
}

// Nothing is cleared on a refusal, so the user can correct the entries and press OK again.
void CLitterDialog::accept() {
    if (const std::optional<QString> reason = m_add(GetLitter())) {
        m_reason->setText(*reason);
        m_reason->show();
        return;
    }
    QDialog::accept();
}
