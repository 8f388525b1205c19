#pragma once

#include "genetics/genotype.h"
#include "genetics/locustable.h"
#include "settings/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One offspring combination of a cross; spotting is always sp[+] sp[+].
struct GeneCombination {
    int weight = 0; // out of 1024
    Genotype genotype{};
};

struct ColourDef {
    int weight = 0;                   // out of 1024, 0 when absent from the last cross
    std::array<std::string, 2> names; // by Language
    std::vector<Genotype> patterns;
    std::vector<GeneCombination> combinations;
    Genotype summary{};
};

struct ColourMatch {
    int colour = -1;
    int pattern = 0;
};

class CColourTable {
public:
    CColourTable(const CLocusTable& loci, const CSettings& settings);

    int GetColourCount() const { return static_cast<int>(m_colours.size()); }
    const ColourDef& GetColour(int colour) const { return m_colours[colour]; }
    int FindColour(std::string_view name, Language language) const;
    int FindColourByName(std::string_view name) const;
    const std::string& GetColourName(int colour) const;
    int GetLastPatternIndex(int colour) const;
    int GetColourCategory(int colour) const;
    int GetUnknownColour() const { return m_unknownColour; }
    int GetUndefinedColour() const { return m_undefinedColour; }

    int LookupAllele(std::string_view symbol, int locus) const;
    Genotype ParsePattern(std::string_view text) const;

    bool PatternMatches(const Genotype& pattern, const Genotype& genotype) const;
    ColourMatch MatchGenotype(const Genotype& genotype) const;
    int MatchColour(const Genotype& genotype) const { return MatchGenotype(genotype).colour; }
    bool IsDetermined(const Genotype& genotype) const;

    void ClearResults();
    void AddCombination(const GeneCombination& combination);
    void SortByWeight();
    void BuildSummaries();
    int GetCombinationCount() const { return m_combinationCount; }
    const std::vector<int>& GetOrder() const { return m_order; }

private:
    void BuildMatchIndex();
    std::size_t AcceptingSlot(int locus, AllelePair pair, std::size_t word) const;

    const CLocusTable& m_loci;
    const CSettings& m_settings;

    std::vector<ColourDef> m_colours;
    int m_combinationCount = 0;
    int m_unknownColour = 0;
    int m_undefinedColour = 0;
    std::vector<int> m_order;

    // Matching index: every pattern in table order, and per colour locus and written pair
    // the bits (64 patterns a word) of the patterns whose condition at that locus it meets.
    std::vector<ColourMatch> m_patternOwners;
    std::size_t m_patternWords = 0;
    std::vector<std::uint64_t> m_accepting;
};
