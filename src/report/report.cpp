/*
 * Turns one calculated cross into the lines of a listing. The constructor first measures the rule
 * and the longest weight line, because the sections written after that rely on both, then writes
 * header, parents, locus table, colour list and distribution in that order. Headings and tables
 * are built as strings and handed over; the weight lines are written straight into room that the
 * listing provides, with their digits copied from a table made while compiling. Column widths come
 * from the locus table, so that rules, heads and genotypes stand under each other.
 */
#include "report/report.h"

#include "report/productinfo.h"

#include <algorithm>
#include <array>
#include <cstring>

// The language-dependent texts of the report; a title's "%d" becomes its count.
struct ReportTexts {
    std::string_view parentsTitle;
    std::string_view lociTitle;
    std::string_view coloursTitle;
    std::string_view distributionTitle;
    std::string_view spotted;
    std::string_view bothSpotted;
    std::string_view bothSpottedResult;
    std::string_view oneSpotted;
    std::string_view oneSpottedResult;
    std::string_view homePage;
    std::string_view mayChange;
};

namespace {
// Indexed by Language, so the rows must keep the order of its values, German before English. Each
// row fills ReportTexts by position: a field added or moved there must be added or moved in both
// rows.
constexpr std::array<ReportTexts, 2> kTexts = {{
    {"Eltern:", "Wahrscheinlichkeiten auf den Loci:", "Wahrscheinlichkeiten der %d Farbschläge:",
     "Verteilung der %d Kombinationen auf die Farbschläge:", "gescheckt",
     "Beide Eltern sind gescheckt:",
     "1/4 der Kinder stirbt vor der Geburt, vom Rest werden 2/3 gescheckt.",
     "Ein Elternteil ist gescheckt:", "1/2 der Nachkommen ist gescheckt.", kHomePageGerman,
     " (kann sich ändern)"},
    {"Parents:", "Probabilities at the different loci:", "Probabilities of the %d colour(s):",
     "Distribution of %d gene combinations over the colours:", "spotted",
     "Both parents are spotted:",
     "1/4 of the offspring die before birth. Of the rest 2/3 are spotted.",
     "One of the parents is spotted:", "1/2 of the offspring are spotted.", kHomePageEnglish,
     " (may change)"},
}};

constexpr int kIndent = 4;
constexpr int kCellPadding = 5; // a probability "0.25" and its space before the pair
constexpr int kColumnGap = 2;
constexpr int kRows = 4;
constexpr CReport::Lead kIndentLead = {' ', ' ', ' ', ' '};
constexpr CReport::Lead kArrowLead = {'-', '-', '>', ' '};
constexpr int kLastColourLocus = kColourLocusCount - 1;

// The text of every weight out of 1024, made while compiling: the report writes one a line.
struct WeightTexts {
    static constexpr int kCount = 1025;
    static constexpr std::size_t kWidth = 8; // "1.0000" and room to copy a whole block
    std::array<std::array<char, kWidth>, kCount> texts{};
    std::array<std::size_t, kCount> sizes{};
};

constexpr WeightTexts MakeWeightTexts() {
    const CProbabilityFormat format(1024, 4);
    WeightTexts table;
    for (int weight = 0; weight < WeightTexts::kCount; ++weight) {
        // Write needs GetRoom() bytes, here 20 + 1 + 4 = 25, which is more than a cell of the
        // table holds. So each text is made in this larger buffer and only its real characters are
        // copied. Weight 32 gives (2 * 32 * 10000 + 1024) >> 11 = 313, which is "0.0313".
        std::array<char, 32> text{};
        const char* const end = format.Write(text.data(), weight);
        const auto size = static_cast<std::size_t>(end - text.data());
        for (std::size_t i = 0; i < size; ++i) {
            table.texts[weight][i] = text[i];
        }
        table.sizes[weight] = size;
    }
    return table;
}

constexpr WeightTexts kWeightTexts = MakeWeightTexts();

// A count of 0 stands for a title that has no count and leaves it as it is. Otherwise the first
// "%d" is replaced, and a title without one comes back unchanged.
std::string WithCount(std::string_view title, int count) {
    std::string text(title);
    if (count != 0) {
        const std::size_t at = text.find("%d");
        if (at != std::string::npos) {
            text.replace(at, 2, std::to_string(count));
        }
    }
    return text;
}

// Writes lead, the probability of weight / 1024 and two spaces at out; the end. Not a member,
// so that it is inlined into the loop over a colour's combinations rather than called a line.
char* WriteWeight(char* out, const CReport::Lead& lead, int weight,
                  const CProbabilityFormat& format) {
    std::memcpy(out, lead.data(), lead.size());
    out += lead.size();
    // The table covers weights 0 to 1024; any other weight is formatted on the spot, so the index
    // never leaves the table.
    if (weight >= 0 && weight < WeightTexts::kCount) {
        // Copying a fixed eight bytes is cheaper than copying by length. The texts have six
        // characters, so two zero bytes follow them, and the two spaces written next land exactly
        // on those. The room for a weight must therefore be at least eight bytes.
        std::memcpy(out, kWeightTexts.texts[weight].data(), WeightTexts::kWidth);
        out += kWeightTexts.sizes[weight];
    } else {
        out = format.Write(out, weight);
    }
    *out++ = ' ';
    *out++ = ' ';
    return out;
}
} // namespace

