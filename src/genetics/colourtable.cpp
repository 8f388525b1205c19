/*
 * Turns the source rows into colours, names genotypes by them and gathers the results of a cross
 * by colour. The constructor tables, for each locus and allele pair, which patterns accept that
 * pair; matching then ANDs one entry per colour locus, and the lowest bit left gives the colour.
 * For a cross, ClearResults comes first, AddCombination then files each combination under its
 * colour, and SortByWeight ranks the colours and builds their summaries. ClearResults finds what
 * to reset through the order that SortByWeight left, so a cross has to be finished with that call.
 */
#include "genetics/colourtable.h"

#include "genetics/colourrows.h"

#include <algorithm>
#include <bit>

namespace {
// Upper bound on the characters taken for one allele symbol; the longest in the rows, such as
// "c[b]", has four.
constexpr std::size_t kMaxSymbol = 5;
// Positions of C and P in the order in which the patterns write their loci: A, C, E, G, P.
constexpr int kLocusC = 1;
constexpr int kLocusP = 4;

// Must undo PairCode, because tables filled by code here are read through PairCode later. Two bits
// hold each allele: code 7 is the pair {1, 3}.
constexpr AllelePair PairOfCode(std::size_t code) {
    return {static_cast<int>(code / 4), static_cast<int>(code % 4)};
}
} // namespace

// The order of the steps matters: the fall-back indexes and the determined tables must be in place
// before BuildMatchIndex, which reads both.
CColourTable::CColourTable(const CLocusTable& loci, const CSettings& settings)
    : m_loci(loci), m_settings(settings) {
    const auto rows = GetColourRows();
    m_colours.reserve(rows.size());
    for (const ColourRow& row : rows) {
        const Genotype pattern = ParsePattern(row.pattern);
        bool merged = false;
        // A repeated German name only adds a pattern, and the English name of the first such row
        // stays. Rows 2, 4 and 5 thus become patterns 0, 1 and 2 of colour 1.
        for (ColourDef& colour : m_colours) {
            if (colour.names[LanguageGerman] == row.germanName) {
                colour.patterns.push_back(pattern);
                merged = true;
                break;
            }
        }
        if (!merged) {
            ColourDef colour;
            colour.names = {row.germanName, row.englishName};
            colour.patterns.push_back(pattern);
            m_colours.push_back(std::move(colour));
        }
    }
    m_colours.shrink_to_fit();
    // Counted from the end, so rows may be added in front: with 44 colours, unknown is 43 and
    // undefined 42.
    m_unknownColour = GetColourCount() - 1;
    m_undefinedColour = m_unknownColour - 1;
    m_pinkAllele = m_loci.FindAllele(kLocusP, "p");
    BuildDeterminedTables();
    BuildMatchIndex();
    // All ones is the neutral start for the AND in AddCombination: the first combination's alleles
    // go in unchanged.
    m_shared.assign(m_colours.size(), ~SharedAlleles{0});
}

