/*
 * Lists a register's field problems and turns a click or activation into a request for the cell
 * concerned. Show rebuilds the rows from the register and stores each problem's animal and column
 * on its row. The item signals read them back from there, so a click needs no further look at the
 * register.
 */
#include "colonyview/problemlist.h"

#include "colonyview/entrystrings.h"
#include "register/register.h"
#include "resources/resourceset.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int kAnimalRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;
constexpr int kShownRows = 5;
} // namespace

CProblemList::CProblemList(const CResourceSet& strings, QWidget* parent)
    : QWidget(parent), m_strings(strings), m_messages(strings),
      m_heading(new QLabel(QString::fromStdString(strings.String(IDS_PROBLEMS_HEADING)), this)),
      m_items(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_heading);
    layout->addWidget(m_items);
    m_items->setUniformItemSizes(true);
    // Caps the list at six text lines plus the frame above and below, beyond which it scrolls: a
    // font height of 15 and a frame of 1 give 15 * 6 + 2 * 1 = 92 pixels.
    m_items->setMaximumHeight(m_items->fontMetrics().height() * (kShownRows + 1) +
                              2 * m_items->frameWidth());
    connect(m_items, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) {
        emit CellClicked(item->data(kAnimalRole).toInt(), item->data(kColumnRole).toInt());
    });
    connect(m_items, &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        emit CellClicked(item->data(kAnimalRole).toInt(), item->data(kColumnRole).toInt());
    });
    // There is nothing to list until the first Show.
    hide();
}

void CProblemList::Show(const CRegister& colony) {
    m_items->clear();
    const QString item = QString::fromStdString(m_strings.String(IDS_PROBLEMS_ITEM));
    for (const CellProblem& problem : colony.GetProblems()) {
        auto* line = new QListWidgetItem(
            item.arg(problem.error.line)
                .arg(QString::fromStdString(colony.GetColumnName(problem.column)).trimmed())
                .arg(m_messages.Reason(problem.error)),
            m_items);
        line->setData(kAnimalRole, problem.animal);
        line->setData(kColumnRole, problem.column);
    }
    setVisible(colony.HasProblems());
}
