#pragma once

#include "genetics/colourtable.h"
#include "genetics/crosscalculation.h"
#include "genetics/locustable.h"
#include "genetics/parentstate.h"
#include "report/listing.h"
#include "settings/settings.h"

// The genetics objects in their construction order; the listing store and the settings
// record are built before it by the owner, and outlive it.
struct CModel {
    CModel(CListing& listing, const CSettings& settings)
        : theColourTable(theLocusTable, settings),
          theParentState(theLocusTable, theColourTable, thePairDistribution, listing, settings) {}

    CLocusTable theLocusTable;
    CColourTable theColourTable;
    PairDistribution thePairDistribution{};
    CParentState theParentState;
};
