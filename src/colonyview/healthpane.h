#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QWidget>

#include "colonyview/healthworker.h"

class CFounderBars;
class CRegister;
class CResourceSet;
class CStatusLine;
class QLabel;
class QTreeWidget;

// The colony's genetic health: how many animals are alive, the gene diversity and the founder
// genome equivalents, the living animals by mean kinship (lowest first, each with its swatch
// and inbreeding, the exact fractions as tool tips), and the founders' shares of the living
// colony's genes as bars. Worked out off the GUI thread after each change of the register.
class CHealthPane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBarsShown = 40;

    explicit CHealthPane(const CResourceSet& resources, QWidget* parent = nullptr);

    // Works the figures out again for the register as it is now.
    void SetRegister(const CRegister& colony);
    bool IsWorking() const { return m_worker->IsBusy(); }

    const QLabel& Living() const { return *m_living; }
    const QLabel& Diversity() const { return *m_diversity; }
    const QLabel& Equivalents() const { return *m_equivalents; }
    QTreeWidget& Animals() const { return *m_animals; }
    const CFounderBars& Bars() const { return *m_bars; }
    const QLabel& MoreFounders() const { return *m_more; }
    const CStatusLine& Status() const { return *m_status; }

private:
    void Show(const HealthResult& result);
    void Clear();
    QString Text(int id) const;

    const CResourceSet& m_resources;
    CHealthWorker* m_worker;
    CStatusLine* m_status;
    QLabel* m_living;
    QLabel* m_diversity;
    QLabel* m_equivalents;
    QTreeWidget* m_animals;
    CFounderBars* m_bars;
    QLabel* m_more;
};
