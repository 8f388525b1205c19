/*
 * Turns the results of a cross or an inference into what a chart shows: a title, sets of bars and
 * caption lines in the language chosen at creation. A static function builds the chart with one
 * set of bars, and AddExpected may append a second from an inference run with no young. Sets and
 * captions keep the order of the calls. Each probability becomes decimal text first and the bar's
 * length is read back from that text, so the length drawn and the digits printed agree.
 */
#include "chart/chartdata.h"

#include "inference/fractiontext.h"
#include "inference/genotypespace.h"
#include "inference/inferenceanswer.h"
#include "inference/offspringcolours.h"
#include "inference/parentinference.h"
#include "report/probabilityformat.h"

#include <array>
#include <string_view>

namespace {
// Views of string literals, so nothing here owns memory; a text with %1 or %2 goes through Filled
// before it is shown.
struct ChartTexts {
    std::string_view crossTitle;
    std::string_view crossHeading;
    std::string_view parents;
    std::string_view expectedHeading;
    std::string_view expectedCaption;
    std::string_view genotypeCount;
    std::string_view nextTitle;
    std::string_view nextCaption;
    std::string_view pairCaption;
};

// Indexed directly by Language, so the rows must stand in the order of its values, German before
// English.
constexpr std::array<ChartTexts, 2> kTexts = {{
    {"Farbschläge der Jungen", "Kreuzung wie berechnet", "Eltern: %1  ×  %2", "Zu erwarten",
     "Zu erwarten: jedes offene Allel (-) steht für jedes Allel seines Locus, "
     "jeder so erlaubte Genotyp eines Elternteils ist gleich wahrscheinlich; keine Jungen gesehen.",
     "Elternteil %1: %2 Genotyp(en)", "Farbschläge des nächsten Jungen",
     "Angenommen vor den Jungen: jeder Genotyp, für den ein Elternteil steht, ist gleich "
     "wahrscheinlich, unabhängig vom anderen Elternteil.",
     "Ein Junges des Paars, gemeinsam über die Genotypen beider Eltern nach allem, was das "
     "Zuchtbuch einträgt: Eltern, Geschwister und Junge, verwandte Eltern nicht unabhängig."},
    {"Colours of the young", "The cross as calculated", "Parents: %1  ×  %2", "To expect",
     "To expect: each open allele (-) stands for every allele of its locus, and every genotype "
     "a parent so allows is equally likely; no young seen.",
     "Parent %1: %2 genotype(s)", "Colours of the next young",
     "Assumed before the young were seen: every genotype that a parent stands for is equally "
     "likely, independently of the other parent.",
     "A young of the pair, jointly over both parents' genotypes given everything the register "
     "records: parents, siblings and young, related parents not independent."},
}};

// Bar and PercentText count in units of 0.0001, so another number of decimals here would scale
// every bar and percentage wrongly.
constexpr int kDecimals = 4;

// Replaces the first %1, then the first %2, in the result so far: a first that itself held "%2"
// would receive second. A mark that the text lacks leaves its argument unused.
std::string Filled(std::string_view text, const std::string& first, const std::string& second) {
    std::string result(text);
    if (const std::size_t at = result.find("%1"); at != std::string::npos) {
        result.replace(at, 2, first);
    }
    if (const std::size_t at = result.find("%2"); at != std::string::npos) {
        result.replace(at, 2, second);
    }
    return result;
}

// Reads the digits as one whole number, passing over the point: "0.2373" runs through 0, 2, 23 and
// 237 to 2373, and "1.0000" gives 10000. The text must hold nothing but digits and a point, with
// kDecimals places, since any other character would be counted as a digit.
ChartBar Bar(const CColourTable& colours, int colour, Language language, std::string probability) {
    int units = 0;
    for (const char digit : probability) {
        if (digit != '.') {
            units = units * 10 + (digit - '0');
        }
    }
    return {colour, colours.GetColour(colour).names[language], std::move(probability), units};
}

// Keeps the order of items, so the ranking is the caller's.
std::vector<ChartBar> BarsOf(const std::vector<ItemProbability>& items, const CColourTable& colours,
                             Language language) {
    std::vector<ChartBar> bars;
    bars.reserve(items.size());
    for (const ItemProbability& item : items) {
        bars.push_back(
            Bar(colours, item.item, language, CFractionText::Decimal(item.probability, kDecimals)));
    }
    return bars;
}

// The genotype as the listing writes it, with single blanks between the loci.
std::string GenotypeText(const CLocusTable& loci, const Genotype& genotype) {
    std::string text;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (locus > 0) {
            text += ' ';
        }
        text += loci.PairText(genotype[locus], locus);
    }
    return text;
}
} // namespace

