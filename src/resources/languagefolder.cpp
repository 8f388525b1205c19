/*
 * Tells a packaged installation from any other by what lies beside the program, and only for a
 * packaged one lets the locale choose between its two folders. The locale comes from environment
 * variables read through a function that the caller may replace.
 */
#include "resources/languagefolder.h"

#include "resources/resourceset.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace {
// "de", "de_DE.UTF-8" and "de@euro" are German; "den" is not.
bool IsLanguage(std::string_view tag, std::string_view code) {
    return tag.starts_with(code) && (tag.size() == code.size() || tag[code.size()] == '_' ||
                                     tag[code.size()] == '.' || tag[code.size()] == '@');
}

// An unset variable reads like an empty one, so both are passed over.
std::string Value(const CLanguageFolder::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr ? value : "";
}
} // namespace

// A resource library directly beside the program rules out a packaged installation. The error_code
// overloads keep a failed lookup from throwing; it counts as not found.
bool CLanguageFolder::IsPackaged(const std::filesystem::path& programFolder) {
    std::error_code error;
    return !std::filesystem::exists(programFolder / CResourceSet::kLibraryFileName, error) &&
           std::filesystem::is_directory(programFolder / "de", error) &&
           std::filesystem::is_directory(programFolder / "en", error);
}

std::string CLanguageFolder::For(const std::filesystem::path& programFolder,
                                 const Environment& environment) {
    if (!IsPackaged(programFolder)) {
        return {};
    }
    return LocaleIsGerman(environment) ? "de" : "en";
}

std::filesystem::path CLanguageFolder::EnglishFolder(const std::filesystem::path& programFolder) {
    return IsPackaged(programFolder) ? programFolder / "en" : programFolder;
}

bool CLanguageFolder::LocaleIsGerman(const Environment& environment) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Value(environment, name);
        if (!locale.empty()) {
            break;
        }
    }
    // The C locale, also as "C.UTF-8", means English, and LANGUAGE is then not consulted.
    if (locale.empty() || locale == "C" || locale == "POSIX" || IsLanguage(locale, "C")) {
        return false;
    }
    // GNU's list of languages by preference; the first that the program has decides.
    const std::string languages = Value(environment, "LANGUAGE");
    // With "fr:de:en", fr is skipped and de decides. The extra character removed is the colon,
    // which the last entry lacks, hence the min.
    std::string_view rest = languages;
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(':'));
        if (IsLanguage(entry, "de")) {
            return true;
        }
        if (IsLanguage(entry, "en")) {
            return false;
        }
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    }
    return IsLanguage(locale, "de");
}