// A pattern's condition at one locus does not depend on the other loci, so the conditions
// can be tabled per locus once and a genotype matched by ANDing five words.
void CColourTable::BuildMatchIndex() {
    m_patternOwners.clear();
    std::size_t determinedBit = 0;
    // Bits are numbered by colour, then by pattern, and FirstCandidate takes the lowest one set;
    // this numbering is what gives earlier colours precedence.
    for (int colour = 0; colour < GetColourCount(); ++colour) {
        // With 53 patterns ahead, the determined bits are 53 and 54, undefined gets 55 and the
        // unknown colour's own pattern 56. Placed after undefined, whose pattern is open
        // everywhere, the two could never win.
        if (colour == m_undefinedColour) {
            determinedBit = m_patternOwners.size();
            m_patternOwners.insert(m_patternOwners.end(), 2, {m_unknownColour, 0});
        }
        for (int index = 0; index <= GetLastPatternIndex(colour); ++index) {
            m_patternOwners.push_back({colour, index});
        }
    }
    m_accepting = {};
    m_colourPatterns.assign(m_colours.size(), MatchStage{});
    for (std::size_t bit = 0; bit < m_patternOwners.size(); ++bit) {
        const ColourMatch owner = m_patternOwners[bit];
        m_colourPatterns[owner.colour].candidates[bit / kMatchWordBits] |=
            std::uint64_t{1} << (bit % kMatchWordBits);
        // These two bits have no pattern to probe; their conditions come from the determined
        // tables instead.
        if (bit == determinedBit || bit == determinedBit + 1) {
            AddDeterminedBit(bit, bit == determinedBit);
            continue;
        }
        const Genotype& pattern = m_colours[owner.colour].patterns[owner.pattern];
        for (int locus = 0; locus < kColourLocusCount; ++locus) {
            const int open = m_loci.GetLocus(locus).openAllele;
            Genotype atLocus{}; // the pattern at this locus, open at every other
            for (int other = 0; other < kColourLocusCount; ++other) {
                const int otherOpen = m_loci.GetLocus(other).openAllele;
                atLocus[other] = {otherOpen, otherOpen};
            }
            atLocus[locus] = pattern[locus];
            // Both written orders are probed, and the open allele too, since a genotype may leave
            // alleles open itself. Pairs outside this range keep an empty entry and match nothing.
            for (int first = 0; first <= open; ++first) {
                for (int second = 0; second <= open; ++second) {
                    Genotype probe{};
                    probe[locus] = {first, second};
                    if (PatternMatches(atLocus, probe)) {
                        m_accepting[locus][PairCode(probe[locus])]
                            .candidates[bit / kMatchWordBits] |= std::uint64_t{1}
                                                                 << (bit % kMatchWordBits);
                    }
                }
            }
        }
    }
}

// A genotype is determined where no locus is open and either its eyes are not pink or C's
// recessive side is named: one bit for each side of the either, so that matching tells it
// by the same AND.
void CColourTable::AddDeterminedBit(std::size_t bit, bool eyesNotPink) {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        for (std::size_t code = 0; code < kPairCodes; ++code) {
            // One bit bars pp at P, the other an open second allele at C. A genotype with both
            // loses both bits, so if no named pattern takes it, it falls through to the undefined
            // colour.
            const bool excluded = eyesNotPink ? locus == kLocusP && code == m_pinkEyedCode
                                              : locus == kLocusC && m_openRecessiveC[code];
            if (!m_openPairs[locus][code] && !excluded) {
                m_accepting[locus][code].candidates[bit / kMatchWordBits] |=
                    std::uint64_t{1} << (bit % kMatchWordBits);
            }
        }
    }
}

// Entries are stored under the pair as written but judged on its normalised form, so lookups need
// not normalise first.
void CColourTable::BuildDeterminedTables() {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int open = m_loci.GetLocus(locus).openAllele;
        for (std::size_t code = 0; code < kPairCodes; ++code) {
            const AllelePair pair = m_loci.NormalisePair(PairOfCode(code), locus);
            // Only an open first allele counts as an open locus; an open second one alone does
            // not.
            m_openPairs[locus][code] = pair.first == open;
            if (locus == kLocusC) {
                m_openRecessiveC[code] = pair.second == open;
            }
        }
    }
    m_pinkEyedCode = PairCode({m_pinkAllele, m_pinkAllele});
}

// Compares whole names exactly, and returns -1 when no colour has the name in that language.
int CColourTable::FindColour(std::string_view name, Language language) const {
    for (int colour = 0; colour < GetColourCount(); ++colour) {
        if (m_colours[colour].names[language] == name) {
            return colour;
        }
    }
    return -1;
}

// Depends on the output language at the time of the call: a name kept from the other language may
// not be found.
int CColourTable::FindColourByName(std::string_view name) const {
    return FindColour(name, m_settings.GetOutputLanguage());
}

const std::string& CColourTable::GetColourName(int colour) const {
    return m_colours[colour].names[m_settings.GetOutputLanguage()];
}

