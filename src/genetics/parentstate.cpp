/*
 * Holds the genotype and colour of both parents while they are edited by radio button, colour
 * choice or whole genotype, and runs the cross on them. Methods that go through Rematch return -1
 * when the colour did not change, while SetParentColour, SetGenotype and ApplyMatchedPattern
 * return the colour itself. Calculate gives normalised copies of the genotypes to the cross and to
 * the report.
 */
#include "genetics/parentstate.h"

#include "report/report.h"

namespace {
// Button ids run on from each base, 1000 to 1035 and 1100 to 1135, so both combo ids lie outside
// these ranges.
constexpr int kParent1RadioBase = 1000;
constexpr int kParent1Combo = 1042;
constexpr int kParent2RadioBase = 1100;
constexpr int kParent2Combo = 1136;
constexpr const char* kPresetColour = "Golden Agouti";
} // namespace

CParentState::CParentState(const CLocusTable& loci, CColourTable& colours,
                           PairDistribution& distribution, CListing& listing,
                           const CSettings& settings)
    : m_loci(loci), m_colours(colours), m_distribution(distribution), m_listing(listing),
      m_settings(settings) {
    // Goes first, since InitParent resets the colour that SetParentColour then sets.
    InitParent(0, kParent1RadioBase, kParent1Combo);
    InitParent(1, kParent2RadioBase, kParent2Combo);
    const int preset = m_colours.FindColour(kPresetColour, LanguageEnglish);
    for (int parent = 0; parent < 2; ++parent) {
        SetParentColour(parent, preset, m_settings.GetHomozygousButton(parent) != 0);
    }
}

void CParentState::InitParent(int parent, int radioBaseId, int comboId) {
    ParentEntry& entry = m_parents[parent];
    entry.radioBaseId = radioBaseId;
    entry.colourComboId = comboId;
    entry.colour = -1;
    entry.patternIndex = 0;
    int n = 0;
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        // The open allele has a button too. At locus C, n is 6 and c is 4: buttons 6 to 9 set the
        // first slot, 10 to 13 the second, and the next locus starts at 14.
        const int c = m_loci.GetLocus(locus).alleleCount + 1;
        for (int k = 0; k < c; ++k) {
            entry.buttons[n + k] = {locus, false, k};
            entry.buttons[n + c + k] = {locus, true, k};
            // Stored without the base, so one table serves both parents.
            m_buttonOfAllele[locus][k] = {n + k, n + c + k};
        }
        n += 2 * c;
    }
    // Spotting has a single column: its two buttons write only the first slot, and both ids of an
    // allele name the same button.
    entry.buttons[n] = {kSpottingLocus, false, 1};
    entry.buttons[n + 1] = {kSpottingLocus, false, 0};
    m_buttonOfAllele[kSpottingLocus][1] = {n, n};
    m_buttonOfAllele[kSpottingLocus][0] = {n + 1, n + 1};
}

int& CParentState::Slot(ParentEntry& entry, const RadioBinding& binding) {
    AllelePair& pair = entry.genotype[binding.locus];
    return binding.second ? pair.second : pair.first;
}

// A result of -1 means that the colour is the same as before, not that nothing matched.
int CParentState::Rematch(ParentEntry& entry) {
    const int colour = m_colours.MatchColour(entry.genotype);
    if (colour == entry.colour) {
        return -1;
    }
    entry.colour = colour;
    return colour;
}

void CParentState::TakePattern(ParentEntry& entry, const Genotype& pattern, bool homozygous) {
    for (int locus = 0; locus < kLocusCount; ++locus) {
        entry.genotype[locus] =
            homozygous ? m_loci.HomozygousPair(pattern[locus], locus) : pattern[locus];
    }
}

