/*
 * Walks through every combination of allele pairs, finds the colour each one matches and writes
 * the results as a sectioned listing, all within the constructor. Patterns are bits in a stage:
 * each locus keeps only the patterns that accept its pair, and the first bit left is the match.
 * Enumerate recurses over the loci before the last, EnumerateLastLocus closes the innermost loop,
 * and the Write methods run only once the lists are full. m_filing is shared by the whole walk and
 * shrinks as colours are found.
 */
#include "colourlist/colourlist.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Room for every colour in each category, and for the unknown genotypes of the built-in
// table, so that each list is allocated once.
constexpr std::size_t kUnknownReserve = 1024;
constexpr int kLastLocus = kColourLocusCount - 1;
// Copied with a size known while compiling: a single store rather than a call.
constexpr std::string_view kIndent = "    ";
} // namespace

CColourList::CColourList(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
                         const CStringSource& strings)
    : m_listing(listing), m_loci(loci), m_colours(colours), m_strings(strings) {
    m_listing.Clear();
    const auto colourCount = static_cast<std::size_t>(m_colours.GetColourCount());
    m_known.reserve(colourCount);
    m_extended.reserve(colourCount);
    m_hypothetical.reserve(colourCount);
    m_unknown.reserve(kUnknownReserve);

    for (int locus = 0; locus <= kLastLocus; ++locus) {
        const int count = m_loci.GetLocus(locus).alleleCount;
        // Unordered pairs with repetition: 3 alleles give 3 * 4 / 2 = 6 pairs.
        m_pairs[locus].reserve(static_cast<std::size_t>(count * (count + 1) / 2));
        for (int first = 0; first < count; ++first) {
            for (int second = first; second < count; ++second) {
                const AllelePair pair{first, second};
                // Each pair is narrowed from the first stage on its own, so the walk can combine
                // loci with a plain AND instead of calling NextStage for each genotype.
                m_pairs[locus].push_back(
                    {pair, m_colours.NextStage(m_colours.FirstStage(), locus, pair)});
            }
        }
    }
    // Both must be set before Enumerate: m_filing starts with all patterns of the first stage and
    // loses those of each colour once it is filed.
    m_filing = m_colours.FirstStage();
    m_stages[0] = m_colours.FirstStage();
    Enumerate(0);

    std::size_t longestName = 0;
    for (int colour = 0; colour < m_colours.GetColourCount(); ++colour) {
        longestName = std::max(longestName, m_colours.GetColourName(colour).size());
    }
    // The 2 stands for the spaces between genotype and name. AddEntryLine relies on this bound, as
    // it writes without checking the length.
    m_lineRoom = kIndent.size() + m_loci.GetGenotypeRoom() + 2 + longestName;

    m_listing.AddLine(m_strings.String(IDS_COLOUR_LIST_TITLE));
    m_listing.AddBlankLines(1);
    WriteSection(IDS_KNOWN_COLOURS, m_known);
    WriteSection(IDS_EXTENDED_COLOURS, m_extended);
    WriteSection(IDS_HYPOTHETICAL_COLOURS, m_hypothetical);
    WriteUnknownSection();
}

// Fixes the pair of one locus and goes on to the next. The stage at locus + 1 is overwritten for
// each pair, which is sound because deeper calls only read it and write to later stages.
void CColourList::Enumerate(int locus) {
    const MatchStage& stage = m_stages[locus];
    MatchStage& next = m_stages[locus + 1];
    for (const NamedPair& named : m_pairs[locus]) {
        m_current[locus] = named.pair;
        for (std::size_t word = 0; word < kMatchWords; ++word) {
            next.candidates[word] = stage.candidates[word] & named.accepting.candidates[word];
        }
        if (locus + 1 < kLastLocus) {
            Enumerate(locus + 1);
        } else {
            EnumerateLastLocus();
        }
    }
}

