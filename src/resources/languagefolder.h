#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// Where the files of the language in force lie. An installation by setup holds the one
// language chosen beside the program (the English set there, or not). A packaged installation
// holds both, each in a folder of its own beside the program ("de", "en"), and speaks the
// language of the user's locale: German under a German locale, English otherwise.
class CLanguageFolder {
public:
    // Reads an environment variable; null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // "de" or "en" in a packaged installation, by the locale; empty in any other folder.
    static std::string For(const std::filesystem::path& programFolder,
                           const Environment& environment = SystemEnvironment);
    // Where the English set lies: beside the program, or in a packaged installation's "en".
    static std::filesystem::path EnglishFolder(const std::filesystem::path& programFolder);
    // True when the locale of messages is German: LC_ALL, LC_MESSAGES or LANG, the first set,
    // and where that names a locale other than C, the first of de and en in LANGUAGE.
    static bool LocaleIsGerman(const Environment& environment);

private:
    static bool IsPackaged(const std::filesystem::path& programFolder);
    static const char* SystemEnvironment(const char* name) { return std::getenv(name); }
};
