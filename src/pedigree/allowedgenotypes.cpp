/*
 * Turns an animal's record into the set of genotypes it allows and finds how far that set falls
 * apart into independent parts of the loci. Of builds the flags, counts them and asks FinestParts
 * for the split, which tries the possible splits with IsProduct. The result is kept by colour and
 * genotype, so animals with the same record share one entry.
 */
#include "pedigree/allowedgenotypes.h"

#include <functional>

namespace {
constexpr unsigned kAllLoci = (1U << kColourLocusCount) - 1;

// Every split of the five loci into parts, as bit masks.
std::vector<std::vector<unsigned>> AllSplits() {
    std::vector<std::vector<unsigned>> splits;
    std::vector<unsigned> parts;
    // Each locus joins every part made so far in turn, then starts a part of its own, so each
    // split comes up once. Three loci give {7}, {3,4}, {5,2}, {1,6} and {1,2,4}. Every change to
    // parts is undone after the recursion, which the next choice relies on.
    const std::function<void(int)> place = [&](int locus) {
        if (locus == kColourLocusCount) {
            splits.push_back(parts);
            return;
        }
        for (std::size_t part = 0; part < parts.size(); ++part) {
            parts[part] |= 1U << locus;
            place(locus + 1);
            parts[part] &= ~(1U << locus);
        }
        parts.push_back(1U << locus);
        place(locus + 1);
        parts.pop_back();
    };
    place(0);
    return splits;
}
} // namespace

// The reference returned stays valid as more records are added, since a map does not move its
// entries.
const CAllowedGenotypes::Allowed& CAllowedGenotypes::Of(const PedigreeAnimal& animal) {
    const auto key = std::make_pair(animal.colour, animal.genotype);
    if (const auto known = m_known.find(key); known != m_known.end()) {
        return known->second;
    }
    Allowed allowed;
    // With nothing recorded every genotype is allowed; a colour and a genotype then each narrow
    // the set.
    allowed.member.assign(static_cast<std::size_t>(m_space.GetGenotypeCount()), 1);
    if (animal.colour >= 0) {
        std::vector<char> ofColour(allowed.member.size(), 0);
        for (const int genotype : m_space.OfColour(animal.colour, m_colours)) {
            ofColour[genotype] = 1;
        }
        allowed.member = std::move(ofColour);
    }
    if (animal.genotype) {
        std::vector<char> fitting(allowed.member.size(), 0);
        for (const int genotype : m_space.Allowing(*animal.genotype)) {
            // Copying the flag, not setting 1, keeps the genotypes that fit both records. If they
            // contradict each other the set is empty and the count 0.
            fitting[genotype] = allowed.member[genotype];
        }
        allowed.member = std::move(fitting);
    }
    for (const char member : allowed.member) {
        allowed.count += member;
    }
    allowed.parts = FinestParts(allowed);
    return m_known.emplace(key, std::move(allowed)).first->second;
}

// A set always lies within the product of its projections onto the parts, so it equals that
// product exactly when the sizes agree. Two loci allowing only the pairs (0,0) and (1,1) have a
// count of 2 but projections of 2 and 2: 4 is not 2, so they cannot be split.
bool CAllowedGenotypes::IsProduct(const Allowed& allowed,
                                  const std::vector<unsigned>& parts) const {
    long long product = 1;
    std::vector<char> seen(allowed.member.size());
    for (const unsigned part : parts) {
        std::fill(seen.begin(), seen.end(), 0);
        long long projected = 0;
        for (int genotype = 0; genotype < m_space.GetGenotypeCount(); ++genotype) {
            if (allowed.member[genotype] == 0) {
                continue;
            }
            // The genotype's index with the loci outside the part left at 0, so it stays within
            // the range of seen.
            int code = 0;
            for (int locus = 0; locus < kColourLocusCount; ++locus) {
                if ((part >> locus & 1U) != 0) {
                    code += m_space.GetPairOf(genotype, locus) * m_space.GetStride(locus);
                }
            }
            if (seen[code] == 0) {
                seen[code] = 1;
                ++projected;
            }
        }
        product *= projected;
    }
    return product == allowed.count;
}

// The products over finer splits are closed under refinement, so the finest is unique.
std::vector<unsigned> CAllowedGenotypes::FinestParts(const Allowed& allowed) const {
    static const std::vector<std::vector<unsigned>> splits = AllSplits();
    std::vector<unsigned> finest = {kAllLoci};
    // An empty set puts no tie between loci, so each becomes a part of its own.
    if (allowed.count == 0) {
        finest.clear();
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            finest.push_back(1U << locus);
        }
        return finest;
    }
    for (const std::vector<unsigned>& parts : splits) {
        if (parts.size() > finest.size() && IsProduct(allowed, parts)) {
            finest = parts;
        }
    }
    return finest;
}
