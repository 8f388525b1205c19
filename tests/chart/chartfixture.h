#pragma once

#include "chart/chartdata.h"
#include "genetics/model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The program's objects, crossing two parents written in the colour table's notation, and the
// chart of the cross.
class ChartFixture : public ::testing::Test {
protected:
    CChartData Cross(const std::string& parent1, const std::string& parent2,
                     Language language = LanguageEnglish) {
        return Cross(model.theColourTable.ParsePattern(parent1),
                     model.theColourTable.ParsePattern(parent2), language);
    }
    CChartData Cross(const Genotype& parent1, const Genotype& parent2,
                     Language language = LanguageEnglish) {
        settings.SelectOutputLanguage(language);
        model.theParentState.SetGenotype(0, parent1);
        model.theParentState.SetGenotype(1, parent2);
        model.theParentState.Calculate();
        const ParentGenotypes parents = model.theParentState.NormalisedParents();
        CChartData data =
            CChartData::FromCross(model.theColourTable, model.theLocusTable, parents, language);
        data.AddExpected(model.theColourTable, model.theLocusTable, parents);
        return data;
    }

    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
};

// The parents of the largest report: every locus of both parents with two different alleles.
inline const Genotype kWorstParent1 = {{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}};
inline const Genotype kWorstParent2 = {{{1, 2}, {2, 3}, {2, 3}, {1, 2}, {1, 2}, {1, 2}}};
