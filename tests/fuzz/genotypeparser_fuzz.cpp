// Any text given as a genotype on the command line: either a one-line message, or a genotype
// of known alleles that reads back the same from the columns the listings write it in.
#include "genetics/genotypeparser.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CLocusTable loci;
    const CGenotypeParser parser(loci);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const std::optional<Genotype> genotype = parser.Parse(text, error);
    if (!genotype) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    for (int locus = 0; locus < kLocusCount; ++locus) {
        const AllelePair pair = (*genotype)[locus];
        const int open = loci.GetLocus(locus).openAllele;
        if (pair.first < 0 || pair.first > open || pair.second < 0 || pair.second > open) {
            std::abort();
        }
    }
    if ((*genotype)[kSpottingLocus] == AllelePair{0, 0}) {
        std::abort(); // lethal, never a parent
    }
    std::string again;
    const std::optional<Genotype> reread =
        parser.Parse(loci.FormatGenotype(*genotype, true), again);
    if (reread != genotype) {
        std::abort();
    }
    return 0;
}
