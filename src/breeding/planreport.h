#pragma once

#include "breeding/pairplanner.h"
#include "genetics/colourtable.h"
#include "inference/inferencesections.h"
#include "register/register.h"
#include "report/listing.h"
#include "settings/language.h"

#include <optional>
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
    // The pairs a limit of inbreeding left out.
    struct LeftOut {
        std::size_t pairs = 0;
        mpq_class limit;
    };

    // ranked: the pairs shown, of candidates in all, by the chance of any of the colours.
    CPlanReport(CListing& listing, const Register& colony, Language language,
                std::span<const int> colours, int litter, std::span<const PlannedPair> ranked,
                std::size_t candidates, const std::optional<LeftOut>& leftOut);
    // ranked by the diversity after their young, beside the living colony's now.
    CPlanReport(CListing& listing, const Register& colony, Language language,
                const mpq_class& diversity, std::span<const PlannedPair> ranked,
                std::size_t candidates);

private:
    void WriteStart(Language language);
    void WriteEnd(Language language);
    void WriteShown(Language language, std::size_t shown, std::size_t candidates,
                    const std::optional<LeftOut>& leftOut = std::nullopt);

    CListing& m_listing;
    const Register& m_register;
    CInferenceSections m_sections;
};
