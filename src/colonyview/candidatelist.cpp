/*
 * Shows the animals of one sex as a filtered list of check boxes. The list items are the only
 * store of the checks: Fill rebuilds them from the register, carrying unchecked ids over, and
 * Checked reads them back. The filter only hides rows. User clicks and the two buttons end in
 * Changed, whereas Fill is silent, so its caller must read Checked again itself.
 */
#include "colonyview/candidatelist.h"

#include "colonyview/swatchicon.h"
#include "register/register.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr int kSwatchSize = 14;
} // namespace

CCandidateList::CCandidateList(const QString& heading, const QString& filter, const QString& all,
                               const QString& none, QWidget* parent)
    : QWidget(parent), m_filter(new QLineEdit(this)), m_list(new QListWidget(this)),
      m_all(new QPushButton(all, this)), m_none(new QPushButton(none, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(heading, this));
    m_filter->setPlaceholderText(filter);
    m_filter->setClearButtonEnabled(true);
    layout->addWidget(m_filter);
    // Thousands of candidates: rows of one height are laid out without measuring each.
    m_list->setUniformItemSizes(true);
    // Room for kShownRows lines of text plus the frame above and below: a font height of 16 and a
    // frame of 1 give 5 * 16 + 2 = 82.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * kShownRows +
                             2 * m_list->frameWidth());
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    // As wide as the list, which the pane's width sets, not wider for their margins.
    for (QPushButton* button : {m_all, m_none}) {
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Hidden rows keep their check state, and an empty filter matches every id, so clearing it
    // brings all rows back.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem& item = *m_list->item(row);
            item.setHidden(!item.text().contains(text, Qt::CaseInsensitive));
        }
    });
    connect(m_all, &QPushButton::clicked, this, [this] { CheckShown(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { CheckShown(false); });
    connect(m_list, &QListWidget::itemChanged, this, &CCandidateList::Changed);
}

void CCandidateList::CheckShown(bool checked) {
    {
        // Without the block each changed row would emit Changed by way of itemChanged; this way a
        // click gives one signal, sent after the loop.
        const QSignalBlocker quiet(m_list);
        for (int row = 0; row < m_list->count(); ++row) {
            if (!m_list->item(row)->isHidden()) {
                m_list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    emit Changed();
}

void CCandidateList::Fill(const CRegister& colony, Sex sex, bool livingOnly) {
    // Gathered before the list is cleared. Remembering the unchecked ids rather than the checked
    // ones lets new animals start checked. An animal left out of one fill is forgotten, and comes
    // back checked.
    std::set<std::string> unchecked;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() != Qt::Checked) {
            unchecked.insert(m_list->item(row)->text().toStdString());
        }
    }
    // One icon a colour: drawing one for each of thousands of animals stalls the window.
    std::map<int, QIcon> swatches;
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        if (colony.GetSex(animal) != sex || (livingOnly && !colony.IsAlive(animal))) {
            continue;
        }
        const QString id = QString::fromStdString(colony.GetId(animal));
        // Constructing the item with the list as parent appends it and hands over ownership; clear
        // deletes it.
        auto* item = new QListWidgetItem(id, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(unchecked.contains(colony.GetId(animal)) ? Qt::Unchecked : Qt::Checked);
        // The filter's handler runs only when its text changes, so new rows must be matched here.
        item->setHidden(!id.contains(m_filter->text(), Qt::CaseInsensitive));
        const int colour = colony.GetAnimal(animal).colour;
        if (colour >= 0) {
            // Only the first animal of a colour draws: colours 4, 4 and 7 make two icons.
            auto [swatch, added] = swatches.try_emplace(colour);
            if (added) {
                swatch->second = QIcon(CSwatchIcon::Draw(colour, kSwatchSize));
            }
            item->setIcon(swatch->second);
        }
    }
}

std::set<std::string> CCandidateList::Checked() const {
    std::set<std::string> ids;
    // Hidden rows count too, so a checked animal stays a candidate while the filter hides it.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked) {
            ids.insert(m_list->item(row)->text().toStdString());
        }
    }
    return ids;
}
