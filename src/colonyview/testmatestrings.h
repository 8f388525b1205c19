#pragma once

// The strings of the Animal tab's test matings in the resource sets.
inline constexpr int IDS_TESTMATE_HEADING = 33500;
inline constexpr int IDS_TESTMATE_CARRIES = 33501; // "%1" the allele, "%2" the chance
inline constexpr int IDS_TESTMATE_MATE = 33502;    // to 33505: the columns
inline constexpr int IDS_TESTMATE_NEVER = 33506;   // "%1" young
inline constexpr int IDS_TESTMATE_BOUGHT = 33507;  // "%1" genotype, "%2" colour
inline constexpr int IDS_TESTMATE_BUSY = 33508;
inline constexpr int IDS_TESTMATE_NOTHING = 33509;
inline constexpr int IDS_TESTMATE_CHOOSE = 33510; // "%1" the confidence
inline constexpr int IDS_TESTMATE_CHART = 33511;  // "%1" the mate, "%2" the allele
inline constexpr int IDS_TESTMATE_YOUNG = 33512;  // "%1" young, "%2" the chance: a bar's tip
inline constexpr int IDS_TESTMATE_FAILED = 33513;
inline constexpr int IDS_TESTMATE_APPROXIMATE = 33514; // "%1" the allele's text
inline constexpr int IDS_TESTMATE_APPROXIMATE_TIP = 33515;
