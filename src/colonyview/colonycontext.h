#pragma once

class CColourTable;
class CGenotypeSpace;
class CResourceSet;
class CSettings;

// What every colony window shares with the program: the resource set in force for its
// texts, the settings, and the colour table and genotype space of the register and the inference.
// All of them outlive the windows.
struct ColonyContext {
    const CResourceSet& resources;
    const CColourTable& colours;
    const CGenotypeSpace& space;
    // The output language of the colour names and the chart.
    const CSettings& settings;
};
