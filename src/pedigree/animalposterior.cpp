/*
 * Turns the weights of one animal's states in each group of loci into probabilities: of the pairs
 * at a locus, of hidden recessive alleles and of whole genotypes. The constructor does it all in
 * order: it settles which groups are inexact, sums the weights, fills pairs and carried alleles
 * locus by locus, and lists the genotypes last. With exact groups it works in whole numbers and
 * reduced fractions. One inexact group is enough to send the genotype list through
 * ApproximateGenotypes, while the pairs of the exact groups stay exact.
 */
#include "pedigree/animalposterior.h"

#include <algorithm>
#include <numeric>

CAnimalPosterior::CAnimalPosterior(const CLocusGroups& groups, int animal,
                                   const std::vector<std::vector<mpz_class>>& given,
                                   const std::vector<std::vector<double>>& approximate) {
    const CGenotypeSpace& space = groups.GetSpace();
    // An approximate group of one state above 0 is certain of it; the others are taken in
    // floating point.
    std::vector<std::vector<mpz_class>> certain;
    std::vector<char> inexact(static_cast<std::size_t>(groups.GetGroupCount()), 0);
    for (std::size_t group = 0; group < approximate.size(); ++group) {
        const std::vector<double>& shares = approximate[group];
        if (shares.empty()) {
            continue;
        }
        // The given weights are copied only once an approximate group turns up; without one they
        // are read in place.
        if (certain.empty()) {
            certain = given;
        }
        certain[group].assign(shares.size(), 0);
        if (std::count_if(shares.begin(), shares.end(), [](double share) { return share > 0; }) ==
            1) {
            // The one state left gets the weight 1 and the others 0, so from here on the group
            // counts as exact with a total of 1.
            certain[group][static_cast<std::size_t>(
                std::find_if(shares.begin(), shares.end(), [](double share) { return share > 0; }) -
                shares.begin())] = 1;
        } else {
            inexact[group] = 1;
        }
    }
    const std::vector<std::vector<mpz_class>>& marginals = certain.empty() ? given : certain;
    // Per group, the total of the weights of the animal's states.
    std::vector<mpz_class> totals(marginals.size(), 0);
    mpz_class total = 1;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        if (inexact[group] != 0) {
            // An inexact group has no whole-number weights. A total of 1 leaves the product below
            // unchanged, so that a product of 0 tells of an exact group without a possible state.
            totals[group] = 1;
            continue;
        }
        for (const mpz_class& weight : marginals[group]) {
            totals[group] += weight;
        }
        total *= totals[group];
    }
    // Some exact group has no state above 0: the lists stay empty, and nothing below divides by 0.
    if (total == 0) {
        return;
    }
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int group = groups.GetGroupOf(locus);
        const std::vector<int>& states = groups.GetStates(group, animal);
        if (inexact[group] != 0) {
            m_approximateLocus[locus] = true;
            std::vector<double> pairs(static_cast<std::size_t>(space.GetPairCount(locus)), 0);
            for (std::size_t i = 0; i < states.size(); ++i) {
                // States of a group that differ only at its other loci hold the same pair here, so
                // their shares add up.
                pairs[groups.GetPairOf(states[i], locus)] += approximate[group][i];
            }
            for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
                if (pairs[pair] > 0) {
                    m_pairs[locus].push_back(
                        {static_cast<int>(pair), mpq_class(pairs[pair]), true});
                }
            }
            // One pair left is certain: the propagation's 0s are exact.
            if (m_pairs[locus].size() == 1) {
                // The sum may be slightly off 1, so it is replaced by exactly 1. The flag is
                // cleared before the carried alleles of this locus are worked out, which makes
                // them exact too.
                m_pairs[locus].front() = {m_pairs[locus].front().item, 1, false};
                m_approximateLocus[locus] = false;
            }
        } else {
            std::vector<mpz_class> pairs(static_cast<std::size_t>(space.GetPairCount(locus)), 0);
            for (std::size_t i = 0; i < states.size(); ++i) {
                pairs[groups.GetPairOf(states[i], locus)] += marginals[group][i];
            }
            for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
                if (pairs[pair] != 0) {
                    m_pairs[locus].push_back(
                        {static_cast<int>(pair), mpq_class(pairs[pair], totals[group])});
                    // GMP does not reduce a fraction built from two numbers, yet its arithmetic
                    // expects reduced ones. Weights of 3 and 1 for one pair out of a total of 8
                    // give 4/8, stored as 1/2.
                    m_pairs[locus].back().probability.canonicalize();
                }
            }
        }
        // Carried: a recessive allele in some but not every state the record allows.
        const std::vector<int>& allowed = groups.GetRecordedStates(group, animal);
        // Allele 0 is left out, being the one that is not recessive. The test uses the states of
        // the animal's own record, not those that its relatives leave possible.
        for (int allele = 1; allele < space.GetLoci().GetLocus(locus).alleleCount; ++allele) {
            const auto holds = [&](int pair) {
                const AllelePair alleles = space.GetPair(locus, pair);
                return alleles.first == allele || alleles.second == allele;
            };
            const bool shown = std::all_of(allowed.begin(), allowed.end(), [&](int state) {
                return holds(groups.GetPairOf(state, locus));
            });
            if (shown) {
                continue;
            }
            mpq_class carried = 0;
            for (const ItemProbability& pair : m_pairs[locus]) {
                // A pair with the allele twice counts once, as this is the chance of holding it at
                // all. An allele whose chance comes to 0 is still listed.
                if (holds(pair.item)) {
                    carried += pair.probability;
                }
            }
            m_carried.push_back({locus, allele, carried, m_approximateLocus[locus]});
        }
    }
    if (std::find(inexact.begin(), inexact.end(), 1) != inexact.end()) {
        std::vector<std::vector<double>> shares(marginals.size());
        for (std::size_t group = 0; group < marginals.size(); ++group) {
            if (inexact[group] != 0) {
                shares[group] = approximate[group];
                continue;
            }
            for (const mpz_class& weight : marginals[group]) {
                // Divided as a fraction first: the weights can be too long for a double, their
                // quotient is not.
                shares[group].push_back(mpq_class(weight, totals[group]).get_d());
            }
        }
        ApproximateGenotypes(groups, animal, shares);
        return;
    }

    // Only the combinations of states above 0 are genotypes of the answer: each group's are
    // walked, its state's part of the genotype's index, its weight and the divisor that weight
    // shares with the total carried along. A group of one such state, its weight its total,
    // is left out of the weights and the total but for its part of the index: the same
    // fractions of shorter numbers.
    struct Part {
        // The part of the genotype's index that comes from this group's loci.
        int genotype;
        // Points into the marginals, which outlive the parts.
        const mpz_class* weight;
        // The greatest common divisor of the weight and the total, filled in once the total is
        // known.
        mpz_class shared;
    };
    std::vector<std::vector<Part>> parts;
    int fixed = 0; // the index's part from the groups left out
    mpz_class varying = 1;
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const std::vector<int>& states = groups.GetStates(group, animal);
        std::vector<Part>& own = parts.emplace_back();
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (marginals[group][i] != 0) {
                int genotype = 0;
                for (const int locus : groups.GetLoci(group)) {
                    genotype += groups.GetPairOf(states[i], locus) * space.GetStride(locus);
                }
                own.push_back(Part{genotype, &marginals[group][i], {}});
            }
        }
        // A single state above 0 has the probability 1 within its group, so dropping the group
        // from both weight and total changes no fraction.
        if (own.size() == 1) {
            fixed += own.front().genotype;
            parts.pop_back();
        } else {
            varying *= totals[group];
        }
    }
    // From here the total covers only the groups that still vary, and the divisors must be taken
    // against this one.
    total = varying;
    for (std::vector<Part>& own : parts) {
        for (Part& part : own) {
            mpz_gcd(part.shared.get_mpz_t(), part.weight->get_mpz_t(), total.get_mpz_t());
        }
    }
    const std::size_t groupCount = parts.size();
    std::vector<int> items;
    std::vector<mpz_class> weights;
    std::vector<std::size_t> chosen; // per genotype, its part in each group
    // If no group varies the count stays 1, and the one genotype gets the weight 1 over a total of
    // 1.
    std::size_t count = 1;
    for (const std::vector<Part>& own : parts) {
        count *= own.size();
    }
    // Reserved in full, so the long numbers are not moved while the list grows.
    items.reserve(count);
    weights.reserve(count);
    chosen.reserve(count * groupCount);
    std::vector<std::size_t> at(groupCount, 0);
    for (bool more = true; more;) {
        int& genotype = items.emplace_back(fixed);
        // The first product made at once, its limbs allocated once.
        mpz_class& weight = weights.emplace_back();
        if (groupCount == 0) {
            weight = 1;
        } else if (groupCount == 1) {
            weight = *parts[0][at[0]].weight;
        } else {
            weight = *parts[0][at[0]].weight * *parts[1][at[1]].weight;
        }
        for (std::size_t group = 0; group < groupCount; ++group) {
            genotype += parts[group][at[group]].genotype;
            if (group >= 2) {
                weight *= *parts[group][at[group]].weight;
            }
        }
        chosen.insert(chosen.end(), at.begin(), at.end());
        more = false;
        // Counts up like an odometer with the last group fastest: sizes 2 and 3 give (0,0), (0,1),
        // (0,2), (1,0) and so on. A group that runs over returns to 0 and carries to the one
        // before. When the first runs over too, more stays false and the walk ends.
        for (std::size_t group = parts.size(); group-- > 0 && !more;) {
            more = ++at[group] < parts[group].size();
            if (!more) {
                at[group] = 0;
            }
        }
    }
    // Most probable first, ties in genotype order.
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int l, int r) {
        const int compared = cmp(weights[l], weights[r]);
        return compared != 0 ? compared > 0 : items[l] < items[r];
    });
    m_genotypes.reserve(order.size());
    mpz_class shared;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t genotype = static_cast<std::size_t>(order[i]);
        // Equal weights are neighbours now: each is reduced once.
        if (i > 0 && weights[genotype] == weights[order[i - 1]]) {
            m_genotypes.push_back({items[genotype], m_genotypes.back().probability});
            continue;
        }
        // What the weight shares with the total divides the product of what its groups' weights
        // share with it, mostly a short number: its divisor with the total is short work.
        shared = 1;
        for (std::size_t group = 0; group < groupCount; ++group) {
            shared *= parts[group][chosen[genotype * groupCount + group]].shared;
        }
        // The product of the groups' divisors can exceed what the total holds, so it is cut down
        // to the common divisor. Weights 2 and 2 with totals 3 and 6 make 4 over 18: the divisors
        // 2 and 2 give 4, the cut leaves 2, and the fraction is 2/9.
        mpz_gcd(shared.get_mpz_t(), shared.get_mpz_t(), total.get_mpz_t());
        ItemProbability& item = m_genotypes.emplace_back();
        item.item = items[genotype];
        // An exact division is allowed since shared divides both numbers. As it is their greatest
        // common divisor, the fraction comes out reduced and needs no canonicalize.
        mpz_divexact(item.probability.get_num_mpz_t(), weights[genotype].get_mpz_t(),
                     shared.get_mpz_t());
        mpz_divexact(item.probability.get_den_mpz_t(), total.get_mpz_t(), shared.get_mpz_t());
    }
}

