/*
 * Turns one group of loci over a pedigree into numbered variables with lists of possible values,
 * and factors that tie those variables together. The constructor works in a fixed order: pair
 * variables animal by animal, then box variables, then the factors, which need both numberings
 * finished. SplitIntoBoxes cuts an animal's recorded states into products of per-locus sets, and
 * the constructor narrows them to the states still left. The other methods only read the finished
 * lists.
 */
#include "pedigree/locusvariables.h"

#include <algorithm>
#include <map>

CLocusVariables::CLocusVariables(const CLocusGroups& groups, int group, const Pedigree& pedigree)
    : m_groups(groups), m_loci(groups.GetLoci(group)), m_boxVariable(pedigree.size(), -1) {
    const int loci = GetLocusCount();
    const CGenotypeSpace& space = groups.GetSpace();
    // Animals with the same recorded states share one split. With a single locus the entry stays
    // empty, so no box is kept and no animal gets a box variable.
    std::map<std::vector<int>, Boxes> split;
    std::vector<std::vector<int>> boxValues;
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        const std::vector<int>& states = groups.GetStates(group, static_cast<int>(animal));
        const std::vector<int>& recorded =
            groups.GetRecordedStates(group, static_cast<int>(animal));
        auto [at, added] = split.try_emplace(recorded);
        if (added && loci > 1) {
            at->second = SplitIntoBoxes(recorded);
        }
        // Each box narrowed to the pairs of the states that are left in it.
        Boxes kept;
        for (const std::vector<std::vector<char>>& box : at->second) {
            std::vector<std::vector<char>> narrowed(static_cast<std::size_t>(loci));
            for (int l = 0; l < loci; ++l) {
                narrowed[l].assign(static_cast<std::size_t>(space.GetPairCount(m_loci[l])), 0);
            }
            // A box with none of the animal's remaining states is dropped, so box numbers count
            // the kept boxes and can differ from positions in the shared split.
            bool any = false;
            for (const int state : states) {
                bool inside = true;
                for (int l = 0; l < loci && inside; ++l) {
                    inside = box[l][groups.GetPairOf(state, m_loci[l])] != 0;
                }
                if (inside) {
                    any = true;
                    for (int l = 0; l < loci; ++l) {
                        narrowed[l][groups.GetPairOf(state, m_loci[l])] = 1;
                    }
                }
            }
            if (any) {
                kept.push_back(std::move(narrowed));
            }
        }
        for (int l = 0; l < loci; ++l) {
            // Adding one variable per locus in this order gives the index that GetVariable
            // computes. Several states can share a pair, so duplicates are removed.
            std::vector<int>& values = m_values.emplace_back();
            m_animalOf.push_back(static_cast<int>(animal));
            for (const int state : states) {
                values.push_back(groups.GetPairOf(state, m_loci[l]));
            }
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
        }
        if (kept.size() > 1) {
            // For now this is the position in m_boxes, since the number of pair variables is known
            // only after the last animal.
            m_boxVariable[animal] = static_cast<int>(m_boxes.size());
            boxValues.emplace_back(kept.size());
            m_boxes.push_back(std::move(kept));
        }
    }
    const int boxBase = static_cast<int>(m_values.size());
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        if (m_boxVariable[animal] >= 0) {
            // The list is looked up before the base is added below. With 3 animals and 2 loci the
            // base is 6, so the first animal with several boxes gets variable 6 and the next one
            // 7.
            std::vector<int>& values = boxValues[m_boxVariable[animal]];
            for (std::size_t box = 0; box < values.size(); ++box) {
                values[box] = static_cast<int>(box);
            }
            m_boxVariable[animal] += boxBase;
        }
    }
    for (std::vector<int>& values : boxValues) {
        m_values.push_back(std::move(values));
    }
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        if (m_boxVariable[animal] >= 0) {
            m_animalOf.push_back(static_cast<int>(animal));
        }
    }

    for (std::size_t young = 0; young < pedigree.size(); ++young) {
        const PedigreeAnimal& record = pedigree[young];
        if (record.sire < 0 && record.dam < 0) {
            continue;
        }
        // A lone recorded parent takes the sire's place whichever it is: sire -1 and dam 5 give
        // first 5 and second -1.
        const int first = record.sire >= 0 ? record.sire : record.dam;
        const int second = record.sire >= 0 ? record.dam : -1;
        for (int l = 0; l < loci; ++l) {
            Factor& factor = m_factors.emplace_back();
            factor.at = l;
            factor.young = static_cast<int>(young);
            factor.sire = first;
            factor.dam = second;
            // The order young, first parent, second parent marks the roles and is not sorted;
            // CTreeCalibration::Factor reads them by position.
            factor.variables = {GetVariable(factor.young, l), GetVariable(first, l)};
            if (second >= 0) {
                factor.variables.push_back(GetVariable(second, l));
            }
        }
    }
    for (std::size_t animal = 0; animal < pedigree.size(); ++animal) {
        if (m_boxVariable[animal] < 0) {
            continue;
        }
        for (int l = 0; l < loci; ++l) {
            Factor& factor = m_factors.emplace_back();
            factor.at = l;
            factor.young = static_cast<int>(animal);
            factor.box = true;
            factor.variables = {GetVariable(factor.young, l), m_boxVariable[animal]};
        }
    }
}

