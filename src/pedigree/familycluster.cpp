/*
 * Passes messages at one locus between families and the animals in them, with families that form
 * short loops taken together. Merge sorts the families into clusters, joining them as long as the
 * combinations of their parents' values stay within kMaxEntries. The constructor lays out one
 * cluster: its parents form the core, the other young are leaves, and the inheritance counts are
 * tabulated once. Update then walks over every combination of the core's values and sums each leaf
 * out separately, so its work grows by a product over the parents but just by a sum over the
 * leaves. Loops inside a cluster are thereby summed exactly.
 */
#include "pedigree/familycluster.h"

#include <algorithm>
#include <numeric>

namespace {
// Keeps each variable once, in order of first appearance. A parent listed twice would count twice
// in the size of a core and get two digits in Update.
void Add(std::vector<int>& variables, int variable) {
    if (std::find(variables.begin(), variables.end(), variable) == variables.end()) {
        variables.push_back(variable);
    }
}
} // namespace

// A union-find over the family indices. The families are taken by value because they are moved
// into the clusters at the end.
std::vector<std::vector<CFamilyCluster::Family>>
CFamilyCluster::Merge(const CLocusVariables& variables, std::vector<Family> families) {
    const std::size_t count = families.size();
    std::vector<int> root(count);
    std::iota(root.begin(), root.end(), 0);
    std::vector<std::vector<int>> parents(count); // of each root's families together
    // For each variable the family it is a young of, or -1 for one that is a young of none.
    std::vector<int> parentalFamily(variables.GetSizes().size(), -1);
    for (std::size_t family = 0; family < count; ++family) {
        parents[family] = {families[family].sire};
        if (families[family].dam >= 0) {
            parents[family].push_back(families[family].dam);
        }
        for (const int young : families[family].young) {
            parentalFamily[young] = static_cast<int>(family);
        }
    }
    // Follows the links to the root and shortens the path on the way: with root = {0, 0, 1},
    // find(2) sets root[2] to 0 and returns 0.
    const auto find = [&root](int family) {
        while (root[family] != family) {
            family = root[family] = root[root[family]];
        }
        return family;
    };
    // The number of combinations of the core's values, as a double so that a long product cannot
    // overflow an integer.
    const auto entries = [&](const std::vector<int>& core) {
        double product = 1;
        for (const int variable : core) {
            product *= static_cast<double>(variables.GetValues(variable).size());
        }
        return product;
    };
    // Joins two clusters unless their common core would get too big; then both stay as they were,
    // and the loop between them is left open to approximation. The smaller index becomes the root,
    // so a root is the first family of its cluster. Parents shared by both count once: {0, 1} and
    // {1, 2} give {0, 1, 2}, at three values each 27 combinations instead of 81.
    const auto merge = [&](int first, int second) {
        const int a = find(first);
        const int b = find(second);
        if (a == b) {
            return;
        }
        std::vector<int> core = parents[std::min(a, b)];
        for (const int variable : parents[std::max(a, b)]) {
            Add(core, variable);
        }
        if (entries(core) > kMaxEntries) {
            return;
        }
        root[std::max(a, b)] = std::min(a, b);
        parents[std::min(a, b)] = std::move(core);
    };
    const auto isParentIn = [&](int variable, int family) {
        return families[family].sire == variable || families[family].dam == variable;
    };
    // Two families share two variables where siblings are mated (their parents' family) or a
    // parent with its young (the young's family); beyond that, a mating of half siblings, or of
    // an animal with its parent's half sibling or sibling, closes a short loop through the
    // families up to the ancestor the two share, which are taken together as well.
    for (std::size_t family = 0; family < count; ++family) {
        const int sire = families[family].sire;
        const int dam = families[family].dam;
        if (dam < 0) {
            continue;
        }
        const int self = static_cast<int>(family);
        const int ofSire = parentalFamily[sire];
        const int ofDam = parentalFamily[dam];
        if (ofSire >= 0 && (ofSire == ofDam || isParentIn(dam, ofSire))) {
            merge(self, ofSire);
        }
        if (ofDam >= 0 && isParentIn(sire, ofDam)) {
            merge(self, ofDam);
        }
    }
    // Half siblings as an example: family 0 has parents 0 and 1 and young 3, family 1 has parents
    // 0 and 2 and young 4, family 2 mates 3 with 4. Both sides find ancestor 0, by way of families
    // 0 and 1, so all three are joined with core {0, 1, 2, 3, 4}.
    for (std::size_t family = 0; family < count; ++family) {
        const int sire = families[family].sire;
        const int dam = families[family].dam;
        if (dam < 0) {
            continue;
        }
        const int self = static_cast<int>(family);
        // The ancestors of each within two generations, each with the families up to it.
        const auto ancestors = [&](int animal) {
            std::vector<std::pair<int, std::vector<int>>> found;
            const int own = parentalFamily[animal];
            // Without a parental family there is nothing to climb.
            if (own < 0) {
                return found;
            }
            for (const int parent : {families[own].sire, families[own].dam}) {
                if (parent < 0) {
                    continue;
                }
                found.push_back({parent, {own}});
                const int above = parentalFamily[parent];
                if (above < 0) {
                    continue;
                }
                for (const int grand : {families[above].sire, families[above].dam}) {
                    if (grand >= 0) {
                        found.push_back({grand, {own, above}});
                    }
                }
            }
            return found;
        };
        const auto ofSireSide = ancestors(sire);
        // An ancestor can be found along several lines; merging again what is already together
        // does nothing. Each step is tried by itself, so if one is refused the others may still be
        // joined.
        for (const auto& [ancestor, path] : ancestors(dam)) {
            for (const auto& [other, otherPath] : ofSireSide) {
                if (other != ancestor) {
                    continue;
                }
                for (const int step : path) {
                    merge(self, step);
                }
                for (const int step : otherPath) {
                    merge(self, step);
                }
            }
        }
    }
    // Roots being the smallest indices, the clusters come out in order of their first family, and
    // the families within one keep their given order. Nothing may read the families by index after
    // this loop, as they are moved out.
    std::vector<std::vector<Family>> clusters;
    std::vector<int> clusterOf(count, -1);
    for (std::size_t family = 0; family < count; ++family) {
        const int top = find(static_cast<int>(family));
        if (clusterOf[top] < 0) {
            clusterOf[top] = static_cast<int>(clusters.size());
            clusters.emplace_back();
        }
        clusters[clusterOf[top]].push_back(std::move(families[family]));
    }
    return clusters;
}

