#include "colourlist/colourlist.h"

#include <algorithm>

namespace {
// Room for every colour in each category, and for the unknown genotypes of the built-in
// table, so that each list is allocated once.
constexpr std::size_t kUnknownReserve = 1024;
constexpr int kLastLocus = kColourLocusCount - 1;
} // namespace

CColourList::CColourList(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
                         const CStringSource& strings)
    : m_listing(listing), m_loci(loci), m_colours(colours), m_strings(strings),
      m_seen(static_cast<std::size_t>(colours.GetColourCount()), false) {
    m_listing.Clear();
    const auto colourCount = static_cast<std::size_t>(m_colours.GetColourCount());
    m_known.reserve(colourCount);
    m_extended.reserve(colourCount);
    m_hypothetical.reserve(colourCount);
    m_unknown.reserve(kUnknownReserve);

    m_stages[0] = m_colours.FirstStage();
    Enumerate(0, kLastLocus, false);

    std::size_t longestName = 0;
    for (int colour = 0; colour < m_colours.GetColourCount(); ++colour) {
        longestName = std::max(longestName, m_colours.GetColourName(colour).size());
    }
    m_line.resize(m_indent.size() + m_loci.GetGenotypeRoom() + 2 + longestName);

    m_listing.AddLine(m_strings.String(IDS_COLOUR_LIST_TITLE));
    m_listing.AddBlankLines(1);
    WriteSection(IDS_KNOWN_COLOURS, m_known);
    WriteSection(IDS_EXTENDED_COLOURS, m_extended);
    WriteSection(IDS_HYPOTHETICAL_COLOURS, m_hypothetical);
    WriteUnknownSection();
}

void CColourList::Enumerate(int locus, int lastLocus, bool secondAllele) {
    AllelePair& pair = m_current[locus];
    const int count = m_loci.GetLocus(locus).alleleCount;
    if (!secondAllele) {
        for (int allele = 0; allele < count; ++allele) {
            pair.first = allele;
            Enumerate(locus, lastLocus, true);
        }
        return;
    }
    // The second allele never comes before the first.
    for (int allele = pair.first; allele < count; ++allele) {
        pair.second = allele;
        m_stages[locus + 1] = m_colours.NextStage(m_stages[locus], locus, pair);
        if (locus < lastLocus) {
            Enumerate(locus + 1, lastLocus, false);
        } else {
            FileGenotype();
        }
    }
}

void CColourList::FileGenotype() {
    const int colour = m_colours.FinishMatch(m_stages[kColourLocusCount], m_current).colour;
    if (colour == m_colours.GetUnknownColour()) {
        m_unknown.push_back(m_current);
        return;
    }
    if (m_seen[colour]) {
        return;
    }
    m_seen[colour] = true;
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
    default:
        break;
    }
}

void CColourList::WriteSection(int stringId, const std::vector<int>& list) {
    WriteSectionHeading(stringId);
    if (list.empty()) {
        m_listing.AddLine(m_indent + m_strings.String(IDS_NO_ENTRIES));
    }
    for (const int colour : list) {
        const std::vector<Genotype>& patterns = m_colours.GetColour(colour).patterns;
        const std::string& name = m_colours.GetColourName(colour);
        for (int pattern = 0; pattern <= m_colours.GetLastPatternIndex(colour); ++pattern) {
            m_listing.AddLine(EntryLine(patterns[pattern], name));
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
        m_listing.AddLine(m_indent + m_strings.String(IDS_NO_ENTRIES));
    }
    for (const Genotype& genotype : m_unknown) {
        m_listing.AddLine(EntryLine(genotype, {}));
    }
    m_listing.AddBlankLines(1);
}

std::string_view CColourList::EntryLine(const Genotype& genotype, std::string_view name) {
    char* out = std::copy(m_indent.begin(), m_indent.end(), m_line.data());
    out = m_loci.WriteGenotype(out, genotype, false);
    if (!name.empty()) {
        *out++ = ' ';
        *out++ = ' ';
        out = std::copy(name.begin(), name.end(), out);
    }
    return {m_line.data(), static_cast<std::size_t>(out - m_line.data())};
}