// Meant for inclusive loops; it is at least 0, as each colour is created with one pattern.
int CColourTable::GetLastPatternIndex(int colour) const {
    return static_cast<int>(m_colours[colour].patterns.size()) - 1;
}

// Reads the category from the name's prefix: "? Algierfuchs" gives 2, "? [Goldfuchs, hell]" gives
// 3 and a plain name 1. Unknown is tested first because its name has no prefix and would give 1;
// undefined does give 1.
int CColourTable::GetColourCategory(int colour) const {
    if (colour == m_unknownColour) {
        return 4;
    }
    const std::string& name = GetColourName(colour);
    if (name.empty() || name[0] != '?') {
        return 1;
    }
    if (name.size() > 2 && name[1] == ' ' && name[2] == '[') {
        return 3;
    }
    return 2;
}

// A symbol that the locus does not have yields 0, which callers cannot tell from a real match at
// allele 0.
int CColourTable::LookupAllele(std::string_view symbol, int locus) const {
    const LocusDef& def = m_loci.GetLocus(locus);
    for (int allele = def.openAllele; allele >= 0; --allele) {
        if (def.symbols[allele] == symbol) {
            return allele;
        }
    }
    return 0;
}

// Reads five pairs, then an optional spotting part. Each end is clamped to the text's length, so
// pos never passes it and substr cannot throw on a short text.
Genotype CColourTable::ParsePattern(std::string_view text) const {
    Genotype genotype{};
    std::size_t pos = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        std::size_t firstEnd = pos + 1;
        // A bracket belongs to the letter before it: "e[f]e[f]" splits after the first "]" into
        // "e[f]" and "e[f]", while "ee" splits after one character.
        if (pos + 1 < text.size() && text[pos + 1] == '[') {
            const std::size_t close = text.find(']', pos);
            firstEnd = std::min({close == std::string_view::npos ? text.size() : close + 1,
                                 pos + kMaxSymbol, text.size()});
        }
        firstEnd = std::min(firstEnd, text.size());
        const std::string_view first = text.substr(pos, firstEnd - pos);
        pos = firstEnd;
        std::size_t secondEnd = std::min(text.find(' ', pos), text.size());
        secondEnd = std::min(secondEnd, pos + kMaxSymbol);
        const std::string_view second = text.substr(pos, secondEnd - pos);
        pos = secondEnd;
        if (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        genotype[locus] = {LookupAllele(first, locus), LookupAllele(second, locus)};
    }

    const std::string_view rest = pos < text.size() ? text.substr(pos) : std::string_view{};
    // Rows that end after P keep this default. The fall-back rows go on with "-- --" and get {2,
    // 1}. Matching walks the colour loci only, so spotting does not affect the colour.
    AllelePair spotting{1, 1};
    if (!rest.empty()) {
        const auto at = [&rest](std::size_t i) { return i < rest.size() ? rest[i] : '\0'; };
        switch (rest[0]) {
        case 'S':
            spotting = {0, 1};
            break;
        case '-':
            spotting = at(1) == 'S' ? AllelePair{0, 1} : AllelePair{2, 1};
            break;
        case 's':
            if (at(2) == 'S') {
                spotting = {0, 1};
            } else if (at(2) == '-') {
                spotting = {2, 1};
            }
            break;
        default:
            break;
        }
    }
    genotype[kSpottingLocus] = spotting;
    return genotype;
}

// Each named allele of the pattern needs an allele of its own in the genotype, in either order.
// Pattern ee against Ee fails: the first e uses up the genotype's second allele, and E does not
// meet the other. Taking the first fit is enough, since both alleles can fit only when they are
// equal. An open allele in the genotype meets no named one.
bool CColourTable::PatternMatches(const Genotype& pattern, const Genotype& genotype) const {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int open = m_loci.GetLocus(locus).openAllele;
        const AllelePair p = pattern[locus];
        const AllelePair g = genotype[locus];
        bool firstUsed = false;
        bool secondUsed = false;
        if (p.first != open) {
            if (p.first == g.first) {
                firstUsed = true;
            } else if (p.first == g.second) {
                secondUsed = true;
            } else {
                return false;
            }
        }
        if (p.second != open) {
            if (!secondUsed && p.second == g.second) {
                continue;
            }
            if (!firstUsed && p.second == g.first) {
                continue;
            }
            return false;
        }
    }
    return true;
}

