/*
 * Shows one animal of the register beside what the inference found for it: its relations, pairs,
 * genotypes, test matings and pedigree. ShowAnimal sets the selected id and SetAnswer the last
 * answer, in either order; each then refills the tables from both. The register and the answer
 * number their animals separately, because the register may be edited after the job was taken, so
 * ids link the two. While a new answer is awaited or has failed, the old figures stay, greyed out
 * as stale.
 */
#include "colonyview/detailpane.h"

#include "colonyview/colonystrings.h"
#include "colonyview/fittedtree.h"
#include "colonyview/pedigreepicture.h"
#include "colonyview/swatchicon.h"
#include "colonyview/testmatepane.h"
#include "genetics/colourtable.h"
#include "inference/fractiontext.h"
#include "inference/inferencetable.h"
#include "pedigree/colonyinference.h"
#include "register/register.h"
#include "resources/resourceset.h"

#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <set>

namespace {
constexpr int kDecimals = 4;
constexpr int kBarSteps = 1000;
constexpr int kSwatchSize = 32;
constexpr int kBarColumn = 2; // of the pairs: locus, pair, bar, probability
constexpr int kPermille = 1000;

// The set gives each animal once, in the order of its index in the register.
QString Ids(const CRegister& colony, const std::set<int>& animals) {
    QStringList ids;
    for (const int animal : animals) {
        ids.push_back(QString::fromStdString(colony.GetId(animal)));
    }
    return ids.join(", ");
}

QLabel* Heading(const QString& text) {
    auto* heading = new QLabel(text);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}
} // namespace

// Laying the widgets out makes content their parent, and the scroll area takes content over, so
// none needs deleting by hand. The two headings are made in the body and have to exist before
// FillAnswer runs at the end; with no answer yet, that call hides both tables and their headings.
CDetailPane::CDetailPane(const CResourceSet& resources, const CColourTable& colours,
                         QWidget* parent)
    : QWidget(parent), m_resources(resources), m_colours(colours), m_status(new QLabel(this)),
      m_busy(new QProgressBar(this)), m_swatch(new QLabel(this)), m_title(new QLabel(this)),
      m_relations(new QLabel(this)),
      m_pairs(new CFittedTree(4, kBarColumn, fontMetrics().averageCharWidth() * 8, this)),
      m_genotypes(new CFittedTree(2, 0, fontMetrics().averageCharWidth() * 8, this)),
      m_pedigree(new CPedigreePicture), m_testMates(new CTestMatePane(resources, colours)) {
    // All in one scroll area, which scrolls only downwards where the pane is wide enough for
    // its trees: no scroll bar of a tree hides its numbers.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* statusRow = new QHBoxLayout;
    // The ids in these texts are the file's, shown as written.
    m_status->setTextFormat(Qt::PlainText);
    m_title->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    // A range of 0 to 0 makes Qt draw a bar that moves without showing a share done.
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
    m_busy->hide();
    statusRow->addWidget(m_busy);
    statusRow->addWidget(m_status, 1);
    layout->addLayout(statusRow);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_swatch);
    m_title->setWordWrap(true);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);
    m_relations->setWordWrap(true);
    m_relations->setTextFormat(Qt::PlainText);
    layout->addWidget(m_relations);
    m_pairsHeading = Heading(Text(IDS_COLONY_PAIRS));
    m_genotypesHeading = Heading(Text(IDS_COLONY_GENOTYPES));
    layout->addWidget(m_pairsHeading);
    layout->addWidget(m_pairs);
    layout->addWidget(m_genotypesHeading);
    layout->addWidget(m_genotypes);
    layout->addWidget(m_testMates);
    layout->addWidget(m_pedigree, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    ShowStatus(Text(IDS_COLONY_SELECT), false, false);
    FillAnswer();
}

QString CDetailPane::Text(int id) const {
    return QString::fromStdString(m_resources.String(id));
}

// Stale only disables the tables and keeps their rows, so the last figures stay readable while
// their grey tells that they may not fit the register any more.
void CDetailPane::ShowStatus(const QString& text, bool busy, bool stale) {
    m_status->setText(text);
    m_busy->setVisible(busy);
    m_stale = stale;
    m_pairs->setEnabled(!stale);
    m_genotypes->setEnabled(!stale);
    m_testMates->SetStale(stale);
}

