#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"
#include "report/listing.h"
#include "settings/stringsource.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// String numbers of the colour list's title, headings and empty-section text.
inline constexpr int IDS_COLOUR_LIST_TITLE = 61446;
inline constexpr int IDS_KNOWN_COLOURS = 61447;
inline constexpr int IDS_EXTENDED_COLOURS = 61448;
inline constexpr int IDS_HYPOTHETICAL_COLOURS = 61449;
inline constexpr int IDS_UNKNOWN_COLOURS = 61450;
inline constexpr int IDS_NO_ENTRIES = 61451;

// Writes the whole colour knowledge into the listing while it is built: every colour that
// some fully specified genotype has, grouped by category, then the genotypes no colour names.
// Title and headings come from the strings in force, the colour names in the output language.
class CColourList {
public:
    CColourList(CListing& listing, const CLocusTable& loci, const CColourTable& colours,
                const CStringSource& strings);

private:
    void Enumerate(int locus, int lastLocus, bool secondAllele);
    void FileGenotype();
    void WriteSection(int stringId, const std::vector<int>& list);
    void WriteSectionHeading(int stringId);
    void WriteUnknownSection();
    // The indent, the genotype without spotting and, unless it is empty, two spaces and name;
    // valid until the next call.
    std::string_view EntryLine(const Genotype& genotype, std::string_view name);

    CListing& m_listing;
    const CLocusTable& m_loci;
    const CColourTable& m_colours;
    const CStringSource& m_strings;

    Genotype m_current{}; // the spotting pair is never set
    // The patterns the current genotype can still meet with the loci before each fixed.
    std::array<MatchStage, kColourLocusCount + 1> m_stages{};
    std::vector<bool> m_seen;
    std::vector<int> m_known;
    std::vector<int> m_extended;
    std::vector<int> m_hypothetical;
    std::vector<Genotype> m_unknown;
    const std::string m_indent = "    ";
    const std::string m_headingPrefix = "--- ";
    const std::string m_headingSuffix = ": ---";
    // Room for the longest entry line, written in place: a line costs one copy into the
    // listing and no allocation.
    std::string m_line;
};