ColourMatch CColourTable::MatchGenotype(const Genotype& genotype) const {
    return FirstCandidate(StageOf(genotype));
}

// An AND gives the same result in any order, so callers may narrow the loci in whatever sequence
// suits them.
MatchStage CColourTable::StageOf(const Genotype& genotype) const {
    MatchStage stage = FirstStage();
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        stage = NextStage(stage, locus, genotype[locus]);
    }
    return stage;
}

// States the same rule as the two bits of AddDeterminedBit; a change to one must be made in the
// other, or matching and this test disagree.
bool CColourTable::IsDetermined(const Genotype& genotype) const {
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        if (m_openPairs[locus][PairCode(genotype[locus])]) {
            return false;
        }
    }
    return !(PairCode(genotype[kLocusP]) == m_pinkEyedCode &&
             m_openRecessiveC[PairCode(genotype[kLocusC])]);
}

// Resets only the colours that the last SortByWeight listed, and nothing while the count is 0.
// Clearing the lists keeps their capacity for the next cross; m_order itself stays until the next
// sort.
void CColourTable::ClearResults() {
    if (m_combinationCount != 0) {
        for (const int colour : m_order) {
            m_colours[colour].weight = 0;
            m_colours[colour].combinations.clear();
            m_shared[colour] = ~SharedAlleles{0};
        }
        m_combinationCount = 0;
    }
}

void CColourTable::SortByWeight() {
    m_order.clear();
    m_order.reserve(m_colours.size());
    for (int colour = 0; colour < GetColourCount(); ++colour) {
        const int weight = m_colours[colour].weight;
        if (weight == 0) {
            continue;
        }
        // Inserts behind equal weights, so ties keep table order: colours 3, 7 and 9 with weights
        // 256, 512 and 256 come out as 7, 3, 9.
        auto it = m_order.begin();
        while (it != m_order.end() && m_colours[*it].weight >= weight) {
            ++it;
        }
        m_order.insert(it, colour);
    }
    m_order.shrink_to_fit();
    BuildSummaries();
}

// Adds to the count, which ClearResults must have set to 0; a second call for the same cross would
// double it. front() has an element because only AddCombination raises a weight, and it files a
// combination as well.
void CColourTable::BuildSummaries() {
    for (const int index : m_order) {
        ColourDef& colour = m_colours[index];
        m_combinationCount += static_cast<int>(colour.combinations.size());
        colour.summary = SummaryOf(colour.combinations.front().genotype, m_shared[index]);
    }
}

// An allele of the first pair stays where every pair holds it, the second of two alike only
// where every pair is homozygous in it; the rest becomes open. Folding the pairs one by one,
// keeping what each shares with the summary so far, gives the same.
Genotype CColourTable::SummaryOf(const Genotype& first, SharedAlleles shared) const {
    Genotype summary{};
    for (int locus = 0; locus < kLocusCount; ++locus) {
        const int open = m_loci.GetLocus(locus).openAllele;
        const auto alleles = static_cast<unsigned>(shared >> (8 * locus));
        const AllelePair pair = first[locus];
        // Two alike need the homozygous bit: with pairs {0, 0} and {0, 1} the bytes 17 and 3 share
        // 1, so bit 0 keeps the first allele, while bit 4 is clear and the second becomes open.
        const int secondBit = pair.first == pair.second ? 4 + pair.second : pair.second;
        summary[locus] = {(alleles >> pair.first & 1U) != 0 ? pair.first : open,
                          (alleles >> secondBit & 1U) != 0 ? pair.second : open};
    }
    return summary;
}