int CParentState::SetParentColour(int parent, int colour, bool homozygous) {
    ParentEntry& entry = m_parents[parent];
    TakePattern(entry, m_colours.GetColour(colour).patterns[0], homozygous);
    // With open alleles filled the genotype is matched again, so the returned colour can differ
    // from the one asked for.
    entry.colour = homozygous ? m_colours.MatchColour(entry.genotype) : colour;
    return entry.colour;
}

int CParentState::SetGenotype(int parent, const Genotype& genotype) {
    ParentEntry& entry = m_parents[parent];
    entry.genotype = genotype;
    entry.colour = m_colours.MatchColour(entry.genotype);
    return entry.colour;
}

int CParentState::SelectRadio(int parent, int controlId) {
    ParentEntry& entry = m_parents[parent];
    // The id must be one of this parent's buttons, as the difference is used directly as an index:
    // 1010 for the first parent is button 10, allele 0 in the second slot of locus C.
    const RadioBinding& binding = entry.buttons[controlId - entry.radioBaseId];
    int& slot = Slot(entry, binding);
    if (slot == binding.allele) {
        return -1;
    }
    slot = binding.allele;
    return Rematch(entry);
}

int CParentState::ApplyMatchedPattern(int parent) {
    ParentEntry& entry = m_parents[parent];
    const ColourMatch match = m_colours.MatchGenotype(entry.genotype);
    const Genotype& pattern = m_colours.GetColour(match.colour).patterns[match.pattern];
    // Spotting stays as entered. Below, patternIndex is set too, so that NextPattern goes on from
    // the matched pattern.
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        entry.genotype[locus] = pattern[locus];
    }
    entry.colour = match.colour;
    entry.patternIndex = match.pattern;
    return match.colour;
}

int CParentState::MakeHomozygous(int parent) {
    ParentEntry& entry = m_parents[parent];
    for (int locus = 0; locus < kColourLocusCount; ++locus) {
        const int open = m_loci.GetLocus(locus).openAllele;
        AllelePair& pair = entry.genotype[locus];
        if (pair.second == open) {
            pair.second = pair.first;
        } else if (pair.first == open) {
            pair.first = pair.second;
        }
    }
    return Rematch(entry);
}

void CParentState::NextPattern(int parent, bool homozygous) {
    ParentEntry& entry = m_parents[parent];
    const int last = m_colours.GetLastPatternIndex(entry.colour);
    if (last <= 0) {
        return;
    }
    // Wraps round: with a last index of 2 the order is 0, 1, 2, 0. The colour is kept, so repeated
    // calls stay with its patterns.
    entry.patternIndex = entry.patternIndex < last ? entry.patternIndex + 1 : 0;
    TakePattern(entry, m_colours.GetColour(entry.colour).patterns[entry.patternIndex], homozygous);
}

RadioIds CParentState::GetRadioIds(int parent, int locus, int allele) const {
    const int base = m_parents[parent].radioBaseId;
    const RadioIds numbers = m_buttonOfAllele[locus][allele];
    return {base + numbers.firstColumn, base + numbers.secondColumn};
}

int CParentState::GetLastPatternIndex(int parent) const {
    return m_colours.GetLastPatternIndex(m_parents[parent].colour);
}

// Works on copies, so the parents keep the allele order in which they were entered.
ParentGenotypes CParentState::NormalisedParents() const {
    ParentGenotypes parents{};
    for (int parent = 0; parent < 2; ++parent) {
        for (int locus = 0; locus < kLocusCount; ++locus) {
            parents[parent][locus] = m_loci.NormalisePair(m_parents[parent].genotype[locus], locus);
        }
    }
    return parents;
}

void CParentState::Calculate() {
    const ParentGenotypes parents = NormalisedParents();
    // Clearing comes before the cross, which adds its combinations to the same table, and the
    // report comes last because it is handed the tables that the cross fills.
    m_colours.ClearResults();
    const CCrossCalculation cross(parents, m_loci, m_colours, m_distribution);
    const CReport report(m_listing, m_loci, m_colours, m_distribution, m_settings, parents);
}
