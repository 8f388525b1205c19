#pragma once

#include "dialogs/dialogtemplate.h"

#include <QSize>

#include <vector>

inline constexpr int IDD_PARENTS = 129;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_ALLELE_BASE_1 = 1000;
inline constexpr int IDC_ALLELE_BASE_2 = 1100;
inline constexpr int IDC_COLOUR_1 = 1042;
inline constexpr int IDC_PARENT_FRAME_1 = 1043;
inline constexpr int IDC_HOMOZYGOUS_1 = 1047;
inline constexpr int IDC_HOMOZYGOUS_2 = 1048;
inline constexpr int IDC_NEXT_PATTERN_1 = 1049;
inline constexpr int IDC_NEXT_PATTERN_2 = 1050;
inline constexpr int IDC_COLOUR_2 = 1136;
inline constexpr int IDC_PARENT_FRAME_2 = 1137;
inline constexpr int IDC_LANGUAGE_1 = 1138;
inline constexpr int IDC_LANGUAGE_2 = 1139;

inline constexpr QSize kParentsDialogUnits{374, 249};

// The controls of the parent-entry dialog in template order, which is also the tab and
// drawing order.
std::vector<ControlDef> ParentsControls();
