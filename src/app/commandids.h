#pragma once

// Command numbers of the menu and the accelerator table of resource 128.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int ID_LIST_COLOURS = 32772;
inline constexpr int ID_READ_HELP_TEXT = 32775;
inline constexpr int ID_DEINSTALLATION = 32776;
inline constexpr int ID_WHAT_THE_PARENTS_CARRY = 32779;
inline constexpr int ID_VIEW_CHART = 32777;
inline constexpr int ID_FILE_EXPORT_CHART = 32778;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// The recent files of the File menu, the most recent first.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int kRecentFileCount = 4;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Strings of the status bar: the idle text and the texts of the three lock panes.
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;

// Texts of Export Chart's file dialog: its caption and the two file types.
inline constexpr int IDS_EXPORT_CHART_TITLE = 33000;
inline constexpr int IDS_EXPORT_CHART_PNG = 33001;
inline constexpr int IDS_EXPORT_CHART_SVG = 33002;
