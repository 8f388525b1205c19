/*
 * Splits the loci into groups and works out, per group and animal, which states stay possible. The
 * constructor joins loci that share a part of some animal's record, gives each locus a stride
 * within its group, lists the states each record allows, fills the transmission counts and at last
 * prunes the states against parents and young. The order matters: numbering states needs the
 * strides, and pruning needs both the recorded states and the counts. The genotype space is kept
 * by reference and must outlive the object.
 */
#include "pedigree/locusgroups.h"

#include "pedigree/allowedgenotypes.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <numeric>

CLocusGroups::CLocusGroups(const CGenotypeSpace& space, const CColourTable& colours,
                           const Pedigree& pedigree)
    : m_space(space) {
    CAllowedGenotypes allowedSets(space, colours);
    std::vector<const CAllowedGenotypes::Allowed*> allowed;
    allowed.reserve(pedigree.size());
    std::array<int, kColourLocusCount> root{};
    std::iota(root.begin(), root.end(), 0);
    // Follows the links to the locus that stands for its whole set; two loci are tied when they
    // end at the same one.
    const auto find = [&root](int locus) {
        while (root[locus] != locus) {
            locus = root[locus];
        }
        return locus;
    };
    for (const PedigreeAnimal& animal : pedigree) {
        allowed.push_back(&allowedSets.Of(animal));
        for (const unsigned part : allowed.back()->parts) {
            // A part is a mask of loci, each of them tied to the lowest: for binary 10100, locus 4
            // is joined to locus 2. A part with a single locus ties nothing.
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
        // The locus standing for the set can be a later one than this. Its slot is filled now and
        // read again on its own turn, so the whole set gets one number, and groups are numbered in
        // the order of their lowest loci.
        const int top = find(locus);
        if (m_groupOf[top] < 0) {
            m_groupOf[top] = static_cast<int>(m_groups.size());
            m_groups.emplace_back();
        }
        m_groupOf[locus] = m_groupOf[top];
        m_groups[m_groupOf[locus]].loci.push_back(locus);
    }
    for (Group& group : m_groups) {
        // Goes backwards so that the last locus has stride 1. With 3 and 6 pairs at two loci, the
        // strides are 6 and 1 and there are 18 states; pairs 2 and 5 make state 17, and 17 / 6 % 3
        // gives the 2 back.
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
                // Genotypes that differ only outside the group fall on the same state. Marking
                // first and listing afterwards gives each state once, in rising order.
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
    // Has to run before the elimination, which reads the counts to tell which young two parents
    // can have.
    BuildTransmission();
    for (int group = 0; group < GetGroupCount(); ++group) {
        m_groups[group].states = m_groups[group].recorded;
        EliminateStates(group, pedigree);
    }
}

// A state stays while it is part of at least one combination of sire, dam and young states that
// the transmission allows. After the first round a family is queued only when a member has lost a
// state, and states never come back, so the loop ends. When no combination fits in a family that
// is looked at, the lists of all its recorded members become empty.
void CLocusGroups::EliminateStates(int group, const Pedigree& pedigree) {
    std::vector<std::vector<int>>& states = m_groups[group].states;
    const std::vector<int>& loci = m_groups[group].loci;
    const std::size_t stateCount = static_cast<std::size_t>(GetStateCount(group));
    // Rounded up: 130 states need 3 words.
    const std::size_t words = (stateCount + 63) / 64;
    using Word = std::uint64_t;
    const auto set = [](Word* bits, int state) { bits[state / 64] |= Word{1} << (state % 64); };
    const auto has = [](const Word* bits, int state) {
        return (bits[state / 64] >> (state % 64) & 1U) != 0;
    };
    // Sets of states as bits. Per locus of the group, sire's pair and dam's pair: the states
    // whose pair there a young of the two can have. The young of two states are the states in
    // all of their loci's sets.
    const auto fromParents = [&](std::size_t at, int sire, int dam) {
        return ((at * CGenotypeSpace::kMaxPairs + static_cast<std::size_t>(sire)) *
                    CGenotypeSpace::kMaxPairs +
                static_cast<std::size_t>(dam)) *
               words;
    };
    // The offset of the locus one past the last is the size of the whole table.
    std::vector<Word> youngOf(fromParents(loci.size(), 0, 0), 0);
    std::vector<int> pairs(stateCount * loci.size()); // per state, its pair at each locus
    for (std::size_t state = 0; state < stateCount; ++state) {
        for (std::size_t at = 0; at < loci.size(); ++at) {
            const int locus = loci[at];
            const int pair = GetPairOf(static_cast<int>(state), locus);
            pairs[state * loci.size() + at] = pair;
            for (int sire = 0; sire < m_space.GetPairCount(locus); ++sire) {
                for (int dam = 0; dam < m_space.GetPairCount(locus); ++dam) {
                    if (m_counts[locus][sire][dam][pair] != 0) {
                        set(&youngOf[fromParents(at, sire, dam)], static_cast<int>(state));
                    }
                }
            }
        }
    }
    // Per animal, the states allowed so far.
    std::vector<Word> allowed(pedigree.size() * words, 0);
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        for (const int state : states[animal]) {
            set(&allowed[animal * words], state);
        }
    }
    // A family is a young with its parents, named by the young; the families each animal is
    // part of, as the young or as a parent.
    const auto parentsOf = [&pedigree](std::size_t young) {
        const PedigreeAnimal& record = pedigree[young];
        // A lone dam moves into first place, so below, sire means the first known parent, and a
        // negative one means that neither is recorded.
        return record.sire >= 0 ? std::make_pair(record.sire, record.dam)
                                : std::make_pair(record.dam, -1);
    };
    std::vector<std::vector<int>> familiesOf(pedigree.size());
    std::deque<int> queue;
    std::vector<char> queued(pedigree.size(), 0);
    for (std::size_t young = 0; young < pedigree.size(); ++young) {
        const auto [sire, dam] = parentsOf(young);
        if (sire < 0) {
            continue;
        }
        for (const int member : {static_cast<int>(young), sire, dam}) {
            if (member >= 0) {
                familiesOf[member].push_back(static_cast<int>(young));
            }
        }
        queue.push_back(static_cast<int>(young));
        queued[young] = 1;
    }
    std::vector<Word> seenYoung(words);
    std::vector<char> seenSire(stateCount);
    std::vector<char> seenDam(stateCount);
    std::vector<const Word*> rows(loci.size());
    // An unrecorded parent may have any state.
    std::vector<int> anyState(stateCount);
    std::iota(anyState.begin(), anyState.end(), 0);
    // A family once looked at allows every state left to its members, until one of them loses
    // a state in another family: only the families of such an animal are looked at again.
    while (!queue.empty()) {
        const int family = queue.front();
        queue.pop_front();
        queued[family] = 0;
        const auto [sire, dam] = parentsOf(static_cast<std::size_t>(family));
        const std::vector<int>& dams = dam >= 0 ? states[dam] : anyState;
        // Dropping states only saves work later: a family too big to look at is left be.
        if (states[sire].size() * dams.size() > kMaxParentStates) {
            continue;
        }
        const Word* const allowedYoung = &allowed[static_cast<std::size_t>(family) * words];
        std::fill(seenYoung.begin(), seenYoung.end(), 0);
        std::fill(seenSire.begin(), seenSire.end(), 0);
        std::fill(seenDam.begin(), seenDam.end(), 0);
        for (const int s : states[sire]) {
            for (const int d : dams) {
                for (std::size_t at = 0; at < loci.size(); ++at) {
                    rows[at] = &youngOf[fromParents(at, pairs[s * loci.size() + at],
                                                    pairs[d * loci.size() + at])];
                }
                Word any = 0;
                for (std::size_t word = 0; word < words; ++word) {
                    // What is left after all rows are the young's allowed states whose pair at
                    // every locus these two parents can give. One such state is enough to keep
                    // both s and d.
                    Word bits = allowedYoung[word];
                    for (const Word* row : rows) {
                        bits &= row[word];
                    }
                    seenYoung[word] |= bits;
                    any |= bits;
                }
                if (any != 0) {
                    seenSire[s] = seenDam[d] = 1;
                }
            }
        }
        // The calls below use marks made before any state was dropped, so their order does not
        // matter. This family is not queued again, because the states kept were marked together
        // with the partners that support them.
        const auto keep = [&](int animal, const auto& seen) {
            std::vector<int>& kept = states[animal];
            const std::size_t before = kept.size();
            Word* const bits = &allowed[static_cast<std::size_t>(animal) * words];
            kept.erase(std::remove_if(kept.begin(), kept.end(),
                                      [&](int state) {
                                          if (seen(state)) {
                                              return false;
                                          }
                                          bits[state / 64] &= ~(Word{1} << (state % 64));
                                          return true;
                                      }),
                       kept.end());
            if (kept.size() == before) {
                return;
            }
            for (const int other : familiesOf[animal]) {
                if (other != family && queued[other] == 0) {
                    queued[other] = 1;
                    queue.push_back(other);
                }
            }
        };
        keep(family, [&](int state) { return has(seenYoung.data(), state); });
        keep(sire, [&](int state) { return seenSire[state] != 0; });
        // Without a second parent, d ran over anyState and there is no list to prune.
        if (dam >= 0) {
            keep(dam, [&](int state) { return seenDam[state] != 0; });
        }
    }
}

// Adds up pair times stride over the group's loci, which GetPairOf undoes for each of them.
int CLocusGroups::GetStateOf(int group, int genotype) const {
    int state = 0;
    for (const int locus : m_groups[group].loci) {
        state += m_space.GetPairOf(genotype, locus) * m_stride[locus];
    }
    return state;
}

// Tries the four allele choices for every two parental pairs. A parent with two equal alleles
// counts twice: from (a, a) and (a, b), the young's (a, a) and (a, b) get 2 each. It adds onto
// tables that start at zero, so it may run only once.
void CLocusGroups::BuildTransmission() {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int pairs = m_space.GetPairCount(locus);
        for (int sire = 0; sire < pairs; ++sire) {
            const AllelePair s = m_space.GetPair(locus, sire);
            for (int dam = 0; dam < pairs; ++dam) {
                const AllelePair d = m_space.GetPair(locus, dam);
                for (const int fromSire : {s.first, s.second}) {
                    for (const int fromDam : {d.first, d.second}) {
                        const int young = m_space.GetPairIndex(locus, {fromSire, fromDam});
                        ++m_counts[locus][sire][dam][young];
                        // Every dam pair counts alike here, so a sire's row sums to 4 times the
                        // number of pairs, 24 for 6 pairs. An entry has to fit an unsigned char.
                        ++m_countsFromOne[locus][sire][young];
                    }
                }
            }
        }
    }
}
