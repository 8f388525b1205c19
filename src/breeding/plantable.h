#pragma once

#include "breeding/pairplanner.h"
#include "genetics/colourtable.h"
#include "register/register.h"
#include "settings/language.h"

#include <span>
#include <string>

// A planned pairing as a tab-separated table for scripts, UTF-8 with LF, every line with the
// sire's and the dam's ids (a ranking's target the colours' names joined by " | "): the colours of
// a young and its inbreeding, or per pair ranked its chance of the colour, of one in a litter, its
// inbreeding and the living colony's gene diversity with the young.
class CPlanTable {
public:
    static std::string WritePair(const CRegister& colony, const CColourTable& colours,
                                 Language language, int sire, int dam,
                                 const std::vector<ItemProbability>& next,
                                 const mpq_class& inbreeding);
    static std::string WriteRanking(const CRegister& colony, const CColourTable& colours,
                                    Language language, std::span<const int> targets, int litter,
                                    std::span<const PlannedPair> ranked);
    // Pairs ranked by the gene diversity after their young, and its inbreeding.
    static std::string WriteDiversity(const CRegister& colony, std::span<const PlannedPair> ranked);
};
