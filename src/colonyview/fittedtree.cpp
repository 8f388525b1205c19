/*
 * Sizes a tree to its rows so that an outer scroll area can do the scrolling. Fit measures the
 * contents into m_widths and m_height, the size hints report them to the layout, and PlaceColumns
 * shares out the real width. Call Fit after each change of rows, or the hints stay those of the
 * old ones.
 */
#include "colonyview/fittedtree.h"

#include <QHeaderView>

#include <algorithm>
#include <numeric>

CFittedTree::CFittedTree(int columns, int elastic, int leastElastic, QWidget* parent)
    : QTreeWidget(parent), m_elastic(elastic), m_leastElastic(leastElastic),
      m_widths(static_cast<std::size_t>(columns), 0) {
    setColumnCount(columns);
    setRootIsDecorated(false);
    setHeaderHidden(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
}

void CFittedTree::Fit() {
    for (int column = 0; column < columnCount(); ++column) {
        m_widths[static_cast<std::size_t>(column)] =
            std::max(sizeHintForColumn(column), column == m_elastic ? m_leastElastic : 0);
    }
    m_height = 0;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        m_height += indexRowSizeHint(indexFromItem(topLevelItem(row)));
    }
    PlaceColumns();
    // The height policy is Fixed, so the layout must be told to ask for the new hint.
    updateGeometry();
}

QSize CFittedTree::sizeHint() const {
    return {std::accumulate(m_widths.begin(), m_widths.end(), 0) + Frame(), m_height + Frame()};
}

QSize CFittedTree::minimumSizeHint() const {
    const int elastic = m_widths[static_cast<std::size_t>(m_elastic)];
    return {sizeHint().width() - elastic + m_leastElastic, sizeHint().height()};
}

void CFittedTree::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    PlaceColumns();
}

void CFittedTree::PlaceColumns() {
    // With widths 40, 60, 100, 50, elastic column 2 and least width 56, the others take 150. A
    // viewport of 220 leaves the elastic column 70, one of 300 gives it 100, and one of 180 gives
    // it 56.
    const int others = std::accumulate(m_widths.begin(), m_widths.end(), 0) -
                       m_widths[static_cast<std::size_t>(m_elastic)];
    for (int column = 0; column < columnCount(); ++column) {
        const int width = m_widths[static_cast<std::size_t>(column)];
        header()->resizeSection(column, column == m_elastic
                                            ? std::clamp(viewport()->width() - others,
                                                         m_leastElastic, std::max(width, 1))
                                            : width);
    }
}
