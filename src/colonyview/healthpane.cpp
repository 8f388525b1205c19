/*
 * Shows figures that a worker computes from a job made of the register's pedigree, its living
 * animals and their ids. SetRegister starts the work and shows the busy status; the worker's Done
 * signal leads to Show, its Failed signal to an emptied pane with a message. The old figures stay
 * visible while the work runs. Values are kept as exact fractions through sorting and scaling, and
 * are rounded only for display.
 */
#include "colonyview/healthpane.h"

#include "colonyview/colonystrings.h"
#include "colonyview/founderbars.h"
#include "colonyview/statusline.h"
#include "colonyview/swatchicon.h"
#include "inference/fractiontext.h"
#include "register/register.h"
#include "resources/resourceset.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {
constexpr int kDecimals = 4;
constexpr int kSwatchSize = 14;

QString Decimal(const mpq_class& value) {
    return QString::fromStdString(CFractionText::Decimal(value, kDecimals));
}

QString Exact(const mpq_class& value) {
    return Decimal(value) + " (" + QString::fromStdString(CFractionText::Fraction(value)) + ")";
}
} // namespace

// The bars are made without a parent because the scroll area takes ownership of them in setWidget.
CHealthPane::CHealthPane(const CResourceSet& resources, QWidget* parent)
    : QWidget(parent), m_resources(resources), m_worker(new CHealthWorker(this)),
      m_status(new CStatusLine(this)), m_living(new QLabel(this)), m_diversity(new QLabel(this)),
      m_equivalents(new QLabel(this)), m_animals(new QTreeWidget(this)), m_bars(new CFounderBars),
      m_more(new QLabel(this)) {
    m_animals->setRootIsDecorated(false);
    m_animals->setUniformRowHeights(true);
    m_animals->setHeaderLabels(
        {Text(IDS_COLONY_HEADER_ID), Text(IDS_HEALTH_MEAN_KINSHIP), Text(IDS_PLANNER_INBREEDING)});
    m_animals->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_animals->header()->setStretchLastSection(false);
    auto* bars = new QScrollArea(this);
    bars->setWidget(m_bars);
    // Lets the bars widen with the pane; their minimum size makes the area scroll when there are
    // too many lines.
    bars->setWidgetResizable(true);
    bars->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    for (QLabel* label : {m_living, m_diversity, m_equivalents}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Wrapped, so that the pane is no wider than the others at large fonts.
    const auto heading = [this](int text) {
        auto* label = new QLabel(Text(text), this);
        label->setWordWrap(true);
        return label;
    };
    layout->addWidget(heading(IDS_HEALTH_ANIMALS));
    // The animals and the bars share the spare height 3 to 2.
    layout->addWidget(m_animals, 3);
    layout->addWidget(heading(IDS_HEALTH_FOUNDERS));
    layout->addWidget(bars, 2);
    m_more->setWordWrap(true);
    layout->addWidget(m_more);
    connect(m_worker, &CHealthWorker::Done, this, &CHealthPane::Show);
    connect(m_worker, &CHealthWorker::Failed, this, [this] {
        Clear();
        m_status->ShowText(Text(IDS_HEALTH_FAILED));
    });
}

QString CHealthPane::Text(int id) const {
    return QString::fromStdString(m_resources.String(id));
}

void CHealthPane::SetRegister(const CRegister& colony) {
    // The ids travel with the job, in the order of the animals' indices, so that Show can name
    // animals without the register, which may have changed by then.
    HealthJob job{colony.GetPedigree(), colony.GetLiving(), {}};
    job.ids.reserve(static_cast<std::size_t>(colony.GetAnimalCount()));
    for (int animal = 0; animal < colony.GetAnimalCount(); ++animal) {
        job.ids.push_back(colony.GetId(animal));
    }
    m_status->ShowBusy(Text(IDS_HEALTH_WORKING));
    m_worker->Start(std::move(job));
}

void CHealthPane::Clear() {
    for (QLabel* label : {m_living, m_diversity, m_equivalents, m_more}) {
        label->clear();
    }
    m_animals->clear();
    m_bars->SetBars({});
}

void CHealthPane::Show(const HealthResult& result) {
    // Cleared first, so that the early return for a colony with none alive leaves no old figures
    // behind.
    Clear();
    const CColonyHealth& health = *result.health;
    const std::vector<int>& living = health.GetLiving();
    if (living.empty()) {
        m_status->ShowText(Text(IDS_HEALTH_NONE_ALIVE));
        return;
    }
    m_status->Clear();
    const auto id = [&result](int animal) {
        return QString::fromStdString(result.job.ids[static_cast<std::size_t>(animal)]);
    };
    m_living->setText(Text(IDS_HEALTH_LIVING).arg(living.size()).arg(result.job.pedigree.size()));
    m_diversity->setText(Text(IDS_HEALTH_DIVERSITY).arg(Exact(health.GetGeneDiversity())));
    m_equivalents->setText(
        Text(IDS_HEALTH_EQUIVALENTS).arg(Exact(health.GetFounderGenomeEquivalents())));

    std::vector<std::pair<mpq_class, int>> byMean;
    for (const int animal : living) {
        byMean.emplace_back(health.GetMeanKinship(animal), animal);
    }
    // Sorted by the exact fraction, so animals whose four decimals look alike are still in true
    // order. Equal means keep the order of the living list.
    std::stable_sort(byMean.begin(), byMean.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    // One icon a colour: drawing one for each of thousands of animals stalls the window.
    std::map<int, QIcon> swatches;
    QList<QTreeWidgetItem*> items;
    for (const auto& [mean, animal] : byMean) {
        const mpq_class inbreeding = health.GetInbreeding(animal);
        auto* item = new QTreeWidgetItem({id(animal), Decimal(mean), Decimal(inbreeding)});
        // The cell is rounded to four decimals; the tip gives the fraction itself.
        item->setToolTip(1, QString::fromStdString(CFractionText::Fraction(mean)));
        item->setToolTip(2, QString::fromStdString(CFractionText::Fraction(inbreeding)));
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
        const int colour = result.job.pedigree[static_cast<std::size_t>(animal)].colour;
        // A negative colour means there is none to draw, and the row has no icon.
        if (colour >= 0) {
            // An existing entry is left as it is; only the first animal of a colour draws the
            // icon.
            auto [swatch, added] = swatches.try_emplace(colour);
            if (added) {
                swatch->second = QIcon(CSwatchIcon::Draw(colour, kSwatchSize));
            }
            item->setIcon(0, swatch->second);
        }
        items.push_back(item);
    }
    // Added in one call, which spares the tree an update for each row.
    m_animals->addTopLevelItems(items);

    std::vector<FounderShare> founders = health.GetRepresentation();
    // Largest first: the bars cut off at the limit are then the smallest shares, and the front one
    // is the scale for all.
    std::stable_sort(
        founders.begin(), founders.end(),
        [](const FounderShare& l, const FounderShare& r) { return l.share > r.share; });
    const std::size_t shown = std::min<std::size_t>(founders.size(), kBarsShown);
    std::vector<CFounderBars::Bar> bars;
    for (std::size_t at = 0; at < shown; ++at) {
        // Shares of 1/2 and 1/4 give lengths 1 and 0.5. With no founders the loop does not run, so
        // front() is not called on an empty list.
        const mpq_class length = founders[at].share / founders.front().share;
        bars.push_back({id(founders[at].founder), Exact(founders[at].share), length.get_d()});
    }
    m_bars->SetBars(std::move(bars));
    if (founders.size() > shown) {
        // With 45 founders, 40 have bars and the text reports the other 5.
        m_more->setText(Text(IDS_HEALTH_MORE_FOUNDERS).arg(founders.size() - shown));
    }
}