// Builds the genotypes group by group: every partial genotype so far is combined with every state
// above 0 of the next group, shares multiplied and index parts added. Groups cover different loci,
// so two combinations do not end on the same index. Partial shares of 0.5 and 0.5 with states of
// 0.9 and 0.1 give 0.45, 0.45, 0.05 and 0.05.
void CAnimalPosterior::ApproximateGenotypes(const CLocusGroups& groups, int animal,
                                            const std::vector<std::vector<double>>& shares) {
    m_approximateGenotypes = true;
    const CGenotypeSpace& space = groups.GetSpace();
    // The start is one empty genotype of share 1, so the first group needs no case of its own.
    std::vector<std::pair<double, int>> genotypes = {{1.0, 0}};
    for (int group = 0; group < groups.GetGroupCount(); ++group) {
        const std::vector<int>& states = groups.GetStates(group, animal);
        std::vector<std::pair<double, int>> next;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (!(shares[group][i] > 0)) {
                continue;
            }
            int part = 0;
            for (const int locus : groups.GetLoci(group)) {
                part += groups.GetPairOf(states[i], locus) * space.GetStride(locus);
            }
            for (const auto& [share, genotype] : genotypes) {
                next.emplace_back(share * shares[group][i], genotype + part);
            }
        }
        genotypes = std::move(next);
    }
    // Most probable first, ties in genotype order.
    std::sort(genotypes.begin(), genotypes.end(), [](const auto& l, const auto& r) {
        return l.first != r.first ? l.first > r.first : l.second < r.second;
    });
    m_genotypes.reserve(genotypes.size());
    for (const auto& [share, genotype] : genotypes) {
        // The fraction is the double's exact value; the flag tells that the double itself was
        // rounded.
        m_genotypes.push_back({genotype, mpq_class(share), true});
    }
}