// Variables are numbered within the cluster: first the core, that is every parent once, then the
// leaves. Messages in Update follow this numbering.
CFamilyCluster::CFamilyCluster(const CLocusGroups& groups, const CLocusVariables& variables, int at,
                               std::vector<Family> families)
    : m_groups(groups), m_locusVariables(variables), m_locus(variables.GetLocus(at)) {
    for (const Family& family : families) {
        Add(m_variables, family.sire);
        if (family.dam >= 0) {
            Add(m_variables, family.dam);
        }
    }
    // Fixed before any leaf is appended; it is the border between the two kinds.
    m_core = m_variables.size();
    // Position within the core or -1; the search stops at the border, so leaves added meanwhile
    // are not looked at.
    const auto coreIndex = [&](int variable) {
        const auto found =
            std::find(m_variables.begin(),
                      m_variables.begin() + static_cast<std::ptrdiff_t>(m_core), variable);
        return found == m_variables.begin() + static_cast<std::ptrdiff_t>(m_core)
                   ? -1
                   : static_cast<int>(found - m_variables.begin());
    };
    for (const Family& family : families) {
        Part& part = m_parts.emplace_back();
        part.sire = coreIndex(family.sire);
        part.dam = family.dam >= 0 ? coreIndex(family.dam) : -1;
        for (const int young : family.young) {
            // A young that is itself a parent in this cluster already has its place in the core
            // and must not get a second one as a leaf.
            if (const int index = coreIndex(young); index >= 0) {
                part.coreYoung.push_back(index);
            } else {
                // Leaves are numbered from 0, so this has to be taken before the young is
                // appended.
                part.leaves.push_back(static_cast<int>(m_variables.size() - m_core));
                m_leafPart.push_back(static_cast<int>(m_parts.size()) - 1);
                m_variables.push_back(young);
            }
        }
    }
    // The counts of every young's pairs over its parents', made once.
    const auto counts = [&](const Part& part, int young) {
        const std::vector<int>& sires =
            variables.GetValues(m_variables[static_cast<std::size_t>(part.sire)]);
        // Gives a missing dam one dummy value, so the same indexing works with a dam axis of
        // length 1; Count does not look at the value then.
        static const std::vector<int> kNone = {0};
        const std::vector<int>& dams =
            part.dam >= 0 ? variables.GetValues(m_variables[static_cast<std::size_t>(part.dam)])
                          : kNone;
        const std::vector<int>& pairs = variables.GetValues(young);
        std::vector<double> table;
        table.reserve(sires.size() * dams.size() * pairs.size());
        for (const int sire : sires) {
            for (const int dam : dams) {
                for (const int pair : pairs) {
                    table.push_back(Count(part, sire, dam, pair));
                }
            }
        }
        return table;
    };
    for (Part& part : m_parts) {
        for (const int young : part.coreYoung) {
            part.counts.push_back(counts(part, m_variables[static_cast<std::size_t>(young)]));
        }
    }
    // In leaf order, side by side with m_leafPart.
    for (std::size_t leaf = 0; leaf < m_leafPart.size(); ++leaf) {
        m_leafCounts.push_back(counts(m_parts[m_leafPart[leaf]], m_variables[m_core + leaf]));
    }
}

