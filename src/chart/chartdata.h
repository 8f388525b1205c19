#pragma once

#include "genetics/colourtable.h"
#include "genetics/crosscalculation.h"
#include "genetics/locustable.h"
#include "settings/language.h"

#include <string>
#include <vector>

struct ItemProbability;

// One bar: a colour and its probability with the four decimals the listing prints.
struct ChartBar {
    int colour = 0;
    std::string name;        // in the output language
    std::string probability; // "0.2373"
    int permyriad = 0;       // the same in units of 0.0001, for the bar's length

    // "23.73 %": the same digits, as a percentage.
    std::string PercentText() const;
    // "Golden Agouti: 23.73 %".
    std::string Title() const { return name + ": " + PercentText(); }
};

// A set of bars under a heading, most probable first.
struct ChartSet {
    std::string heading;
    std::vector<ChartBar> bars;
};

// What the chart of a listing shows, in the listing's language: a title, one set of bars or
// two side by side, and a caption saying what the bars are of and what was assumed.
class CChartData {
public:
    // The colours of the last cross, as its listing ranks them.
    static CChartData FromCross(const CColourTable& colours, const CLocusTable& loci,
                                const ParentGenotypes& parents, Language language);
    // Whose young the figures are of: two parents each standing for genotypes on their own, or
    // a pair of a register, jointly over both given everything it records.
    enum class NextOf { Parents, RegisterPair };
    // The colours of the next young of an inference (CInferenceAnswer::GetNext), as its listing
    // ranks them, the caption saying what they are of.
    static CChartData FromNextYoung(const std::vector<ItemProbability>& next,
                                    const CColourTable& colours, Language language,
                                    NextOf of = NextOf::Parents);

    // Some pair of either parent at a colour locus holds the open allele.
    static bool HasOpenAlleles(const CLocusTable& loci, const ParentGenotypes& parents);
    // Beside the cross's bars, the colours to expect of the next young when each parent stands
    // for every fully specified genotype its open alleles allow, no young seen; with a caption
    // saying so. Nothing when neither parent has an open allele.
    void AddExpected(const CColourTable& colours, const CLocusTable& loci,
                     const ParentGenotypes& parents);

    Language GetLanguage() const { return m_language; }
    const std::string& GetTitle() const { return m_title; }
    const std::vector<ChartSet>& GetSets() const { return m_sets; }
    const std::vector<std::string>& GetCaption() const { return m_caption; }
    // A line more under the bars, for what the listing's own producer wants to say.
    void AddCaption(std::string line) { m_caption.push_back(std::move(line)); }

private:
    explicit CChartData(Language language) : m_language(language) {}

    Language m_language;
    std::string m_title;
    std::vector<ChartSet> m_sets;
    std::vector<std::string> m_caption;
};
