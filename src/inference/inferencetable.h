#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "settings/language.h"

#include <string>

// The answer as a tab-separated table for scripts, UTF-8 with LF: a heading line, then the
// lines of every parent's pairs, of every parent's genotypes and of the next young's colours.
class CInferenceTable {
public:
    static std::string Write(const CInferenceAnswer& answer, const CGenotypeSpace& space,
                             const CColourTable& colours, Language language);
};
