#pragma once

#include <string_view>

// Who makes the program and where to reach them, kept in this one place. The addresses are
// placeholders until the project has its own.
inline constexpr std::string_view kProductLine = "Velmora Version 2.2";
inline constexpr std::string_view kRightsLine = "Copyright (C) 2026 the Tamrik developers";
inline constexpr std::string_view kHomePageGerman = "https://tamrik.example.org/de/";
inline constexpr std::string_view kHomePageEnglish = "https://tamrik.example.org/en/";
inline constexpr std::string_view kContactAddress = "tamrik@example.org";
