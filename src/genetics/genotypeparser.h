#pragma once

#include "genetics/genotype.h"
#include "genetics/locustable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a genotype written as five or six locus tokens "A C E G P [Sp]", each token the two
// allele symbols run together ("Aa CC e[f]- gg PP Spsp[+]"; "c(b)" stands for "c[b]").
class CGenotypeParser {
public:
    explicit CGenotypeParser(const CLocusTable& loci) : m_loci(loci) {}

    // The genotype as written (not normalised), or nothing with a one-line message in error.
    std::optional<Genotype> Parse(std::string_view text, std::string& error) const;
    // The tokens of a genotype, split at every run of blanks and tabs.
    static std::vector<std::string> SplitTokens(std::string_view text);
    // One locus token as written, or nothing when it is not two symbols of that locus.
    std::optional<AllelePair> ParseToken(std::string_view token, int locus) const;
    // The locus's allele symbols as a message lists them: "A, a, -".
    std::string SymbolList(int locus) const;

private:
    const CLocusTable& m_loci;
};