std::string ChartBar::PercentText() const {
    std::string whole = std::to_string(permyriad / 100);
    const int hundredths = permyriad % 100;
    return whole + '.' + static_cast<char>('0' + hundredths / 10) +
           static_cast<char>('0' + hundredths % 10) + " %";
}

// The bars come from the order and weights that colours holds, while parents only fill the
// caption, so both must belong to the same cross.
CChartData CChartData::FromCross(const CColourTable& colours, const CLocusTable& loci,
                                 const ParentGenotypes& parents, Language language) {
    const ChartTexts& texts = kTexts[language];
    CChartData data(language);
    data.m_title = texts.crossTitle;
    ChartSet& set = data.m_sets.emplace_back();
    set.heading = texts.crossHeading;
    const CProbabilityFormat format(1024, kDecimals);
    for (const int colour : colours.GetOrder()) {
        set.bars.push_back(
            Bar(colours, colour, language, format.Format(colours.GetColour(colour).weight)));
    }
    data.m_caption.push_back(
        Filled(texts.parents, GenotypeText(loci, parents[0]), GenotypeText(loci, parents[1])));
    return data;
}

// The value of of chooses only the caption; the bars are the same for either.
CChartData CChartData::FromNextYoung(const std::vector<ItemProbability>& next,
                                     const CColourTable& colours, Language language, NextOf of) {
    const ChartTexts& texts = kTexts[language];
    CChartData data(language);
    data.m_title = texts.nextTitle;
    data.m_sets.push_back({std::string(texts.nextTitle), BarsOf(next, colours, language)});
    data.m_caption.emplace_back(of == NextOf::Parents ? texts.nextCaption : texts.pairCaption);
    return data;
}

// One open allele in either place of a pair, in either parent, is enough, and the search ends
// there.
bool CChartData::HasOpenAlleles(const CLocusTable& loci, const ParentGenotypes& parents) {
    for (const Genotype& genotype : parents) {
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const int open = loci.GetLocus(locus).openAllele;
            if (genotype[locus].first == open || genotype[locus].second == open) {
                return true;
            }
        }
    }
    return false;
}

void CChartData::AddExpected(const CColourTable& colours, const CLocusTable& loci,
                             const ParentGenotypes& parents) {
    // Returns before anything is appended, so the chart stays with its one set and its caption
    // unchanged.
    if (!HasOpenAlleles(loci, parents)) {
        return;
    }
    const ChartTexts& texts = kTexts[m_language];
    const CGenotypeSpace space(loci);
    // The genotypes each parent may have; the same lists feed the inference and give the counts in
    // the caption.
    const std::vector<int> allowed1 = space.Allowing(parents[0]);
    const std::vector<int> allowed2 = space.Allowing(parents[1]);
    const COffspringColours offspring(space, colours);
    // The empty last argument is the list of young seen, so the weights rest on the allowed
    // genotypes alone, as the caption tells the reader.
    const CParentInference inference(offspring, allowed1, allowed2, {});
    const CInferenceAnswer answer(space, inference.GetWeights());
    m_sets.push_back(
        {std::string(texts.expectedHeading), BarsOf(answer.GetNext(), colours, m_language)});
    m_caption.emplace_back(texts.expectedCaption);
    // Both counts share one caption line, as in "Parent 1: 4 genotype(s), Parent 2: 1
    // genotype(s)".
    m_caption.push_back(Filled(texts.genotypeCount, "1", std::to_string(allowed1.size())) + ", " +
                        Filled(texts.genotypeCount, "2", std::to_string(allowed2.size())));
}