// m_language has to stay declared before m_texts in the class: members are initialised in the
// order of declaration, and m_texts is chosen by m_language.
CReport::CReport(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
                 const PairDistribution& distribution, const CSettings& settings,
                 const ParentGenotypes& parents)
    : m_listing(listing), m_loci(loci), m_colours(colours), m_distribution(distribution),
      m_language(settings.GetOutputLanguage()), m_texts(kTexts[m_language]) {
    m_listing.Clear();
    // The rule is as wide as the locus table: the indent, a cell of padding plus pair for each
    // locus, and a gap between neighbouring cells. WriteHeading needs it, so it is made before the
    // first section.
    int ruleLength = kIndent + (kLocusCount - 1) * kColumnGap;
    for (int locus = 0; locus < kLocusCount; ++locus) {
        ruleLength += kCellPadding + m_loci.GetLocus(locus).pairWidth;
    }
    m_rule = Repeat('/', ruleLength);
    std::size_t longestName = 0;
    for (int colour = 0; colour < m_colours.GetColourCount(); ++colour) {
        longestName = std::max(longestName, ColourName(m_colours.GetColour(colour)).size());
    }
    // Lead, weight, two spaces, genotype, two spaces and the longest name, counted in bytes, as
    // UTF-8 names may have more bytes than characters. The functions that fill a line check no
    // bounds, so whatever is added to a weight line must be added here too.
    m_lineRoom =
        sizeof(Lead) + m_weightFormat.GetRoom() + 2 + m_loci.GetGenotypeRoom() + 2 + longestName;
    WriteHeader(m_listing, m_language);
    WriteParents(parents[0], parents[1]);
    WriteLocusProbabilities();
    WriteColourProbabilities();
    WriteDistribution();
}

// A negative count gives an empty string; without the max the cast would turn it into a huge
// length.
std::string CReport::Repeat(char character, int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), character);
}

// One run of fill per locus, as wide as its pair, with single spaces between and none at the end:
// widths 3 and 4 with '_' give "___ ____".
std::string CReport::LocusRule(char fill, bool withSpotting) const {
    const int last = withSpotting ? kSpottingLocus : kLastColourLocus;
    std::string rule;
    for (int locus = 0; locus <= last; ++locus) {
        rule += Repeat(fill, m_loci.GetLocus(locus).pairWidth);
        if (locus != last) {
            rule += ' ';
        }
    }
    return rule;
}

// A title without a number passes 0 as count, which WithCount leaves alone.
void CReport::WriteHeading(std::string_view title, int blankLines, int count) {
    m_listing.AddBlankLines(blankLines);
    m_listing.AddLine(m_rule);
    m_listing.AddLine("/// " + WithCount(title, count));
    m_listing.AddLine(m_rule);
    m_listing.AddLine(" ");
}

void CReport::AddIndentedLine(std::string_view text) {
    m_listing.AddLine(Indent() + std::string(text));
}

// Static and given its language, so that a listing can be opened this way without a report being
// built.
void CReport::WriteHeader(CListing& listing, Language language) {
    const ReportTexts& texts = kTexts[language];
    listing.AddLine(std::string(kProductLine));
    listing.AddLine(std::string(kRightsLine));
    listing.AddBlankLines(1);
    listing.AddLine("URL:     " + std::string(texts.homePage));
    listing.AddLine("E-Mail:  " + std::string(kContactAddress) + std::string(texts.mayChange));
    listing.AddBlankLines(2);
}

const std::string& CReport::ColourName(const ColourDef& colour) const {
    return colour.names[m_language];
}

void CReport::WriteParents(const Genotype& parent1, const Genotype& parent2) {
    WriteHeading(m_texts.parentsTitle, 0, 0);
    m_listing.AddLine(Indent() + LocusRule('_', true));
    int spotted = 0;
    for (const Genotype* parent : {&parent1, &parent2}) {
        const int colour = m_colours.MatchColour(*parent);
        std::string line = Indent() + m_loci.FormatGenotype(*parent, true) + "  " +
                           ColourName(m_colours.GetColour(colour));
        // Only the first of the pair is looked at, which relies on the parents being normalised.
        // The number of spotted parents then picks the note below the table; with none there is no
        // note.
        if ((*parent)[kSpottingLocus].first == 0) {
            ++spotted;
            line += ", ";
            line += m_texts.spotted;
        }
        m_listing.AddLine(std::move(line));
    }
    if (spotted == 1) {
        m_listing.AddBlankLines(1);
        AddIndentedLine(m_texts.oneSpotted);
        AddIndentedLine(m_texts.oneSpottedResult);
    } else if (spotted == 2) {
        m_listing.AddBlankLines(1);
        AddIndentedLine(m_texts.bothSpotted);
        AddIndentedLine(m_texts.bothSpottedResult);
    }
}

