#pragma once

#include "colonyview/colonyworker.h"
#include "colonyview/testmateworker.h"

#include <QWidget>

#include <vector>

class CColourTable;
class CDetectionChart;
class CFittedTree;
class CResourceSet;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The Animal tab's test matings of the selected animal: each recessive allele it may carry
// with its chance, and for each the best mates with the young they take and what as many
// young without it would leave. Choosing a mate shows the chance that one of n young shows
// the allele, n from 1 to kChartYoung. Worked out off the GUI thread from the answer shown.
// Each allele is a row spanning the columns, its mates the rows below it.
class CTestMatePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShownMates = 3;
    static constexpr int kChartYoung = 20;

    CTestMatePane(const CResourceSet& resources, const CColourTable& colours,
                  QWidget* parent = nullptr);

    // The animal of the answer and its candidate mates, both numbered as the answer; a job
    // like the one shown or running is not started again.
    void Show(const ColonyAnswer& answer, int animal, std::vector<int> mates);
    void Clear();
    // While a newer answer is worked out, or none can be, the last one is greyed.
    void SetStale(bool stale);

    QTreeWidget& Tree() const;
    const QLabel& Status() const { return *m_status; }
    const QLabel& ChartCaption() const { return *m_caption; }
    const CDetectionChart& Chart() const { return *m_chart; }
    bool IsBusy() const { return m_worker.IsBusy(); }

signals:
    // A result was shown.
    void Tested();

private:
    QString Text(int id) const;
    void OnTested(const TestMateResult& result);
    void OnChosen(QTreeWidgetItem* item);
    QString MateText(const AlleleTest& test, const MateTest& mate) const;
    // Greyed while the answer is stale or the test matings are worked out.
    void Grey();

    const CResourceSet& m_resources;
    const CColourTable& m_colours;
    CTestMateWorker m_worker;
    std::vector<std::string> m_ids; // of the answer shown
    TestMateJob m_job;              // the last one started
    TestMateResult m_result;        // the last one shown
    bool m_stale = false;
    QLabel* m_status;
    CFittedTree* m_tree;
    QLabel* m_caption;
    CDetectionChart* m_chart;
};
