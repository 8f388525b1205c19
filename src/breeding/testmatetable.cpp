/*
 * Writes one line of seven tab-separated fields per allele and mate, keeping the order in which
 * both are given, so an allele without mates gives no line.
 */
#include "breeding/testmatetable.h"

#include "inference/fractiontext.h"

namespace {
constexpr int kDecimals = 4;
} // namespace

std::string CTestMateTable::Write(const CRegister& colony, const CLocusTable& loci, int animal,
                                  std::span<const AlleleTest> tests) {
    std::string text = "animal\tallele\tcarrier\tmate\tyoung\tdetection\tcarrier_after\n";
    for (const AlleleTest& test : tests) {
        // The fields shared by the mates of one allele, built once and put before each of them.
        const std::string lead = colony.GetId(animal) + '\t' +
                                 loci.GetLocus(test.locus).symbols[test.allele] + '\t' +
                                 CFractionText::Decimal(test.carrier, kDecimals) + '\t';
        for (const MateTest& mate : test.mates) {
            text += lead;
            text += mate.mate == CTestMating::kBoughtMate ? "*" : colony.GetId(mate.mate);
            text += '\t';
            text += mate.young > 0 ? std::to_string(mate.young) : std::string();
            text += '\t';
            // Written even where the young are left empty; it is then the chance with kMaxYoung
            // young.
            text += CFractionText::Decimal(mate.detection, kDecimals);
            text += '\t';
            text += mate.young > 0 ? CFractionText::Decimal(mate.carrierAfter, kDecimals)
                                   : std::string();
            text += '\n';
        }
    }
    return text;
}
