#pragma once

// Texts of Add Litter, Add Column and the problems of a register in the colony window.
inline constexpr int IDS_LITTER_TITLE = 33430;
inline constexpr int IDS_LITTER_SIRE = 33431;
inline constexpr int IDS_LITTER_DAM = 33432;
inline constexpr int IDS_LITTER_COUNT = 33433;
inline constexpr int IDS_LITTER_SHARED = 33434;
inline constexpr int IDS_LITTER_REFUSED = 33435; // "%1" the young's number, "%2" why
inline constexpr int IDS_COLUMN_TITLE = 33436;
inline constexpr int IDS_COLUMN_NAME = 33437;
inline constexpr int IDS_COLUMN_EMPTY = 33438;
inline constexpr int IDS_COLUMN_TAKEN = 33439; // "%1"
inline constexpr int IDS_LITTER_YOUNG = 33440;
// A register opened with problems in its fields.
inline constexpr int IDS_PROBLEMS_WAITING = 33441; // "%1" problems
inline constexpr int IDS_PROBLEMS_HEADING = 33442;
inline constexpr int IDS_PROBLEMS_ITEM = 33443; // "%1" line, "%2" column, "%3" why
// The planner's candidates, its limit of inbreeding and Cross these.
inline constexpr int IDS_CANDIDATES_FILTER = 33444;
inline constexpr int IDS_CANDIDATES_ALL = 33445;
inline constexpr int IDS_CANDIDATES_NONE = 33446;
inline constexpr int IDS_PLANNER_PAIRS = 33447; // "%1"
inline constexpr int IDS_PLANNER_OVER = 33448;  // "%1" pairs, "%2" at most
inline constexpr int IDS_PLANNER_LIMIT = 33449;
inline constexpr int IDS_PLANNER_LEFT_OUT = 33450; // "%1"
inline constexpr int IDS_PLANNER_BAD_LIMIT = 33451;
inline constexpr int IDS_PLANNER_CROSS_NOTE = 33452; // "%1" sire's, "%2" dam's genotype
inline constexpr int IDS_PLANNER_LIVING = 33453;
inline constexpr int IDS_PLANNER_ALSO = 33454;
