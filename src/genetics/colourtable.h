#pragma once

#include "genetics/colourrows.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"
#include "settings/settings.h"

#include <array>
#include <bit>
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

// The patterns (one bit each, in table order) that a genotype being fixed locus by locus can
// still meet: enumerations narrow it by one locus at each level instead of matching anew.
struct MatchStage {
    std::array<std::uint64_t, kMatchWords> candidates;
};

// The alleles that every combination of a colour shares, a byte a locus: bit a when each of
// its pairs holds allele a, bit 4 + a when each is a a. With the colour's first combination it
// gives the summary, whatever order the others come in; a combination's own is the OR of the
// bytes of its pairs.
using SharedAlleles = std::uint64_t;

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
    // Matching in stages: every pattern, narrowed by the pair at one colour locus after the
    // other; once all five are fixed, the match of the genotype they make.
    // Inline: an enumeration narrows a stage for every pair it fixes.
    static MatchStage FirstStage() {
        MatchStage stage{};
        stage.candidates.fill(~std::uint64_t{0});
        return stage;
    }
    MatchStage NextStage(const MatchStage& stage, int locus, AllelePair pair) const {
        MatchStage next = stage;
        const MatchStage& accepting = m_accepting[locus][PairCode(pair)];
        for (std::size_t word = 0; word < kMatchWords; ++word) {
            next.candidates[word] &= accepting.candidates[word];
        }
        return next;
    }
    // The match of the stage's first candidate once every colour locus is fixed; colour -1
    // when no pattern is left. Before the undefined colour's bit, two more take a determined
    // genotype that no pattern names for the unknown colour.
    ColourMatch FirstCandidate(const MatchStage& stage) const {
        for (std::size_t word = 0; word < kMatchWords; ++word) {
            const std::uint64_t candidates = stage.candidates[word];
            if (candidates != 0) {
                return m_patternOwners[word * kMatchWordBits +
                                       static_cast<std::size_t>(std::countr_zero(candidates))];
            }
        }
        return {-1, 0};
    }
    // The bits of the colour's patterns.
    const MatchStage& PatternsOf(int colour) const { return m_colourPatterns[colour]; }
    int MatchColour(const Genotype& genotype) const { return MatchGenotype(genotype).colour; }
    bool IsDetermined(const Genotype& genotype) const;

    static constexpr SharedAlleles SharedOf(int locus, AllelePair pair) {
        const unsigned alleles = (1U << pair.first) | (1U << pair.second);
        const unsigned homozygous = pair.first == pair.second ? 16U << pair.first : 0U;
        return SharedAlleles{alleles | homozygous} << (8 * locus);
    }

    void ClearResults();
    // Files a combination that the enumeration has matched in stages, with its shared alleles:
    // the pairs of prefix up to the last colour locus, last there, and weight. The last pair
    // and the weight are set in the filed copy, which would otherwise wait for them to be
    // written into prefix first. Inline: a cross files every combination.
    void AddCombination(const GeneCombination& prefix, AllelePair last, int weight,
                        const MatchStage& stage, SharedAlleles shared) {
        const int index = FirstCandidate(stage).colour;
        ColourDef& colour = m_colours[index];
        colour.weight += weight;
        m_shared[index] &= shared;
        // The lists keep their room from one cross to the next and grow geometrically.
        GeneCombination& filed = colour.combinations.emplace_back(prefix);
        filed.weight = weight;
        filed.genotype[kColourLocusCount - 1] = last;
    }
    void SortByWeight();
    void BuildSummaries();
    int GetCombinationCount() const { return m_combinationCount; }
    const std::vector<int>& GetOrder() const { return m_order; }

private:
    void BuildMatchIndex();
    void BuildDeterminedTables();
    void AddDeterminedBit(std::size_t bit, bool eyesNotPink);
    MatchStage StageOf(const Genotype& genotype) const;
    Genotype SummaryOf(const Genotype& first, SharedAlleles shared) const;

    const CLocusTable& m_loci;
    const CSettings& m_settings;

    std::vector<ColourDef> m_colours;
    int m_combinationCount = 0;
    int m_unknownColour = 0;
    int m_undefinedColour = 0;
    int m_pinkAllele = 0; // looked up once: every cross asks for it a combination
    std::vector<int> m_order;

    // Matching index: every pattern in table order with the two bits of a determined genotype,
    // and per colour locus and written pair the bits whose condition at that locus it meets.
    std::vector<ColourMatch> m_patternOwners;
    std::vector<MatchStage> m_colourPatterns; // by colour
    std::array<std::array<MatchStage, kPairCodes>, kColourLocusCount> m_accepting{};
    // Per colour locus and pair code, whether the pair leaves the locus open; at C, whether
    // its recessive side is open, which pink eyes leave undetermined.
    std::array<std::array<bool, kPairCodes>, kColourLocusCount> m_openPairs{};
    std::array<bool, kPairCodes> m_openRecessiveC{};
    std::size_t m_pinkEyedCode = 0;
    // Per colour, the alleles its combinations so far share; all bits set before the first.
    std::vector<SharedAlleles> m_shared;
};
