#pragma once

// Qt's headers before the core's: moc parses the standard library's concepts only after them.
#include <QStringList>
#include <QWidget>

#include "colonyview/colonyworker.h"
#include "colonyview/rankworker.h"
#include "genetics/genotype.h"
#include "settings/language.h"

#include <gmpxx.h>

#include <memory>
#include <optional>
#include <vector>

class CCandidateList;
class CChartData;
class CChartView;
class CColourTable;
class CPairPlanner;
class CRegister;
class CResourceSet;
class CStatusLine;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
struct PlannedPair;

// The planner: a target colour, the candidate sires and dams (all by default) and a litter
// size; the pairs ranked by their chance of the colour, with one young's chance, at least one
// in the litter, the young's inbreeding, coloured above 1/8, and the living colony's gene
// diversity with the young; or the living pairs ranked by that diversity instead of a colour;
// the expected colours of the
// pair selected as a chart; and its cross of their most probable genotypes. The ranking runs
// off the GUI thread; only the newest one asked for is shown, and only while its answer is
// the pane's.
class CPlannerPane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultLitter = 5;
    static constexpr int kMaxLitter = 20;
    static constexpr int kShownPairs = 6; // rows of the ranked pairs at least

    CPlannerPane(const CResourceSet& resources, const CColourTable& colours, Language language,
                 QWidget* parent = nullptr);
    ~CPlannerPane() override;

    QSize minimumSizeHint() const override;

    // The animals to offer, of the register as it is now.
    void SetRegister(const CRegister& colony);
    // The answer to plan on, when it is of the register as it is; otherwise none.
    void SetAnswer(const ColonyAnswer* answer);
    // The target colours and the chart in the language, the target chosen kept.
    void SetLanguage(Language language);
    // Starts ranking the candidate pairs, stopping a ranking that runs; false when there is no
    // answer to plan on or too many pairs.
    bool Rank();
    bool IsRanking() const { return m_worker->IsBusy(); }

    QComboBox& Target() const { return *m_target; }
    // Further target colours, checked.
    QListWidget& Also() const { return *m_also; }
    QListWidget& Sires() const;
    QListWidget& Dams() const;
    CCandidateList& SireCandidates() const { return *m_sires; }
    CCandidateList& DamCandidates() const { return *m_dams; }
    const QLabel& PairCount() const { return *m_pairCount; }
    // Checked, and shown, where the register records a status.
    QCheckBox& LivingOnly() const { return *m_livingOnly; }
    QLineEdit& Limit() const { return *m_limit; }
    const QLabel& CrossNote() const { return *m_crossNote; }
    QSpinBox& Litter() const { return *m_litter; }
    QCheckBox& ByDiversity() const { return *m_byDiversity; }
    QTreeWidget& Pairs() const { return *m_pairs; }
    const CStatusLine& Status() const { return *m_status; }
    CRankWorker& Worker() const { return *m_worker; }
    const CChartData* GetChart() const { return m_chart.get(); }

signals:
    // Cross these: the most probable genotypes of the pair selected.
    void CrossRequested(const Genotype& sire, const Genotype& dam);

private:
    void ShowRanked(const RankResult& result);
    void ClearRanked();
    void FitHeadings();
    void ShowSelectedPair();
    void ShowPairCount();
    // The further targets offered as the target box offers its colours, the checked kept.
    void FillAlso();
    // The limit of the young's inbreeding typed; none when the field is empty, false when it
    // does not read.
    bool ReadLimit(std::optional<mpq_class>& limit) const;
    void CrossSelected();
    int SelectedPair() const;
    Genotype MostProbable(int animal) const;
    QString Text(int id) const;

    const CResourceSet& m_resources;
    const CColourTable& m_colours;
    Language m_language;
    ColonyAnswer m_answer;
    std::unique_ptr<CPairPlanner> m_planner;
    std::vector<PlannedPair> m_ranked;
    std::unique_ptr<CChartData> m_chart;
    QWidget* m_content = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_target;
    QListWidget* m_also;
    CCandidateList* m_sires;
    CCandidateList* m_dams;
    QLabel* m_pairCount;
    QCheckBox* m_livingOnly;
    const CRegister* m_colony = nullptr; // the model's, which outlives the pane
    bool m_statusKnown = false;
    QLineEdit* m_limit;
    QLabel* m_crossNote;
    QSpinBox* m_litter;
    QCheckBox* m_byDiversity;
    QPushButton* m_rank;
    CStatusLine* m_status;
    CRankWorker* m_worker;
    QStringList m_headings; // of the pairs' columns, each on one line
    QTreeWidget* m_pairs;
    CChartView* m_chartView;
    QPushButton* m_cross;
};
