#pragma once

// The colony windows' commands and strings of the resource sets.
inline constexpr int ID_NEW_COLONY = 32780;
inline constexpr int ID_OPEN_COLONY = 32781;
inline constexpr int ID_RECENT_COLONY1 = 32782;
inline constexpr int kRecentColonyCount = 4;
inline constexpr int ID_COLONY_SAVE = 32786;
inline constexpr int ID_COLONY_SAVE_AS = 32787;
inline constexpr int ID_COLONY_CLOSE = 32788;
inline constexpr int ID_COLONY_UNDO = 32789;
inline constexpr int ID_COLONY_REDO = 32790;
inline constexpr int ID_COLONY_ADD_ANIMAL = 32791;
inline constexpr int ID_COLONY_ADD_YOUNG = 32792;
inline constexpr int ID_COLONY_DELETE_ANIMAL = 32793;
inline constexpr int ID_COLONY_FILTER = 32794;
inline constexpr int ID_COLONY_COPY = 32795;
inline constexpr int ID_COLONY_ADD_LITTER = 32800;
inline constexpr int ID_COLONY_ADD_COLUMN = 32801;
inline constexpr int ID_COLONY_EXIT = 32802;

// The colony window's menu and accelerator table.
inline constexpr int IDR_COLONY = 150;

inline constexpr int IDS_COLONY_TITLE = 33100; // "%1 - Colony - Velmora"
inline constexpr int IDS_COLONY_UNTITLED = 33101;
inline constexpr int IDS_COLONY_HEADER_ID = 33102;    // to 33107, in the order of the first kinds
inline constexpr int IDS_COLONY_SAVE_CHANGES = 33108; // "%1"
inline constexpr int IDS_COLONY_FILTER_NAME = 33109;
inline constexpr int IDS_COLONY_REFUSED = 33110; // "%1"
inline constexpr int IDS_COLONY_BUSY = 33111;
inline constexpr int IDS_COLONY_TOO_HARD = 33112;   // "%1"
inline constexpr int IDS_COLONY_IMPOSSIBLE = 33113; // "%1", "%2"
inline constexpr int IDS_COLONY_FAILED = 33114;
inline constexpr int IDS_COLONY_FILTER = 33115;
inline constexpr int IDS_COLONY_ALL_COLUMNS = 33116;
inline constexpr int IDS_COLONY_CANT_OPEN = 33117;
inline constexpr int IDS_COLONY_CANT_SAVE = 33118;
inline constexpr int IDS_COLONY_PARENTS = 33119;
inline constexpr int IDS_COLONY_MATES = 33120;
inline constexpr int IDS_COLONY_YOUNG = 33121;
inline constexpr int IDS_COLONY_PAIRS = 33122;
inline constexpr int IDS_COLONY_GENOTYPES = 33123;
inline constexpr int IDS_COLONY_NONE = 33124;
inline constexpr int IDS_COLONY_STALE = 33125;
inline constexpr int IDS_COLONY_SELECT = 33126;
inline constexpr int IDS_COLONY_ANSWERED = 33127;
inline constexpr int IDS_COLONY_SELECT_PAIR = 33128;
inline constexpr int IDS_COLONY_ANIMAL_TAB = 33129;
inline constexpr int IDS_COLONY_PLANNER_TAB = 33130;
inline constexpr int IDS_PLANNER_TARGET = 33131;
inline constexpr int IDS_PLANNER_LITTER = 33132;
inline constexpr int IDS_PLANNER_RANK = 33133;
inline constexpr int IDS_PLANNER_CROSS = 33134;
inline constexpr int IDS_PLANNER_ONE = 33135;
inline constexpr int IDS_PLANNER_LITTER_ONE = 33136;
inline constexpr int IDS_PLANNER_INBREEDING = 33137;
// A register's problems, from 33200 on in the order of RegisterProblem and its loop phrases,
// and the pieces of the line that places one in its file.
inline constexpr int IDS_REGISTER_PROBLEM = 33200; // to 33245
inline constexpr int IDS_REGISTER_FILE = 33250;    // "%1"
inline constexpr int IDS_REGISTER_LINE = 33251;    // "%1"
inline constexpr int IDS_REGISTER_FIELD = 33252;   // "%1"
inline constexpr int IDS_REGISTER_PLACED = 33253;  // "%1", "%2": the place, the reason
inline constexpr int IDS_PLANNER_RANKING = 33270;
inline constexpr int IDS_PLANNER_TOO_MANY = 33271; // "%1" pairs, "%2" at most
inline constexpr int IDS_PLANNER_FAILED = 33272;
inline constexpr int IDS_COLONY_HEADER_STATUS = 33550;
inline constexpr int IDS_COLONY_STATUS_WORD = 33551; // to 33554, in the order of AnimalStatus
// What is approximate, and what a blank colour means.
inline constexpr int IDS_COLONY_APPROXIMATE_PAIRS = 33360;     // "%1" the heading, "%2" the loci
inline constexpr int IDS_COLONY_APPROXIMATE_GENOTYPES = 33361; // "%1" the heading
inline constexpr int IDS_COLONY_APPROXIMATE_TIP = 33362;
inline constexpr int IDS_COLONY_ANSWERED_APPROXIMATE = 33363; // "%1" of "%2" groups
inline constexpr int IDS_COLONY_COLOUR_TIP = 33364;
inline constexpr int IDS_COLONY_APPROXIMATE = 33365;
inline constexpr int IDS_PLANNER_DIVERSITY = 33555;
inline constexpr int IDS_PLANNER_BY_DIVERSITY = 33556;
// The register's file changed on disk since it was read or saved: the question, "%1" the
// file's name, and its buttons.
inline constexpr int IDS_COLONY_CHANGED_ON_DISK = 33340;
inline constexpr int IDS_COLONY_OVERWRITE = 33341;
inline constexpr int IDS_COLONY_SAVE_ELSEWHERE = 33342;
inline constexpr int IDS_COLONY_HEALTH_TAB = 33557;
inline constexpr int IDS_HEALTH_LIVING = 33558;      // "%1" living, "%2" in the register
inline constexpr int IDS_HEALTH_DIVERSITY = 33559;   // "%1"
inline constexpr int IDS_HEALTH_EQUIVALENTS = 33560; // "%1"
inline constexpr int IDS_HEALTH_MEAN_KINSHIP = 33561;
inline constexpr int IDS_HEALTH_ANIMALS = 33562;
inline constexpr int IDS_HEALTH_FOUNDERS = 33563;
inline constexpr int IDS_HEALTH_NONE_ALIVE = 33564;
inline constexpr int IDS_HEALTH_WORKING = 33565;
inline constexpr int IDS_HEALTH_MORE_FOUNDERS = 33566; // "%1"
inline constexpr int IDS_COLONY_LIVING_ONLY = 33567;
inline constexpr int IDS_HEALTH_FAILED = 33568;
// The status bar's idle text.
inline constexpr int IDS_COLONY_IDLE = 57345;
