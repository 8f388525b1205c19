#pragma once

#include "breeding/colonyhealth.h"
#include "breeding/planreport.h"
#include "report/listing.h"
#include "settings/language.h"

#include <string>

// Writes the colony's genetic health into the listing in the report's style and the language:
// the register, how many animals are alive, the gene diversity and the founder genome
// equivalents; the living animals by mean kinship, lowest first, each with its inbreeding;
// the founders' representation; and what was assumed. The constructor does it all.
class CHealthReport {
public:
    CHealthReport(CListing& listing, const CPlanReport::Register& colony,
                  const CColonyHealth& health, Language language);

    // What the figures assume, as the planner's ranking by diversity says it too.
    static const std::string& AssumedText(Language language);
};
