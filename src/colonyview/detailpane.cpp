#include "colonyview/detailpane.h"

#include "colony/colonyinference.h"
#include "colony/register.h"
#include "colonyview/colonystrings.h"
#include "colonyview/pedigreepicture.h"
#include "colonyview/swatchicon.h"
#include "genetics/colourtable.h"
#include "inference/fractiontext.h"
#include "inference/inferencetable.h"
#include "resources/resourceset.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {
constexpr int kDecimals = 4;
constexpr int kBarSteps = 1000;
constexpr int kSwatchSize = 32;

QString Ids(const CRegister& colony, const std::set<int>& animals) {
    QStringList ids;
    for (const int animal : animals) {
        ids.push_back(QString::fromStdString(colony.GetId(animal)));
    }
    return ids.join(", ");
}

QTreeWidget* NewTree(const QStringList& headers, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels(headers);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tree;
}
} // namespace

CDetailPane::CDetailPane(const CResourceSet& resources, const CColourTable& colours,
                         QWidget* parent)
    : QWidget(parent), m_resources(resources), m_colours(colours), m_status(new QLabel(this)),
      m_busy(new QProgressBar(this)), m_swatch(new QLabel(this)), m_title(new QLabel(this)),
      m_relations(new QLabel(this)), m_pairs(NewTree({Text(IDS_COLONY_PAIRS), {}, {}, {}}, this)),
      m_genotypes(NewTree({Text(IDS_COLONY_GENOTYPES), {}}, this)),
      m_pedigree(new CPedigreePicture) {
    auto* layout = new QVBoxLayout(this);
    auto* statusRow = new QHBoxLayout;
    m_status->setWordWrap(true);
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
    layout->addWidget(m_pairs, 2);
    layout->addWidget(m_genotypes, 1);
    auto* pedigree = new QScrollArea(this);
    pedigree->setWidget(m_pedigree);
    pedigree->setWidgetResizable(true);
    pedigree->setMinimumHeight(m_pedigree->sizeHint().height() / 2);
    layout->addWidget(pedigree, 3);
    ShowStatus(Text(IDS_COLONY_SELECT), false, false);
}

QString CDetailPane::Text(int id) const {
    return QString::fromStdString(m_resources.String(id));
}

void CDetailPane::ShowStatus(const QString& text, bool busy, bool stale) {
    m_status->setText(text);
    m_busy->setVisible(busy);
    m_stale = stale;
    m_pairs->setEnabled(!stale);
    m_genotypes->setEnabled(!stale);
}

void CDetailPane::SetBusy() {
    ShowStatus(Text(IDS_COLONY_BUSY), true, m_answer.inference != nullptr);
}

void CDetailPane::SetFailed() {
    ShowStatus(Text(IDS_COLONY_FAILED), false, true);
}

void CDetailPane::SetAnswer(const ColonyAnswer& answer, const CRegister& colony) {
    const auto id = [&answer](int animal) {
        return QString::fromStdString(answer.job.ids[static_cast<std::size_t>(animal)]);
    };
    switch (answer.inference->GetOutcome()) {
    case CColonyInference::Outcome::Answered:
        m_answer = answer;
        ShowStatus(Text(IDS_COLONY_ANSWERED), false, false);
        break;
    case CColonyInference::Outcome::Impossible: {
        const int animal = answer.inference->GetImpossibleAnimal();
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
    case CColonyInference::Outcome::Stopped:
        return;
    }
    FillAnswer();
}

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
}

void CDetailPane::FillAnswer() {
    m_pairs->clear();
    m_genotypes->clear();
    if (!m_answer.inference || m_id.empty()) {
        return;
    }
    const std::vector<std::string>& ids = m_answer.job.ids;
    const auto found = std::find(ids.begin(), ids.end(), m_id);
    if (found == ids.end()) {
        return;
    }
    const CAnimalPosterior posterior =
        m_answer.inference->GetPosterior(static_cast<int>(found - ids.begin()));
    const CGenotypeSpace& space = m_answer.inference->GetGroups().GetSpace();
    const CLocusTable& loci = space.GetLoci();
    const auto add = [](QTreeWidget& tree, QStringList texts, const mpq_class& probability) {
        texts.push_back(QString::fromStdString(CFractionText::Decimal(probability, kDecimals)));
        auto* item = new QTreeWidgetItem(&tree, texts);
        const QString fraction = QString::fromStdString(CFractionText::Fraction(probability));
        for (int column = 0; column < texts.size(); ++column) {
            item->setToolTip(column, fraction);
        }
        item->setTextAlignment(static_cast<int>(texts.size()) - 1, Qt::AlignRight);
        return item;
    };
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        for (const ItemProbability& pair : posterior.GetPairs(locus)) {
            QTreeWidgetItem* item =
                add(*m_pairs,
                    {QString::fromStdString(loci.GetLocus(locus).name),
                     QString::fromStdString(loci.PairText(space.GetPair(locus, pair.item), locus)),
                     QString()},
                    pair.probability);
            auto* bar = new QProgressBar;
            bar->setRange(0, kBarSteps);
            bar->setValue(static_cast<int>(pair.probability.get_d() * kBarSteps + 0.5));
            bar->setTextVisible(false);
            bar->setMaximumHeight(fontMetrics().height() * 2 / 3);
            bar->setToolTip(item->toolTip(0));
            m_pairs->setItemWidget(item, 2, bar);
        }
    }
    const std::vector<ItemProbability>& genotypes = posterior.GetGenotypes();
    const std::size_t shown = std::min(genotypes.size(), std::size_t{kShownGenotypes});
    for (std::size_t i = 0; i < shown; ++i) {
        add(*m_genotypes,
            {QString::fromStdString(CInferenceTable::GenotypeText(space, genotypes[i].item))},
            genotypes[i].probability);
    }
}
