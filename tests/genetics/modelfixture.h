#pragma once

#include "genetics/model.h"

#include <gtest/gtest.h>

#include <string>

// A fresh set of program objects per test, built in the program's order.
class ModelTest : public ::testing::Test {
protected:
    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
    const CLocusTable& loci = model.theLocusTable;
    CColourTable& colours = model.theColourTable;
    CParentState& parents = model.theParentState;

    // A genotype in the pattern notation of the colour table.
    Genotype G(const std::string& text) const { return colours.ParsePattern(text); }
    std::string Text(const Genotype& genotype) const { return loci.FormatGenotype(genotype, true); }
};
