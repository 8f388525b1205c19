#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "report/listing.h"
#include "settings/language.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The sections that every listing of an inference is made of, in the report's style: a
// heading between rules, an animal's pairs at each locus side by side, its most probable
// genotypes, a list of colours.
class CInferenceSections {
public:
    static constexpr std::size_t kGenotypesShown = 10;
    static constexpr std::string_view kIndent = "    ";

    CInferenceSections(CListing& listing, const CGenotypeSpace& space);

    // text with its "%d" replaced by the number.
    static std::string WithNumber(std::string_view text, std::size_t number);
    // text with its "%s" replaced by the value.
    static std::string WithText(std::string_view text, std::string_view value);
    void WriteHeading(const std::string& title, int blankLines);
    // The pairs of each locus in a column of its own; pairsAt gives a locus's pairs.
    void WritePairs(const std::function<const std::vector<ItemProbability>&(int)>& pairsAt);
    // The first kGenotypesShown, then how many more with moreText ("%d" for the number).
    void WriteGenotypes(const std::vector<ItemProbability>& genotypes, std::string_view moreText);
    void WriteColours(const std::vector<ItemProbability>& colours, const CColourTable& table,
                      Language language);

private:
    std::string ColourRule() const;

    CListing& m_listing;
    const CGenotypeSpace& m_space;
    std::string m_rule;
};
