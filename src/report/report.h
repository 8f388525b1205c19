#pragma once

#include "genetics/colourtable.h"
#include "genetics/crosscalculation.h"
#include "genetics/locustable.h"
#include "report/listing.h"
#include "report/probabilityformat.h"
#include "settings/settings.h"

#include <array>
#include <string>
#include <string_view>

struct ReportTexts;

// Writes the result report of the cross that has just been calculated into the listing:
// header, parents, per-locus pairs, colours and gene combinations, in the output language.
// The whole work is done by the constructor; the parents are the normalised genotypes.
class CReport {
public:
    // What comes before a weight: an indent or an arrow, always four characters.
    using Lead = std::array<char, 4>;

    CReport(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
            const PairDistribution& distribution, const CSettings& settings,
            const ParentGenotypes& parents);

    static std::string Repeat(char character, int count);
    static std::string Indent() { return Repeat(' ', 4); }
    static std::string Spaces(int count) { return Repeat(' ', count); }
    std::string LocusRule(char fill, bool withSpotting) const;
    // The lines that open every listing the program calculates: product, rights, home page
    // and contact address in the language.
    static void WriteHeader(CListing& listing, Language language);

private:
    void WriteHeading(std::string_view title, int blankLines, int count);
    void AddIndentedLine(std::string_view text);
    void WriteParents(const Genotype& parent1, const Genotype& parent2);
    void WriteLocusProbabilities();
    void WriteColourProbabilities();
    void WriteDistribution();
    void WriteColourCombinations(const ColourDef& colour);
    const std::string& ColourName(const ColourDef& colour) const;
    // Adds lead, the probability of weight / 1024, two spaces, the genotype without spotting
    // and, unless it is empty, two spaces and name.
    void AddWeightLine(const Lead& lead, int weight, const Genotype& genotype,
                       std::string_view name);

    CListing& m_listing;
    const CLocusTable& m_loci;
    const CColourTable& m_colours;
    const PairDistribution& m_distribution;
    Language m_language;
    const ReportTexts& m_texts;
    const CProbabilityFormat m_locusFormat{4, 2};
    const CProbabilityFormat m_weightFormat{1024, 4};
    std::string m_rule;
    // Room for the longest weight line, which is written in place into the listing.
    std::size_t m_lineRoom = 0;
};
