#pragma once

// Index into every two-language table (colour names, listing texts).
enum Language : int {
    LanguageGerman = 0,
    LanguageEnglish = 1,
};