std::vector<int> CLocusVariables::GetSizes() const {
    std::vector<int> sizes;
    sizes.reserve(m_values.size());
    for (const std::vector<int>& values : m_values) {
        sizes.push_back(static_cast<int>(values.size()));
    }
    return sizes;
}

bool CLocusVariables::BoxHolds(int animal, int box, int at, int pair) const {
    const int boxVariable = m_boxVariable[animal];
    // The box variables come last, so this is the constructor's base again. The animal must have a
    // box variable: with -1 the index would fall below 0.
    const int boxBase = static_cast<int>(m_values.size() - m_boxes.size());
    return m_boxes[boxVariable - boxBase][box][at][pair] != 0;
}

// Disjoint boxes whose union is the states: the pairs of the first locus that leave the same
// rest go together, and the rest is split the same way.
CLocusVariables::Boxes CLocusVariables::SplitIntoBoxes(const std::vector<int>& states) const {
    const CGenotypeSpace& space = m_groups.GetSpace();
    const int loci = GetLocusCount();
    using Tuple = std::vector<int>;
    const auto split = [&](const auto& self, const std::vector<Tuple>& tuples, int at) -> Boxes {
        // Past the last locus one box is left with empty flag lists, and each level fills its own
        // locus on the way back.
        if (at == loci) {
            return Boxes(1, std::vector<std::vector<char>>(static_cast<std::size_t>(loci)));
        }
        std::map<int, std::vector<Tuple>> rests;
        for (const Tuple& tuple : tuples) {
            Tuple rest = tuple;
            rest[at] = 0;
            rests[tuple[at]].push_back(std::move(rest));
        }
        // Pairs with equal sorted rests combine freely with that rest, so they share a box. The
        // states (1,3), (1,4), (2,3), (2,4), (5,3) give pairs 1 and 2 the rest {3,4} and pair 5
        // the rest {3}: two boxes, {5} x {3} and {1,2} x {3,4}.
        std::map<std::vector<Tuple>, std::vector<int>> pairsOf;
        for (auto& [pair, rest] : rests) {
            std::sort(rest.begin(), rest.end());
            pairsOf[rest].push_back(pair);
        }
        Boxes boxes;
        for (const auto& [rest, pairs] : pairsOf) {
            for (std::vector<std::vector<char>>& box : self(self, rest, at + 1)) {
                box[at].assign(static_cast<std::size_t>(space.GetPairCount(m_loci[at])), 0);
                for (const int pair : pairs) {
                    box[at][pair] = 1;
                }
                boxes.push_back(std::move(box));
            }
        }
        return boxes;
    };
    std::vector<Tuple> tuples;
    for (const int state : states) {
        Tuple& tuple = tuples.emplace_back();
        for (const int locus : m_loci) {
            tuple.push_back(m_groups.GetPairOf(state, locus));
        }
    }
    return split(split, tuples, 0);
}
