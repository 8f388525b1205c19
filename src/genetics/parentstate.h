#pragma once

#include "genetics/colourtable.h"
#include "genetics/crosscalculation.h"
#include "genetics/genotype.h"
#include "genetics/locustable.h"
#include "report/listing.h"
#include "settings/settings.h"

#include <array>

inline constexpr int kButtonCount = 36;

// What one allele radio button stores: an allele into the first or second slot of a locus.
struct RadioBinding {
    int locus = 0;
    bool second = false;
    int allele = 0;
};

struct ParentEntry {
    int radioBaseId = 0;
    int colourComboId = 0;
    Genotype genotype{}; // as entered, not normalised
    std::array<RadioBinding, kButtonCount> buttons{};
    int colour = -1;
    int patternIndex = 0;
};

struct RadioIds {
    int firstColumn = 0;
    int secondColumn = 0;
};

// The two parents of the next cross as the dialog edits them, and the calculation on them.
class CParentState {
public:
    CParentState(const CLocusTable& loci, CColourTable& colours, PairDistribution& distribution,
                 CListing& listing, const CSettings& settings);
    virtual ~CParentState() = default;
    CParentState(const CParentState&) = delete;
    CParentState& operator=(const CParentState&) = delete;

    void InitParent(int parent, int radioBaseId, int comboId);
    int SetParentColour(int parent, int colour, bool homozygous);
    // Takes a genotype as entered in one go (by the command line), and matches its colour.
    int SetGenotype(int parent, const Genotype& genotype);
    int SelectRadio(int parent, int controlId);
    int ApplyMatchedPattern(int parent);
    int MakeHomozygous(int parent);
    void NextPattern(int parent, bool homozygous);
    int GetParentColour(int parent) const { return m_parents[parent].colour; }
    int GetComboId(int parent) const { return m_parents[parent].colourComboId; }
    RadioIds GetRadioIds(int parent, int locus, int allele) const;
    AllelePair GetPair(int parent, int locus) const { return m_parents[parent].genotype[locus]; }
    const Genotype& GetGenotype(int parent) const { return m_parents[parent].genotype; }
    int GetLastPatternIndex(int parent) const;

    // Both genotypes normalised, as the cross takes them.
    ParentGenotypes NormalisedParents() const;
    virtual void Calculate();

private:
    int& Slot(ParentEntry& entry, const RadioBinding& binding);
    int Rematch(ParentEntry& entry);
    void TakePattern(ParentEntry& entry, const Genotype& pattern, bool homozygous);

    const CLocusTable& m_loci;
    CColourTable& m_colours;
    PairDistribution& m_distribution;
    CListing& m_listing;
    const CSettings& m_settings;

    std::array<ParentEntry, 2> m_parents{};
    std::array<std::array<RadioIds, 4>, kLocusCount> m_buttonOfAllele{};
};
