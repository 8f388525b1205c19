#pragma once

#include "pedigree/locusgroups.h"
#include "pedigree/locusvariables.h"

#include <vector>

// One factor of the propagation over the families (CFamilyPropagation): the families of one
// locus whose pairs of parents are tied, by a mating of siblings or of a parent with its young,
// taken together, so that those short loops are summed out exactly instead of iterated. Its
// core is the parents of all its families, summed over every combination; the other young are
// leaves, each of one family, met only through what it gets from its parents.
class CFamilyCluster {
public:
    // A pair of parents (dam -1 when only one is recorded) and its young, as variables.
    struct Family {
        int sire = 0;
        int dam = -1;
        std::vector<int> young;
    };
    // The combinations of the core's pairs a cluster sums over, at most.
    static constexpr double kMaxEntries = 4000;

    // The families of one locus (at), those sharing two variables merged while the core stays
    // within kMaxEntries, in the order of their first family.
    static std::vector<std::vector<Family>> Merge(const CLocusVariables& variables,
                                                  std::vector<Family> families);

    CFamilyCluster(const CLocusGroups& groups, const CLocusVariables& variables, int at,
                   std::vector<Family> families);

    // The core's variables first, then the leaves'.
    const std::vector<int>& GetVariables() const { return m_variables; }
    // From the message into each variable (GetVariables order) the message out to each; false
    // when all weights are 0.
    bool Update(const std::vector<std::vector<double>>& in,
                std::vector<std::vector<double>>& out) const;

private:
    struct Part {
        int sire = 0; // core index
        int dam = -1; // core index, -1 for none
        std::vector<int> coreYoung;
        std::vector<int> leaves; // indices among the leaves
        // Per core young, the counts of its pairs over the parents' pairs: (sire * dams + dam)
        // * pairs + pair.
        std::vector<std::vector<double>> counts;
    };

    double Count(const Part& part, int sirePair, int damPair, int young) const;

    const CLocusGroups& m_groups;
    const CLocusVariables& m_locusVariables;
    int m_locus;
    std::vector<int> m_variables;
    std::size_t m_core = 0;
    std::vector<Part> m_parts;
    std::vector<int> m_leafPart;                   // per leaf, its family
    std::vector<std::vector<double>> m_leafCounts; // per leaf, as a part's counts
};
