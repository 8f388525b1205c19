#include "colourlist/colourlist.h"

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

    Enumerate(0, kLastLocus, false);

    m_listing.AddLine(String(IDS_COLOUR_LIST_TITLE));
    m_listing.AddBlankLines(1);
    WriteSection(IDS_KNOWN_COLOURS, m_known);
    WriteSection(IDS_EXTENDED_COLOURS, m_extended);
    WriteSection(IDS_HYPOTHETICAL_COLOURS, m_hypothetical);
    WriteUnknownSection();
}

void CColourList::Enumerate(int locus, int lastLocus, bool secondAllele) {
    AllelePair& pair = m_current[locus];
    const int count = m_loci.GetLocus(locus).alleleCount;
    for (int allele = 0; allele < count; ++allele) {
        if (!secondAllele) {
            pair.first = allele;
            Enumerate(locus, lastLocus, true);
        } else if (allele >= pair.first) {
            pair.second = allele;
            if (locus < lastLocus) {
                Enumerate(locus + 1, lastLocus, false);
            } else {
                FileGenotype();
            }
        }
    }
}

void CColourList::FileGenotype() {
    const int colour = m_colours.MatchColour(m_current);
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
        m_listing.AddLine(m_indent + String(IDS_NO_ENTRIES));
    }
    for (const int colour : list) {
        const std::vector<Genotype>& patterns = m_colours.GetColour(colour).patterns;
        const std::string& name = m_colours.GetColourName(colour);
        for (int pattern = 0; pattern <= m_colours.GetLastPatternIndex(colour); ++pattern) {
            m_line.assign(m_indent);
            m_loci.AppendGenotype(m_line, patterns[pattern], false);
            m_line += "  ";
            m_line += name;
            m_listing.AddLine(m_line);
        }
    }
    m_listing.AddBlankLines(1);
}

void CColourList::WriteSectionHeading(int stringId) {
    m_listing.AddBlankLines(1);
    m_listing.AddLine(m_headingPrefix + String(stringId) + m_headingSuffix);
    m_listing.AddBlankLines(1);
}

void CColourList::WriteUnknownSection() {
    WriteSectionHeading(IDS_UNKNOWN_COLOURS);
    if (m_unknown.empty()) {
        m_listing.AddLine(m_indent + String(IDS_NO_ENTRIES));
    }
    for (const Genotype& genotype : m_unknown) {
        m_line.assign(m_indent);
        m_loci.AppendGenotype(m_line, genotype, false);
        m_listing.AddLine(m_line);
    }
    m_listing.AddBlankLines(1);
}

std::string CColourList::String(int id) const {
    std::string text;
    m_strings.LoadString(id, text);
    return text;
}
