#pragma once

#include "breeding/kinshiprows.h"
#include "breeding/pairplanner.h"
#include "register/pedigree.h"

#include <gmpxx.h>

#include <atomic>
#include <span>
#include <vector>

// A founder's share of the living colony's genes: the mean over the living animals of the
// share of their genes from it. An animal with one parent recorded is the founder of the half
// of its genes from the other.
struct FounderShare {
    int founder = 0;
    mpq_class share;
};

// The genetic health of the living colony from the pedigree alone, exact: each living
// animal's mean kinship with the living (itself included), the gene diversity (1 - the mean
// of those), the founder genome equivalents (1 / (2 x that mean)) and the founders'
// representation; and the gene diversity after one young of a pair joined the living.
// Animals that are not alive count as ancestors only.
class CColonyHealth {
public:
    // living: per animal of the pedigree, at least one alive; others: animals whose kinship with
    // the living is wanted besides, as parents of a pair.
    CColonyHealth(const Pedigree& pedigree, const std::vector<bool>& living,
                  std::span<const int> others = {}, const std::atomic<bool>* stop = nullptr);

    bool IsStopped() const { return m_rows.IsStopped(); }
    // In file order.
    const std::vector<int>& GetLiving() const { return m_living; }
    // Of two animals living or among the others.
    mpq_class GetKinship(int first, int second) const { return m_rows.GetKinship(first, second); }
    mpq_class GetInbreeding(int animal) const;
    mpq_class GetMeanKinship(int animal) const;
    const mpq_class& GetMeanOfMeans() const { return m_meanOfMeans; }
    mpq_class GetGeneDiversity() const { return 1 - m_meanOfMeans; }
    mpq_class GetFounderGenomeEquivalents() const;
    // The founders with a share above 0, in file order; the shares add up to 1.
    const std::vector<FounderShare>& GetRepresentation() const { return m_representation; }
    // The gene diversity with one young of the two among the living, its kinship with each
    // animal the mean of its parents'.
    mpq_class GetDiversityAfter(int sire, int dam) const;
    // Every sire with every dam but itself, all living or among the others: the highest
    // diversity after their young first, ties by lower inbreeding, then in file order.
    std::vector<PlannedPair> RankPairs(std::span<const int> sires, std::span<const int> dams) const;
    std::size_t GetPeakAnimals() const { return m_rows.GetPeakAnimals(); }

private:
    static std::vector<bool> Kept(const std::vector<bool>& living, std::span<const int> others);
    void Represent(const Pedigree& pedigree);

    std::vector<int> m_living;
    CKinshipRows m_rows;
    mpq_class m_total; // the sum of the kinship of every ordered pair of living animals
    mpq_class m_meanOfMeans;
    std::vector<FounderShare> m_representation;
};