// Before the first answer there are no figures to grey out, so stale depends on whether one is
// held. The range is reset because the last run may have left the bar at its final value.
void CDetailPane::SetBusy() {
    m_busy->setRange(0, 0);
    ShowStatus(Text(IDS_COLONY_BUSY), true, m_answer.inference != nullptr);
}

// Takes the worker's figure as it is: -1, for nothing told yet, brings the moving bar back, 250
// fills a quarter, and anything above 1000 is shown as full.
void CDetailPane::SetProgress(int permille) {
    if (permille < 0) {
        m_busy->setRange(0, 0);
        return;
    }
    m_busy->setRange(0, kPermille);
    m_busy->setValue(std::min(permille, kPermille));
}

void CDetailPane::SetWaiting(const QString& reason) {
    ShowStatus(reason, false, true);
}

void CDetailPane::SetFailed() {
    ShowStatus(Text(IDS_COLONY_FAILED), false, true);
}

// Animals in the answer are numbered as in its job, so their names come from job.ids and not from
// the register, where the same index may by now be another animal.
void CDetailPane::SetAnswer(const ColonyAnswer& answer, const CRegister& colony) {
    const auto id = [&answer](int animal) {
        return QString::fromStdString(answer.job.ids[static_cast<std::size_t>(animal)]);
    };
    switch (answer.inference->GetOutcome()) {
    case CColonyInference::Outcome::Answered:
        // Only this outcome replaces the answer held; after the others the tables go on showing
        // the previous one as stale.
        m_answer = answer;
        m_answerIndex.clear();
        // Positions by id, for ShowTestMates to find the register's animals in the answer.
        for (std::size_t index = 0; index < answer.job.ids.size(); ++index) {
            m_answerIndex.emplace(answer.job.ids[index], static_cast<int>(index));
        }
        if (const int approximate = answer.inference->GetApproximateGroupCount(); approximate > 0) {
            ShowStatus(Text(IDS_COLONY_ANSWERED_APPROXIMATE)
                           .arg(approximate)
                           .arg(answer.inference->GetGroups().GetGroupCount()),
                       false, false);
        } else {
            ShowStatus(Text(IDS_COLONY_ANSWERED), false, false);
        }
        ShowTestMates(colony);
        break;
    case CColonyInference::Outcome::Impossible: {
        const int animal = answer.inference->GetImpossibleAnimal();
        // The line is looked up in the register as it is now. An animal removed since the job was
        // taken is not found, and its line is given as 0.
        const int current = colony.FindAnimal(answer.job.ids[static_cast<std::size_t>(animal)]);
        ShowStatus(Text(IDS_COLONY_IMPOSSIBLE)
                       .arg(id(animal))
                       .arg(current < 0 ? 0 : colony.GetLine(current)),
                   false, true);
        break;
    }
    case CColonyInference::Outcome::TooHard: {
        QStringList ids;
        for (const int animal : answer.inference->GetHardAnimals()) {
            ids.push_back(id(animal));
        }
        ShowStatus(Text(IDS_COLONY_TOO_HARD).arg(ids.join(", ")), false, true);
        break;
    }
    // A stopped run says nothing about the register, so the status, the stale mark and the tables
    // all stay as they are.
    case CColonyInference::Outcome::Stopped:
        return;
    }
    FillAnswer();
}

