/*
 * Splits the colour loci into groups that can be handled apart, numbers the states of each group
 * and lists which ones an animal may have. The constructor's order matters: loci are joined,
 * strides set, states read from the records, transmission counts built, and only then are states
 * removed that no family can explain, because that last step reads the strides and the counts. Two
 * lists remain per animal and group, the recorded one and the reduced one.
 */
#include "colony/locusgroups.h"

#include "colony/allowedgenotypes.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {
// The pairs of parents' states a family's elimination looks at, at most.
constexpr std::size_t kMaxParentStates = 1296;
} // namespace

CLocusGroups::CLocusGroups(const CGenotypeSpace& space, const CColourTable& colours,
                           const Pedigree& pedigree)
    : m_space(space) {
    CAllowedGenotypes allowedSets(space, colours);
    std::vector<const CAllowedGenotypes::Allowed*> allowed;
    allowed.reserve(pedigree.size());
    std::array<int, kColourLocusCount> root{};
    std::iota(root.begin(), root.end(), 0);
    const auto find = [&root](int locus) {
        while (root[locus] != locus) {
            locus = root[locus];
        }
        return locus;
    };
    for (const PedigreeAnimal& animal : pedigree) {
        // Only pointers to the sets are kept, and they serve as map keys below, so what Of returns
        // must stay in place while later animals are asked for.
        allowed.push_back(&allowedSets.Of(animal));
        // A part is a bit mask of loci tied together by a record. Ties chain across animals: masks
        // 0b0101 and 0b1100 put loci 0, 2 and 3 in one group. A mask with one bit joins nothing.
        for (const unsigned part : allowed.back()->parts) {
            const int first = std::countr_zero(part);
            for (int locus = first + 1; locus < kColourLocusCount; ++locus) {
                if ((part >> locus & 1U) != 0) {
                    root[find(locus)] = find(first);
                }
            }
        }
    }
    m_groupOf.fill(-1);
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int top = find(locus);
        // The root need not be the lowest locus: after parts {0, 3} and {1, 3}, locus 0 has root
        // 1. The number is therefore stored at the root first, where the rest of the group finds
        // it.
        if (m_groupOf[top] < 0) {
            m_groupOf[top] = static_cast<int>(m_groups.size());
            m_groups.emplace_back();
        }
        m_groupOf[locus] = m_groupOf[top];
        m_groups[m_groupOf[locus]].loci.push_back(locus);
    }
    for (Group& group : m_groups) {
        // Mixed-radix numbering with the last locus fastest. From a starting count of 1, pair
        // counts of 3 and 6 give strides 6 and 1 and 18 states, and pairs 2 and 4 make state 2 * 6
        // + 4 = 16.
        for (auto locus = group.loci.rbegin(); locus != group.loci.rend(); ++locus) {
            m_stride[*locus] = group.stateCount;
            group.stateCount *= space.GetPairCount(*locus);
        }
    }
    // Animals of one record share their states.
    std::map<const CAllowedGenotypes::Allowed*, std::vector<std::vector<int>>> statesOf;
    for (Group& group : m_groups) {
        group.states.reserve(pedigree.size());
    }
    for (const CAllowedGenotypes::Allowed* record : allowed) {
        auto [at, added] = statesOf.try_emplace(record);
        if (added) {
            for (int group = 0; group < GetGroupCount(); ++group) {
                // A state is allowed when at least one allowed genotype shows it; walking the
                // flags afterwards gives each state once, in ascending order.
                std::vector<char> seen(static_cast<std::size_t>(GetStateCount(group)), 0);
                for (int genotype = 0; genotype < space.GetGenotypeCount(); ++genotype) {
                    if (record->member[genotype] != 0) {
                        seen[GetStateOf(group, genotype)] = 1;
                    }
                }
                std::vector<int>& states = at->second.emplace_back();
                for (int state = 0; state < GetStateCount(group); ++state) {
                    if (seen[state] != 0) {
                        states.push_back(state);
                    }
                }
            }
        }
        for (int group = 0; group < GetGroupCount(); ++group) {
            m_groups[group].recorded.push_back(at->second[group]);
        }
    }
    BuildTransmission();
    for (int group = 0; group < GetGroupCount(); ++group) {
        m_groups[group].states = m_groups[group].recorded;
        EliminateStates(group, pedigree);
    }
}

