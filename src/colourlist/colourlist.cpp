#include "colourlist/colourlist.h"

namespace {
constexpr std::size_t kUnknownGrowth = 1024;
constexpr int kLastLocus = kColourLocusCount - 1;

// Grows a list in fixed steps, as the list sizes are known in advance.
template <typename T> void Append(std::vector<T>& list, const T& entry, std::size_t step) {
    if (list.size() == list.capacity()) {
        list.reserve(list.capacity() + step);
    }
    list.push_back(entry);
}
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
    m_unknown.reserve(kUnknownGrowth);

    Enumerate(0, kLastLocus, false);

    m_seen.clear();
    m_seen.shrink_to_fit();
    m_known.shrink_to_fit();
    m_extended.shrink_to_fit();
    m_hypothetical.shrink_to_fit();
    m_unknown.shrink_to_fit();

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
        Append(m_unknown, m_current, kUnknownGrowth);
        return;
    }
    if (m_seen[colour]) {
        return;
    }
    m_seen[colour] = true;
    const auto step = static_cast<std::size_t>(m_colours.GetColourCount());
    switch (m_colours.GetColourCategory(colour)) {
    case 1:
        Append(m_known, colour, step);
        break;
    case 2:
        Append(m_extended, colour, step);
        break;
    case 3:
        Append(m_hypothetical, colour, step);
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
        for (int pattern = 0; pattern <= m_colours.GetLastPatternIndex(colour); ++pattern) {
            m_listing.AddLine(m_indent + m_loci.FormatGenotype(patterns[pattern], false) + "  " +
                              m_colours.GetColourName(colour));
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
        m_listing.AddLine(m_indent + m_loci.FormatGenotype(genotype, false));
    }
    m_listing.AddBlankLines(1);
}

std::string CColourList::String(int id) const {
    std::string text;
    m_strings.LoadString(id, text);
    return text;
}
