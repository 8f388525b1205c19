/*
 * Shows test matings for one animal as a table of alleles and mates, with a chart for the mate
 * chosen. Show starts a job on m_worker, whose result comes back to OnTested; that stores it in
 * m_result and rebuilds the rows. Choosing a row makes OnChosen look the mate up there and draw
 * its chart. The rows hold only positions in m_result, so the two must change together. Grey
 * disables the tree and the chart while the answer is stale or a job runs.
 */
#include "colonyview/testmatepane.h"

#include "colonyview/detectionchart.h"
#include "colonyview/fittedtree.h"
#include "colonyview/testmatestrings.h"
#include "genetics/colourtable.h"
#include "inference/fractiontext.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyinference.h"
#include "resources/resourceset.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kDecimals = 4;
constexpr int kColumns = 4; // mate, young, detection, carrier after
const mpq_class kConfidence(95, 100);
constexpr int kAlleleRole = Qt::UserRole;
constexpr int kMateRole = Qt::UserRole + 1;

QString Decimal(const mpq_class& value) {
    return QString::fromStdString(CFractionText::Decimal(value, kDecimals));
}
} // namespace

CTestMatePane::CTestMatePane(const CResourceSet& resources, const CColourTable& colours,
                             QWidget* parent)
    : QWidget(parent), m_resources(resources), m_colours(colours),
      m_worker(CTestMateWorker::DefaultCompute(colours, kConfidence)), m_status(new QLabel(this)),
      m_tree(new CFittedTree(kColumns, 0, fontMetrics().averageCharWidth() * 8, this)),
      m_caption(new QLabel(this)), m_chart(new CDetectionChart(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(Text(IDS_TESTMATE_HEADING), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    layout->addWidget(m_tree);
    m_caption->setTextFormat(Qt::PlainText); // it names the mate, as the file writes it
    m_caption->setWordWrap(true);
    layout->addWidget(m_caption);
    layout->addWidget(m_chart);
    connect(&m_worker, &CTestMateWorker::Tested, this, &CTestMatePane::OnTested);
    connect(&m_worker, &CTestMateWorker::Failed, this, [this] {
        m_status->setText(Text(IDS_TESTMATE_FAILED));
        Grey();
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnChosen(item); });
    // Comes last, since it uses the worker, the tree, the caption and the chart, and leaves the
    // pane hidden until Show.
    Clear();
}

QTreeWidget& CTestMatePane::Tree() const {
    return *m_tree;
}

QString CTestMatePane::Text(int id) const {
    return QString::fromStdString(m_resources.String(id));
}

void CTestMatePane::Clear() {
    // A result still coming in would refill the tree, so the job is cancelled first.
    m_worker.Cancel();
    // An empty job matches no answer, so the next Show starts anew even for the same animal, and
    // copies the ids again.
    m_job = {};
    m_result = {};
    m_tree->clear();
    m_tree->Fit();
    m_status->clear();
    OnChosen(nullptr);
    setVisible(false);
}

void CTestMatePane::SetStale(bool stale) {
    m_stale = stale;
    Grey();
}

void CTestMatePane::Grey() {
    // Both reasons are checked on each call, so a job that ends does not enable the tree while the
    // answer is stale.
    const bool grey = m_stale || m_worker.IsBusy();
    m_tree->setEnabled(!grey);
    m_chart->setEnabled(!grey);
}

void CTestMatePane::Show(const ColonyAnswer& answer, int animal, std::vector<int> mates) {
    // The shared answer is compared by pointer: the same animal and mates under a new answer start
    // a new job, as does a different order of the mates.
    if (m_job.inference == answer.inference && m_job.animal == animal && m_job.mates == mates) {
        return;
    }
    if (m_job.inference != answer.inference) {
        m_ids = answer.job.ids; // once an answer: 10,000 ids take a while to copy
    }
    m_job = {answer.inference, animal, std::move(mates)};
    setVisible(true);
    m_status->setText(Text(IDS_TESTMATE_BUSY));
    m_worker.Start(m_job);
    // Follows Start, so that IsBusy already counts the new job.
    Grey();
}

QString CTestMatePane::MateText(const AlleleTest& test, const MateTest& mate) const {
    if (mate.mate != CTestMating::kBoughtMate) {
        // Mates are numbered as in the answer, so the number indexes m_ids directly.
        return QString::fromStdString(m_ids[static_cast<std::size_t>(mate.mate)]);
    }
    // A bought mate has no id and is named by genotype and colour. The space comes from m_result,
    // which must already hold the result that test belongs to.
    const CGenotypeSpace& space = m_result.job.inference->GetGroups().GetSpace();
    const int colour = m_colours.MatchColour(space.GetGenotype(test.boughtGenotype));
    return Text(IDS_TESTMATE_BOUGHT)
        .arg(QString::fromStdString(CInferenceTable::GenotypeText(space, test.boughtGenotype)),
             QString::fromStdString(m_colours.GetColourName(colour)));
}

void CTestMatePane::OnTested(const TestMateResult& result) {
    // Set before any row is made, since MateText and OnChosen read it.
    m_result = result;
    const CLocusTable& loci = result.job.inference->GetGroups().GetSpace().GetLoci();
    m_tree->clear();
    if (!result.tests.empty()) {
        // The columns' headings as the first row: the tree fits its rows, never a header.
        auto* headings = new QTreeWidgetItem(m_tree);
        for (int column = 0; column < kColumns; ++column) {
            // Relies on four consecutive string ids: column 3 takes 33502 + 3 = 33505.
            headings->setText(column, Text(IDS_TESTMATE_MATE + column));
            headings->setTextAlignment(column, column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                           : Qt::AlignRight | Qt::AlignVCenter);
        }
        // The row cannot be selected, and as it carries no mate role, OnChosen would take it for
        // no mate.
        headings->setFlags(Qt::ItemIsEnabled);
        QFont italic = headings->font(0);
        italic.setItalic(true);
        for (int column = 0; column < kColumns; ++column) {
            headings->setFont(column, italic);
        }
    }
    for (std::size_t index = 0; index < result.tests.size(); ++index) {
        const AlleleTest& test = result.tests[index];
        auto* allele = new QTreeWidgetItem(m_tree);
        const QString carries =
            Text(IDS_TESTMATE_CARRIES)
                .arg(QString::fromStdString(loci.GetLocus(test.locus).symbols[test.allele]),
                     Decimal(test.carrier));
        allele->setText(0,
                        test.approximate ? Text(IDS_TESTMATE_APPROXIMATE).arg(carries) : carries);
        allele->setToolTip(0, test.approximate
                                  ? Text(IDS_TESTMATE_APPROXIMATE_TIP)
                                  : QString::fromStdString(CFractionText::Fraction(test.carrier)));
        // Qt applies the span only to an item already in a tree, which the parent given at its
        // construction sees to.
        allele->setFirstColumnSpanned(true);
        allele->setFlags(Qt::ItemIsEnabled);
        QFont bold = allele->font(0);
        bold.setBold(true);
        allele->setFont(0, bold);
        const std::size_t shown = std::min<std::size_t>(test.mates.size(), kShownMates);
        for (std::size_t rank = 0; rank < shown; ++rank) {
            const MateTest& mate = test.mates[rank];
            auto* item = new QTreeWidgetItem(m_tree);
            item->setText(0, MateText(test, mate));
            item->setToolTip(0, item->text(0)); // a narrow pane elides it
            // A count of 0 stands for a mate with which no number of young up to kMaxYoung is
            // enough; the chance left afterwards then stays blank.
            item->setText(1, mate.young > 0 ? QString::number(mate.young)
                                            : Text(IDS_TESTMATE_NEVER).arg(CTestMating::kMaxYoung));
            item->setText(2, Decimal(mate.detection));
            item->setText(3, mate.young > 0 ? Decimal(mate.carrierAfter) : QString());
            for (int column = 1; column < kColumns; ++column) {
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            }
            // The second mate of the third allele stores 2 and 1, which OnChosen reads as
            // tests[2].mates[1].
            item->setData(0, kAlleleRole, static_cast<int>(index));
            item->setData(0, kMateRole, static_cast<int>(rank));
        }
    }
    m_tree->Fit();
    Grey();
    m_status->setText(result.tests.empty() ? Text(IDS_TESTMATE_NOTHING)
                                           : Text(IDS_TESTMATE_CHOOSE).arg(Decimal(kConfidence)));
    OnChosen(nullptr);
    emit Tested();
}

void CTestMatePane::OnChosen(QTreeWidgetItem* item) {
    // The role's presence is tested, not its value: rank 0 is a real mate, and a missing role
    // would also read as 0.
    const bool mate = item != nullptr && item->data(0, kMateRole).isValid();
    m_caption->setVisible(mate);
    m_chart->setVisible(mate);
    if (!mate) {
        m_chart->SetBars({}, {}, 0);
        return;
    }
    const AlleleTest& test =
        m_result.tests[static_cast<std::size_t>(item->data(0, kAlleleRole).toInt())];
    const MateTest& chosen = test.mates[static_cast<std::size_t>(item->data(0, kMateRole).toInt())];
    const CLocusTable& loci = m_result.job.inference->GetGroups().GetSpace().GetLoci();
    // Filling both markers in one call keeps a mate's id that contains "%2" as written.
    m_caption->setText(
        Text(IDS_TESTMATE_CHART)
            .arg(MateText(test, chosen),
                 QString::fromStdString(loci.GetLocus(test.locus).symbols[test.allele])));
    std::vector<double> bars;
    std::vector<QString> tips;
    // A bar's index is young - 1: bars[0] is for one young, bars[19] for 20.
    for (int young = 1; young <= kChartYoung; ++young) {
        const mpq_class detection = chosen.curve.GetDetection(young);
        bars.push_back(detection.get_d());
        tips.push_back(Text(IDS_TESTMATE_YOUNG).arg(young).arg(Decimal(detection)));
    }
    m_chart->SetBars(std::move(bars), std::move(tips), kConfidence.get_d());
}