// With just one parent recorded, the count depends on the sire's pair alone and damPair is
// ignored.
double CFamilyCluster::Count(const Part& part, int sirePair, int damPair, int young) const {
    return part.dam >= 0 ? m_groups.GetCount(m_locus, sirePair, damPair, young)
                         : m_groups.GetCountFromOne(m_locus, sirePair, young);
}

// Each outgoing message is the sum, over the values of all other variables, of the counts times
// their incoming messages; a variable's own incoming message is left out. The two arguments must
// be different objects, as out is reset while in is still being read. Messages are not normalised.
// Returns false, with out untouched, if a leaf's message fits no combination of its parents; if no
// combination of the core has weight, it returns true and out is all zero.
bool CFamilyCluster::Update(const std::vector<std::vector<double>>& in,
                            std::vector<std::vector<double>>& out) const {
    const std::size_t core = m_core;
    const std::size_t leaves = m_variables.size() - core;
    const auto values = [&](std::size_t index) -> const std::vector<int>& {
        return m_locusVariables.GetValues(m_variables[index]);
    };
    const auto damSize = [&](const Part& part) {
        return part.dam >= 0 ? values(static_cast<std::size_t>(part.dam)).size() : 1;
    };
    // Per leaf, what it gives each combination of its family's parents, scaled to at most 1.
    std::vector<std::vector<double>> gives(leaves);
    for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
        const Part& part = m_parts[m_leafPart[leaf]];
        const std::vector<int>& sires = values(static_cast<std::size_t>(part.sire));
        const std::size_t dams = damSize(part);
        const std::vector<int>& pairs = values(core + leaf);
        std::vector<double>& given = gives[leaf];
        given.assign(sires.size() * dams, 0);
        double top = 0;
        const std::vector<double>& table = m_leafCounts[leaf];
        for (std::size_t k = 0; k < given.size(); ++k) {
            for (std::size_t y = 0; y < pairs.size(); ++y) {
                given[k] += table[k * pairs.size() + y] * in[core + leaf][y];
            }
            top = std::max(top, given[k]);
        }
        // No parents could have this young with the values its message allows.
        if (!(top > 0)) {
            return false;
        }
        // Weights 2 and 4 become 0.5 and 1. The common factor does not change the proportions
        // within a message, and the product over a big litter keeps to a better range.
        for (double& weight : given) {
            weight /= top;
        }
    }
    out.assign(m_variables.size(), {});
    for (std::size_t index = 0; index < core; ++index) {
        out[index].assign(values(index).size(), 0);
    }
    // Gathers the weight of everything but the leaf itself, to be turned into the leaf's message
    // after the walk.
    std::vector<std::vector<double>> held(leaves); // per leaf, over its parents' combinations
    for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
        held[leaf].assign(gives[leaf].size(), 0);
    }
    // One digit per core variable, an index into its values; together they name the current
    // combination.
    std::vector<std::size_t> digits(core, 0);
    std::vector<std::size_t> combination(leaves); // of each leaf's parents
    std::vector<double> before(core + 1);
    std::vector<double> leafBefore(leaves + 1);
    for (bool more = true; more;) {
        double base = 1;
        for (const Part& part : m_parts) {
            const std::size_t sire = digits[static_cast<std::size_t>(part.sire)];
            const std::size_t dams = damSize(part);
            const std::size_t dam = part.dam >= 0 ? digits[static_cast<std::size_t>(part.dam)] : 0;
            // Young inside the core have a fixed value here, so their counts multiply the
            // combination directly. A zero count rules it out, and the rest need not be looked up.
            for (std::size_t i = 0; i < part.coreYoung.size() && base > 0; ++i) {
                const auto young = static_cast<std::size_t>(part.coreYoung[i]);
                base *= part.counts[i][(sire * dams + dam) * values(young).size() + digits[young]];
            }
            for (const int leaf : part.leaves) {
                combination[static_cast<std::size_t>(leaf)] = sire * dams + dam;
            }
        }
        if (base > 0) {
            // before[k] is the base times the incoming weights of the variables ahead of k.
            // Together with the product from the end it leaves out exactly one factor without
            // dividing, which would fail for a weight of 0. With base 4 and weights 0.5, 0.2 and
            // 0, the third variable still receives 4 * 0.5 * 0.2 = 0.4.
            before[0] = base;
            for (std::size_t k = 0; k < core; ++k) {
                before[k + 1] = before[k] * in[k][digits[k]];
            }
            leafBefore[0] = 1;
            for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
                leafBefore[leaf + 1] = leafBefore[leaf] * gives[leaf][combination[leaf]];
            }
            // What lies after each core variable and each leaf, multiplied from the end.
            double after = leafBefore[leaves];
            for (std::size_t k = core; k-- > 0;) {
                out[k][digits[k]] += before[k] * after;
                after *= in[k][digits[k]];
            }
            double leafAfter = 1;
            // The same for the leaves: the whole core with its messages, times what all other
            // leaves give.
            for (std::size_t leaf = leaves; leaf-- > 0;) {
                held[leaf][combination[leaf]] += before[core] * leafBefore[leaf] * leafAfter;
                leafAfter *= gives[leaf][combination[leaf]];
            }
        }
        // Counts on like an odometer, the last variable fastest: with sizes 2 and 3, (0, 2) is
        // followed by (1, 0). When the first digit wraps as well, more stays false and the walk
        // ends after 6 combinations.
        more = false;
        for (std::size_t k = core; k-- > 0 && !more;) {
            more = ++digits[k] < values(k).size();
            if (!more) {
                digits[k] = 0;
            }
        }
    }
    // Carries the gathered weight of each parental combination over to the leaf's pairs through
    // the same counts. Doing it once here, not inside the walk, keeps the leaf's values out of the
    // product.
    for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
        const std::vector<int>& pairs = values(core + leaf);
        std::vector<double>& message = out[core + leaf];
        message.assign(pairs.size(), 0);
        const std::vector<double>& table = m_leafCounts[leaf];
        for (std::size_t k = 0; k < held[leaf].size(); ++k) {
            if (held[leaf][k] == 0) {
                continue;
            }
            for (std::size_t y = 0; y < pairs.size(); ++y) {
                message[y] += held[leaf][k] * table[k * pairs.size() + y];
            }
        }
    }
    return true;
}