// The innermost loop, kept apart so that a genotype that files nothing costs only the AND and the
// test in Files, without a lookup of its colour.
void CColourList::EnumerateLastLocus() {
    const MatchStage& stage = m_stages[kLastLocus];
    for (const NamedPair& named : m_pairs[kLastLocus]) {
        MatchStage last{};
        for (std::size_t word = 0; word < kMatchWords; ++word) {
            last.candidates[word] = stage.candidates[word] & named.accepting.candidates[word];
        }
        if (!Files(last)) {
            continue;
        }
        // Every allele is named, so no genotype is undefined.
        const int colour = m_colours.FirstCandidate(last).colour;
        // The patterns of the unknown colour are never taken out of m_filing, so each such
        // genotype is listed, while a named colour is filed once.
        if (colour == m_colours.GetUnknownColour()) {
            // The last pair is set in the copy: a wide copy of a pair just written in place
            // would wait for that write to land.
            m_unknown.push_back(m_current);
            m_unknown.back()[kLastLocus] = named.pair;
        } else {
            FileColour(colour);
        }
    }
}

bool CColourList::Files(const MatchStage& stage) const {
    for (std::size_t word = 0; word < kMatchWords; ++word) {
        const std::uint64_t candidates = stage.candidates[word];
        if (candidates != 0) {
            // x & (~x + 1) isolates the lowest set bit: 1100 gives 0100. Only that bit counts,
            // since later candidates lose to the first; the first word that is not zero therefore
            // decides.
            return (candidates & (~candidates + 1) & m_filing.candidates[word]) != 0;
        }
    }
    return false;
}

// Clearing the colour's patterns makes Files reject its later genotypes, which keeps the lists
// free of duplicates and in the order the colours were first met.
void CColourList::FileColour(int colour) {
    const MatchStage& patterns = m_colours.PatternsOf(colour);
    for (std::size_t word = 0; word < kMatchWords; ++word) {
        m_filing.candidates[word] &= ~patterns.candidates[word];
    }
    switch (m_colours.GetColourCategory(colour)) {
    case 1:
        m_known.push_back(colour);
        break;
    case 2:
        m_extended.push_back(colour);
        break;
    case 3:
        m_hypothetical.push_back(colour);
        break;
    // A colour of another category enters no list, but its patterns are cleared all the same.
    default:
        break;
    }
}

void CColourList::WriteSection(int stringId, const std::vector<int>& list) {
    WriteSectionHeading(stringId);
    if (list.empty()) {
        m_listing.AddLine(std::string(kIndent) + m_strings.String(IDS_NO_ENTRIES));
    }
    for (const int colour : list) {
        const std::string& name = m_colours.GetColourName(colour);
        // A colour gets one line for each of its patterns, not for each genotype that shows it.
        for (const Genotype& pattern : m_colours.GetColour(colour).patterns) {
            AddEntryLine(pattern, name);
        }
    }
    m_listing.AddBlankLines(1);
}

void CColourList::WriteSectionHeading(int stringId) {
    m_listing.AddBlankLines(1);
    m_listing.AddLine(m_headingPrefix + m_strings.String(stringId) + m_headingSuffix);
    m_listing.AddBlankLines(1);
}

void CColourList::WriteUnknownSection() {
    WriteSectionHeading(IDS_UNKNOWN_COLOURS);
    if (m_unknown.empty()) {
        m_listing.AddLine(std::string(kIndent) + m_strings.String(IDS_NO_ENTRIES));
    }
    // The lines are written in place, so the room given must cover the indent and the longest
    // genotype; the callback returns the end of what it wrote.
    m_listing.AddLines(m_unknown.size(), kIndent.size() + m_loci.GetGenotypeRoom(),
                       [this](std::size_t index, char* out) {
                           std::memcpy(out, kIndent.data(), kIndent.size());
                           return m_loci.WriteGenotype(out + kIndent.size(), m_unknown[index],
                                                       false);
                       });
    m_listing.AddBlankLines(1);
}

// The name must be empty or one of the table's colour names, because m_lineRoom was measured from
// those.
void CColourList::AddEntryLine(const Genotype& genotype, std::string_view name) {
    char* out = m_listing.BeginLine(m_lineRoom);
    std::memcpy(out, kIndent.data(), kIndent.size());
    out = m_loci.WriteGenotype(out + kIndent.size(), genotype, false);
    if (!name.empty()) {
        *out++ = ' ';
        *out++ = ' ';
        out = std::copy(name.begin(), name.end(), out);
    }
    m_listing.EndLine(out);
}
