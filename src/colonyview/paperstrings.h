/*
 * Holds the numeric ids that tie the pedigree paper's commands and texts to the string resources,
 * each of which must stay unique.
 */
#pragma once

// Commands and texts of the pedigree paper in the colony window.
inline constexpr int ID_COLONY_PRINT_PEDIGREE = 32820;
inline constexpr int ID_COLONY_EXPORT_PEDIGREE = 32821;

inline constexpr int IDS_PAPER_DIALOG = 33620;
inline constexpr int IDS_PAPER_GENERATIONS = 33621;
inline constexpr int IDS_PAPER_COLUMNS = 33622;
inline constexpr int IDS_PAPER_BREEDER = 33623;
inline constexpr int IDS_PAPER_ADDRESS = 33624;
inline constexpr int IDS_PAPER_EXPORT_TITLE = 33625;
inline constexpr int IDS_PAPER_PDF_FILTER = 33626;
inline constexpr int IDS_PAPER_SVG_FILTER = 33627;
inline constexpr int IDS_PAPER_SELECT = 33628;
inline constexpr int IDS_PAPER_NOT_READY = 33629;
inline constexpr int IDS_PAPER_CANT_SAVE = 33630; // "%1": why
// A warning only: the paper is made even when the breeder's details could not be saved.
inline constexpr int IDS_PAPER_CANT_KEEP = 33631;