// Calls add once for each state the young can have, however many allele combinations lead to it.
// The state number is built in one shared variable, so each level takes its share off again before
// it tries the next pair.
template <typename Add>
void CLocusGroups::ForEachYoung(int group, int sire, int dam, Add add) const {
    // Locus by locus, the young's pairs that the parents' can give.
    int state = 0;
    const std::vector<int>& loci = m_groups[group].loci;
    const auto place = [&](const auto& self, std::size_t at) -> void {
        if (at == loci.size()) {
            add(state);
            return;
        }
        const int locus = loci[at];
        const auto& counts = m_counts[locus][GetPairOf(sire, locus)][GetPairOf(dam, locus)];
        for (int pair = 0; pair < m_space.GetPairCount(locus); ++pair) {
            if (counts[pair] != 0) {
                state += pair * m_stride[locus];
                self(self, at + 1);
                state -= pair * m_stride[locus];
            }
        }
    };
    place(place, 0);
}

// Repeats over the families until a round removes nothing, since a state lost in one family can
// rule out states of other relatives. It ends because each further round follows the removal of at
// least one state. A contradiction leaves an empty list, which empties the rest of a family when
// that is next examined.
void CLocusGroups::EliminateStates(int group, const Pedigree& pedigree) {
    std::vector<std::vector<int>>& states = m_groups[group].states;
    const std::size_t stateCount = static_cast<std::size_t>(GetStateCount(group));
    // Per animal, a flag a state: allowed so far, then seen in a family this round.
    std::vector<std::vector<char>> allowed(pedigree.size());
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        allowed[animal].assign(stateCount, 0);
        for (const int state : states[animal]) {
            allowed[animal][state] = 1;
        }
    }
    std::vector<char> seenYoung(stateCount);
    std::vector<char> seenSire(stateCount);
    std::vector<char> seenDam(stateCount);
    // An unrecorded parent may have any state.
    std::vector<int> anyState(stateCount);
    std::iota(anyState.begin(), anyState.end(), 0);
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t young = 0; young < pedigree.size(); ++young) {
            // A lone parent takes the sire's place whichever it is: sire -1 and dam 7 become sire
            // 7 and dam -1. With neither recorded there is nothing to compare.
            const int sire = pedigree[young].sire >= 0 ? pedigree[young].sire : pedigree[young].dam;
            const int dam = pedigree[young].sire >= 0 ? pedigree[young].dam : -1;
            if (sire < 0) {
                continue;
            }
            std::fill(seenYoung.begin(), seenYoung.end(), 0);
            std::fill(seenSire.begin(), seenSire.end(), 0);
            std::fill(seenDam.begin(), seenDam.end(), 0);
            const std::vector<int>& dams = dam >= 0 ? states[dam] : anyState;
            // Dropping states only saves work later: a family too big to look at is left be.
            if (states[sire].size() * dams.size() > kMaxParentStates) {
                continue;
            }
            for (const int s : states[sire]) {
                for (const int d : dams) {
                    ForEachYoung(group, s, d, [&](int y) {
                        if (allowed[young][y] != 0) {
                            seenYoung[y] = seenSire[s] = seenDam[d] = 1;
                        }
                    });
                }
            }
            const auto keep = [&](int animal, const std::vector<char>& seen) {
                std::vector<int>& kept = states[animal];
                const std::size_t before = kept.size();
                kept.erase(std::remove_if(kept.begin(), kept.end(),
                                          [&](int state) {
                                              if (seen[state] != 0) {
                                                  return false;
                                              }
                                              // The flag falls with the list entry, so later
                                              // families of this round already see the smaller
                                              // set.
                                              allowed[animal][state] = 0;
                                              return true;
                                          }),
                           kept.end());
                changed = changed || kept.size() != before;
            };
            keep(static_cast<int>(young), seenYoung);
            keep(sire, seenSire);
            if (dam >= 0) {
                keep(dam, seenDam);
            }
        }
    }
}

int CLocusGroups::GetStateOf(int group, int genotype) const {
    int state = 0;
    for (const int locus : m_groups[group].loci) {
        state += m_space.GetPairOf(genotype, locus) * m_stride[locus];
    }
    return state;
}

void CLocusGroups::BuildTransmission() {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int pairs = m_space.GetPairCount(locus);
        for (int sire = 0; sire < pairs; ++sire) {
            const AllelePair s = m_space.GetPair(locus, sire);
            for (int dam = 0; dam < pairs; ++dam) {
                const AllelePair d = m_space.GetPair(locus, dam);
                // Each allele of one parent meets each of the other, 4 combinations in all: a sire
                // 0/0 with a dam 0/1 gives 0/0 twice and 0/1 twice. m_countsFromOne sums over the
                // dam's pairs, each counted once, so with 3 pairs a sire's row adds up to 12.
                for (const int fromSire : {s.first, s.second}) {
                    for (const int fromDam : {d.first, d.second}) {
                        const int young = m_space.GetPairIndex(locus, {fromSire, fromDam});
                        ++m_counts[locus][sire][dam][young];
                        ++m_countsFromOne[locus][sire][young];
                    }
                }
            }
        }
    }
}
