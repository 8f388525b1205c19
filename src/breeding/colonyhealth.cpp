/*
 * Turns the kinship rows of the living animals into exact figures for the colony. The constructor
 * does the heavy work once: it fills the rows, adds their sums over the living to one total and
 * traces the genes back to the founders. The getters read or scale these stored sums, so ranking
 * many pairs needs no new pass through the pedigree. Animals go by their index in the pedigree,
 * and one asked about must be living or among the others given at the start.
 */
#include "breeding/colonyhealth.h"

#include <algorithm>
#include <tuple>

CColonyHealth::CColonyHealth(const Pedigree& pedigree, const std::vector<bool>& living,
                             std::span<const int> others, const std::atomic<bool>* stop)
    : m_rows(pedigree, living, Kept(living, others), stop) {
    for (std::size_t animal = 0; animal < living.size(); ++animal) {
        if (living[animal]) {
            m_living.push_back(static_cast<int>(animal));
        }
    }
    // After a stop the sums are incomplete, so the total stays 0 and the founders' list empty.
    // IsStopped() has to be asked before the figures are used, as some divide by the mean.
    if (IsStopped() || m_living.empty()) {
        return;
    }
    for (const int animal : m_living) {
        m_total += m_rows.GetLivingSum(animal);
    }
    // Two unrelated animals, neither inbred, have 1/2 with themselves and 0 with each other: a
    // total of 1 over 2 x 2 pairs gives 1/4, hence a diversity of 3/4 and 2 founder genome
    // equivalents.
    const auto count = static_cast<unsigned long>(m_living.size());
    m_meanOfMeans = m_total / (count * count);
    m_meanOfMeans.canonicalize();
    Represent(pedigree);
}

std::vector<bool> CColonyHealth::Kept(const std::vector<bool>& living,
                                      std::span<const int> others) {
    std::vector<bool> kept = living;
    for (const int animal : others) {
        kept[static_cast<std::size_t>(animal)] = true;
    }
    return kept;
}

void CColonyHealth::Represent(const Pedigree& pedigree) {
    // Each animal's weight: its own share of the living, and half of each young's weight,
    // young before their parents.
    std::vector<int> order;
    std::vector<int> waiting(pedigree.size(), 0); // young not yet placed, per parent
    for (const PedigreeAnimal& animal : pedigree) {
        for (const int parent : {animal.sire, animal.dam}) {
            if (parent >= 0) {
                ++waiting[static_cast<std::size_t>(parent)];
            }
        }
    }
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        if (waiting[animal] == 0) {
            order.push_back(static_cast<int>(animal));
        }
    }
    // A parent follows once its last young is placed.
    for (std::size_t next = 0; next < order.size(); ++next) {
        const PedigreeAnimal& animal = pedigree[static_cast<std::size_t>(order[next])];
        for (const int parent : {animal.sire, animal.dam}) {
            if (parent >= 0 && --waiting[static_cast<std::size_t>(parent)] == 0) {
                order.push_back(parent);
            }
        }
    }
    const mpq_class own(1, static_cast<unsigned long>(m_living.size()));
    std::vector<mpq_class> weight(pedigree.size());
    for (const int animal : m_living) {
        weight[static_cast<std::size_t>(animal)] = own;
    }
    // Young first means that an animal's weight is complete before half of it goes to each parent;
    // in another order a grandparent would miss what arrives later.
    for (const int animal : order) {
        const PedigreeAnimal& record = pedigree[static_cast<std::size_t>(animal)];
        const mpq_class& mine = weight[static_cast<std::size_t>(animal)];
        for (const int parent : {record.sire, record.dam}) {
            if (parent >= 0 && mine != 0) {
                weight[static_cast<std::size_t>(parent)] += mine / 2;
            }
        }
    }
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        const int unknown =
            (pedigree[animal].sire < 0 ? 1 : 0) + (pedigree[animal].dam < 0 ? 1 : 0);
        // The half for a parent not recorded stays here. With one living animal whose sire is a
        // founder and whose dam is not recorded, the sire receives 1/2 and keeps it all, the
        // animal keeps 1 x 1 / 2, together 1.
        if (unknown > 0 && weight[animal] != 0) {
            mpq_class share = weight[animal] * unknown / 2;
            share.canonicalize();
            m_representation.push_back({static_cast<int>(animal), std::move(share)});
        }
    }
}

mpq_class CColonyHealth::GetInbreeding(int animal) const {
    // Kinship with itself is (1 + inbreeding) / 2, so 5/8 gives an inbreeding of 1/4.
    return 2 * m_rows.GetKinship(animal, animal) - 1;
}

mpq_class CColonyHealth::GetMeanKinship(int animal) const {
    mpq_class mean = m_rows.GetLivingSum(animal) / static_cast<unsigned long>(m_living.size());
    mean.canonicalize();
    return mean;
}

mpq_class CColonyHealth::GetFounderGenomeEquivalents() const {
    mpq_class equivalents = 1 / (2 * m_meanOfMeans);
    equivalents.canonicalize();
    return equivalents;
}

mpq_class CColonyHealth::GetDiversityAfter(int sire, int dam) const {
    // The young adds its kinship with each living animal twice, and its own once.
    const mpq_class young = (1 + GetKinship(sire, dam)) / 2;
    // The pairs with the young, in both orders, come to the two parents' sums. For two unrelated
    // living animals as parents: 1 + 1/2 + 1/2 + 1/2 = 5/2 over 9 pairs, so 13/18 against 3/4
    // before.
    const mpq_class total = m_total + m_rows.GetLivingSum(sire) + m_rows.GetLivingSum(dam) + young;
    const auto count = static_cast<unsigned long>(m_living.size() + 1);
    mpq_class diversity = 1 - total / (count * count);
    diversity.canonicalize();
    return diversity;
}

std::vector<PlannedPair> CColonyHealth::RankPairs(std::span<const int> sires,
                                                  std::span<const int> dams) const {
    std::vector<PlannedPair> ranked;
    for (const int sire : sires) {
        for (const int dam : dams) {
            if (dam != sire) {
                PlannedPair& pair = ranked.emplace_back();
                pair.sire = sire;
                pair.dam = dam;
                pair.inbreeding = GetKinship(sire, dam);
                pair.diversity = GetDiversityAfter(sire, dam);
            }
        }
    }
    // The fractions are exact, so only true ties go on to the inbreeding and no rounding decides
    // the order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const PlannedPair& l, const PlannedPair& r) {
        if (l.diversity != r.diversity) {
            return l.diversity > r.diversity;
        }
        return std::tie(l.inbreeding, l.sire, l.dam) < std::tie(r.inbreeding, r.sire, r.dam);
    });
    return ranked;
}