// A negative index means no selection: the id becomes empty, the texts are cleared and the tables
// are emptied. The id is kept rather than the index, because a later answer or edit may number the
// animal differently.
void CDetailPane::ShowAnimal(const CRegister& colony, int animal) {
    m_id = animal < 0 ? std::string() : colony.GetId(animal);
    m_pedigree->Show(colony, animal);
    m_swatch->clear();
    m_title->clear();
    m_relations->clear();
    if (animal >= 0) {
        const PedigreeAnimal& record = colony.GetAnimal(animal);
        if (record.colour >= 0) {
            m_swatch->setPixmap(CSwatchIcon::Draw(record.colour, kSwatchSize));
        }
        QString title = QString::fromStdString(m_id);
        if (record.colour >= 0) {
            title += " - " + QString::fromStdString(m_colours.GetColourName(record.colour));
        }
        m_title->setText(title);
        std::set<int> parents;
        std::set<int> mates;
        std::set<int> young;
        for (const int parent : {record.sire, record.dam}) {
            if (parent >= 0) {
                parents.insert(parent);
            }
        }
        // Only parents are recorded, so young and mates are found by going through the whole
        // register. For animal 3, a child of sire 3 and dam 5 adds itself to the young and 5 to
        // the mates; a child of dam 3 with no sire recorded adds only itself. A mate of several
        // litters is listed once.
        for (int other = 0; other < colony.GetAnimalCount(); ++other) {
            const PedigreeAnimal& child = colony.GetAnimal(other);
            if (child.sire == animal || child.dam == animal) {
                young.insert(other);
                const int mate = child.sire == animal ? child.dam : child.sire;
                if (mate >= 0) {
                    mates.insert(mate);
                }
            }
        }
        const QString none = Text(IDS_COLONY_NONE);
        const auto line = [&](int heading, const std::set<int>& animals) {
            return Text(heading) + ": " + (animals.empty() ? none : Ids(colony, animals));
        };
        m_relations->setText(line(IDS_COLONY_PARENTS, parents) + "\n" +
                             line(IDS_COLONY_MATES, mates) + "\n" + line(IDS_COLONY_YOUNG, young));
    }
    FillAnswer();
    ShowTestMates(colony);
}

// Works with two numberings: sex and life are asked of the register by its own index, while the
// test mate pane gets positions in the answer. Run after both a new answer and a new selection,
// since either can change the candidates.
void CDetailPane::ShowTestMates(const CRegister& colony) {
    const auto found = m_answerIndex.find(m_id);
    const int animal = colony.FindAnimal(m_id);
    // The selected animal has to be in both: one entered after the job has no figures, and one
    // removed since has no record.
    if (!m_answer.inference || m_id.empty() || found == m_answerIndex.end() || animal < 0) {
        m_testMates->Clear();
        return;
    }
    const Sex sex = colony.GetSex(animal);
    std::vector<int> mates;
    for (int mate = 0; mate < colony.GetAnimalCount(); ++mate) {
        // Leaves out the animal itself, the dead and those of its own sex. An animal of unknown
        // sex is tried with all the others, and a mate of unknown sex is tried with either sex.
        if (mate == animal || !colony.IsAlive(mate) ||
            (sex != Sex::Unknown && colony.GetSex(mate) == sex)) {
            continue;
        }
        // A mate entered after the job was taken is left out, as the answer holds nothing on it.
        if (const auto known = m_answerIndex.find(colony.GetId(mate));
            known != m_answerIndex.end()) {
            mates.push_back(known->second);
        }
    }
    m_testMates->Show(m_answer, found->second, std::move(mates));
}

// The plain headings are set first because Fill may have put approximate ones there for the last
// animal, and returns early when it has nothing to show. Fitting and hiding come after it, as both
// go by the rows it added.
void CDetailPane::FillAnswer() {
    m_pairs->clear();
    m_genotypes->clear();
    m_pairsHeading->setText(Text(IDS_COLONY_PAIRS));
    m_genotypesHeading->setText(Text(IDS_COLONY_GENOTYPES));
    Fill();
    m_pairs->Fit();
    m_genotypes->Fit();
    for (QWidget* part : std::initializer_list<QWidget*>{m_pairsHeading, m_pairs}) {
        part->setVisible(m_pairs->topLevelItemCount() > 0);
    }
    for (QWidget* part : std::initializer_list<QWidget*>{m_genotypesHeading, m_genotypes}) {
        part->setVisible(m_genotypes->topLevelItemCount() > 0);
    }
}

