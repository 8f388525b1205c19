/*
 * Drops rows in two steps: first, when asked, the animals the register does not count as alive,
 * then those that fail the base class's text filter. Rows here are the source model's, and so the
 * register's animal numbers.
 */
#include "colonyview/colonyfilter.h"

#include "colonyview/colonymodel.h"

CColonyFilter::CColonyFilter(const CColonyModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model) {
}

void CColonyFilter::SetLivingOnly(bool livingOnly) {
    if (livingOnly != m_livingOnly) {
        m_livingOnly = livingOnly;
        invalidateRowsFilter();
    }
}

bool CColonyFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    if (m_livingOnly && !m_model.GetRegister().IsAlive(row)) {
        return false;
    }
    return QSortFilterProxyModel::filterAcceptsRow(row, parent);
}
