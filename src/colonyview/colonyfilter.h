#pragma once

#include <QSortFilterProxyModel>

class CColonyModel;

// The register's table sorted and filtered by text, and, when asked, without the animals that
// are not alive.
class CColonyFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    CColonyFilter(const CColonyModel& model, QObject* parent = nullptr);

    void SetLivingOnly(bool livingOnly);
    bool IsLivingOnly() const { return m_livingOnly; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    const CColonyModel& m_model;
    bool m_livingOnly = false;
};
