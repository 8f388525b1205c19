#pragma once

#include "breeding/pairplanner.h"
#include "genetics/colourtable.h"
#include "inference/inferencesections.h"
#include "register/register.h"
#include "report/listing.h"
#include "settings/language.h"

#include <span>
#include <string>

// Writes a planned pairing into the listing in the report's style and the language: either
// the colours of a young of one pair with its coefficient of inbreeding, or candidate pairs
// ranked by the chance of a colour or by the gene diversity they keep. The constructors do it
// all.
class CPlanReport {
public:
    struct Register {
        const CRegister& colony;
        const CGenotypeSpace& space;
        const CColourTable& colours;
        const std::string& fileName;
    };

    CPlanReport(CListing& listing, const Register& colony, Language language, int sire, int dam,
                const std::vector<ItemProbability>& next, const mpq_class& inbreeding);
    // ranked: the pairs shown, of candidates in all.
    CPlanReport(CListing& listing, const Register& colony, Language language, int colour,
                int litter, std::span<const PlannedPair> ranked, std::size_t candidates);
    // ranked by the diversity after their young, beside the living colony's now.
    CPlanReport(CListing& listing, const Register& colony, Language language,
                const mpq_class& diversity, std::span<const PlannedPair> ranked,
                std::size_t candidates);

private:
    void WriteStart(Language language);
    void WriteEnd(Language language);
    void WriteShown(Language language, std::size_t shown, std::size_t candidates);

    CListing& m_listing;
    const Register& m_register;
    CInferenceSections m_sections;
};
