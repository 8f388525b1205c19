#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "settings/language.h"

#include <functional>
#include <string>
#include <string_view>

// The answer as a tab-separated table for scripts, UTF-8 with LF: a heading line, then the
// lines of every parent's pairs, of every parent's genotypes and of the next young's colours.
class CInferenceTable {
public:
    // A genotype as the table's items write it: its pairs, a blank between loci.
    static std::string GenotypeText(const CGenotypeSpace& space, int genotype);
    static std::string Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                             const CColourTable& colours, Language language);
    // The same, handed to write in pieces: the table of many young can run to a hundred
    // megabytes of digits.
    static void Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                      const CColourTable& colours, Language language,
                      const std::function<void(std::string_view)>& write);
};