void CReport::WriteLocusProbabilities() {
    WriteHeading(m_texts.lociTitle, 2, 0);

    std::string head = Indent();
    head.reserve(m_rule.size() + kColumnGap);
    for (int locus = 0; locus < kLocusCount; ++locus) {
        const LocusDef& def = m_loci.GetLocus(locus);
        // The underscores on both sides of the name add up to pairWidth + 4, an odd one going to
        // the right. For a width of 3 that is 3 + 4, and a name of one character makes 8, the same
        // as kCellPadding + 3 in the rows below.
        const int half = (def.pairWidth + 4) / 2;
        const int odd = def.pairWidth + 4 - 2 * half;
        head.append(static_cast<std::size_t>(half), '_');
        head += def.name;
        head.append(static_cast<std::size_t>(half + odd), '_');
        if (locus != kSpottingLocus) {
            head.append(kColumnGap, ' ');
        }
    }
    m_listing.AddLine(std::move(head));

    // Each row is built in one string, its indent first, with no temporaries per cell.
    std::array<std::string, kRows> rows;
    for (std::string& row : rows) {
        // Append first lengthens the string by the whole GetRoom() and then cuts it, so the
        // reserve includes that room to avoid a reallocation at the last cell.
        row.reserve(m_rule.size() + m_locusFormat.GetRoom());
        row.assign(kIndent, ' ');
    }
    for (int locus = 0; locus < kLocusCount; ++locus) {
        const auto width = static_cast<std::size_t>(m_loci.GetLocus(locus).pairWidth);
        for (int slot = 0; slot < kRows; ++slot) {
            const PairCount& entry = m_distribution[locus][slot];
            std::string& row = rows[slot];
            // Counts are out of 4: a count of 2 gives (2 * 2 * 100 + 4) >> 3 = 50, so "0.50". An
            // unused slot gets blanks of the same total width, to keep the later columns in place.
            if (entry.count > 0) {
                m_locusFormat.Append(row, entry.count);
                row += ' ';
                row += m_loci.ColumnText({entry.first, entry.second}, locus);
                row.append(kColumnGap, ' ');
            } else {
                row.append(kCellPadding + width + kColumnGap, ' ');
            }
            // The spotting locus is the last column, so by now the row is complete. One that holds
            // nothing but spaces is emptied here and left out below.
            if (locus == kSpottingLocus && row.find_first_not_of(' ') == std::string::npos) {
                row.clear();
            }
        }
    }
    for (std::string& row : rows) {
        if (!row.empty()) {
            m_listing.AddLine(row);
        }
    }
}

void CReport::AddWeightLine(const Lead& lead, int weight, const Genotype& genotype,
                            std::string_view name) {
    // BeginLine gives room for the longest line, and EndLine is told where the text really ended.
    // Nothing else should be added to the listing between the two.
    char* out = m_listing.BeginLine(m_lineRoom);
    out = m_loci.WriteGenotype(WriteWeight(out, lead, weight, m_weightFormat), genotype, false);
    if (!name.empty()) {
        *out++ = ' ';
        *out++ = ' ';
        out = std::copy(name.begin(), name.end(), out);
    }
    m_listing.EndLine(out);
}

void CReport::WriteColourProbabilities() {
    const std::vector<int>& order = m_colours.GetOrder();
    WriteHeading(m_texts.coloursTitle, 2, static_cast<int>(order.size()));
    // Twelve columns are the lead of 4, a weight such as "0.2500" of 6 and two spaces, so the rule
    // stands right above the genotypes.
    m_listing.AddLine(Spaces(12) + LocusRule('_', false));
    for (const int index : order) {
        const ColourDef& colour = m_colours.GetColour(index);
        AddWeightLine(kIndentLead, colour.weight, colour.summary, ColourName(colour));
    }
}

void CReport::WriteDistribution() {
    WriteHeading(m_texts.distributionTitle, 2, m_colours.GetCombinationCount());
    // Indent, six '=' under the weight and two spaces again make twelve columns, so the second
    // part closes off the genotypes. It is the same for every colour and is built once.
    const std::string closingRule = Indent() + Repeat('=', 6) + Spaces(2) + LocusRule('=', false);
    for (const int index : m_colours.GetOrder()) {
        const ColourDef& colour = m_colours.GetColour(index);
        WriteColourCombinations(colour);
        m_listing.AddLine(closingRule);
        // The colour's total weight and summary genotype close its block, marked by the arrow,
        // which is as wide as the indent and so keeps the columns.
        AddWeightLine(kArrowLead, colour.weight, colour.summary, ColourName(colour));
        m_listing.AddBlankLines(2);
    }
}

void CReport::WriteColourCombinations(const ColourDef& colour) {
    const std::vector<GeneCombination>& combinations = colour.combinations;
    // The listing calls back for each index with the place to write at and takes the returned
    // pointer as the end of that line. m_lineRoom is enough, since these lines are weight lines
    // without a name.
    m_listing.AddLines(combinations.size(), m_lineRoom, [&](std::size_t index, char* out) {
        const GeneCombination& combination = combinations[index];
        return m_loci.WriteGenotype(
            WriteWeight(out, kIndentLead, combination.weight, m_weightFormat), combination.genotype,
            false);
    });
}