void CDetailPane::Fill() {
    if (!m_answer.inference || m_id.empty()) {
        return;
    }
    const std::vector<std::string>& ids = m_answer.job.ids;
    // The place of the id in the job is the index the inference knows the animal by.
    const auto found = std::find(ids.begin(), ids.end(), m_id);
    if (found == ids.end()) {
        return;
    }
    const CAnimalPosterior posterior =
        m_answer.inference->GetPosterior(static_cast<int>(found - ids.begin()));
    const CGenotypeSpace& space = m_answer.inference->GetGroups().GetSpace();
    const CLocusTable& loci = space.GetLoci();
    // An approximate figure says so in its last column and its tip, and shows no fraction.
    const QString approximate = Text(IDS_COLONY_APPROXIMATE);
    const QString approximateTip = Text(IDS_COLONY_APPROXIMATE_TIP);
    // Appends the figure as the last column, so callers pass one text fewer than the tree has
    // columns: three for the pairs, whose third stays empty for the bar, and one for the
    // genotypes.
    const auto add = [&](QTreeWidget& tree, QStringList texts, const ItemProbability& figure) {
        texts.push_back(
            QString::fromStdString(CFractionText::Decimal(figure.probability, kDecimals)) +
            (figure.approximate ? " " + approximate : QString()));
        auto* item = new QTreeWidgetItem(&tree, texts);
        // Three cases: an approximate figure gets the explaining tip, an exact one with a short
        // fraction gets that fraction, and an exact one with a long fraction gets no tip.
        const QString fraction =
            figure.approximate ? approximateTip
            : CFractionText::IsShort(figure.probability)
                ? QString::fromStdString(CFractionText::Fraction(figure.probability))
                : QString();
        for (int column = 0; column < texts.size(); ++column) {
            item->setToolTip(column, fraction);
        }
        item->setTextAlignment(static_cast<int>(texts.size()) - 1,
                               Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    QStringList approximateLoci;
    // The approximate loci are gathered before any row is added, so that the heading can name them
    // all at once.
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (posterior.IsApproximate(locus)) {
            approximateLoci.push_back(QString::fromStdString(loci.GetLocus(locus).name));
        }
    }
    if (!approximateLoci.isEmpty()) {
        m_pairsHeading->setText(Text(IDS_COLONY_APPROXIMATE_PAIRS)
                                    .arg(Text(IDS_COLONY_PAIRS), approximateLoci.join(", ")));
    }
    if (posterior.AreGenotypesApproximate()) {
        m_genotypesHeading->setText(
            Text(IDS_COLONY_APPROXIMATE_GENOTYPES).arg(Text(IDS_COLONY_GENOTYPES)));
    }
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        for (const ItemProbability& pair : posterior.GetPairs(locus)) {
            QTreeWidgetItem* item =
                add(*m_pairs,
                    {QString::fromStdString(loci.GetLocus(locus).name),
                     QString::fromStdString(loci.PairText(space.GetPair(locus, pair.item), locus)),
                     QString()},
                    pair);
            auto* bar = new QProgressBar;
            bar->setRange(0, kBarSteps);
            // Adding 0.5 before the cut rounds to the nearest step: 2/3 gives 666.67 + 0.5, so
            // 667, while 0.0004 gives 0.9, so an empty bar although its row is shown.
            bar->setValue(static_cast<int>(pair.probability.get_d() * kBarSteps + 0.5));
            bar->setTextVisible(false);
            bar->setMaximumHeight(fontMetrics().height() * 2 / 3);
            bar->setToolTip(item->toolTip(0));
            // The tree takes the bar over and deletes it with the row, so clear() in FillAnswer is
            // enough to be rid of it.
            m_pairs->setItemWidget(item, kBarColumn, bar);
        }
    }
    const std::vector<ItemProbability>& genotypes = posterior.GetGenotypes();
    // Only the first kShownGenotypes are listed, in the order the posterior gives them; the
    // probabilities shown need not add up to 1 when there are more.
    const std::size_t shown = std::min(genotypes.size(), std::size_t{kShownGenotypes});
    for (std::size_t i = 0; i < shown; ++i) {
        add(*m_genotypes,
            {QString::fromStdString(CInferenceTable::GenotypeText(space, genotypes[i].item))},
            genotypes[i]);
    }
}
