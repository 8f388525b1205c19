/*
 * Checks how a locale taken from environment variables picks between a German and an English
 * resource folder. The decision itself is tested first through a fake environment built from a
 * map, then its mapping to the name of a subfolder, and last the whole selection through the real
 * environment of the process. The later tests change a temporary folder step by step, so each
 * expectation holds only for the layout built up to that point.
 */
#include "resources/languagefolder.h"
#include "resources/resourceset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {
using Variables = std::map<std::string, std::string>;

// Wraps a map as a lookup in the manner of getenv: a null pointer for a name that is absent, a
// pointer to an empty string for one that is set to nothing, so the two cases stay distinct. The
// map is captured by reference and the returned pointers reach into it, so it must outlive the
// returned function.
CLanguageFolder::Environment From(const Variables& variables) {
    return [&variables](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    };
}

TEST(LanguageFolder, LocaleOfMessagesDecides) {
    struct Case {
        Variables variables;
        bool german;
    };
    const Case cases[] = {
        {{}, false},
        {{{"LANG", "de_DE.UTF-8"}}, true},
        {{{"LANG", "de_AT@euro"}}, true},
        {{{"LANG", "de"}}, true},
        {{{"LANG", "en_GB.UTF-8"}}, false},
        {{{"LANG", "fr_FR.UTF-8"}}, false},
        {{{"LANG", "den_XX"}}, false},
        {{{"LANG", "C.UTF-8"}}, false},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, true},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, false},
        {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, false},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, true},
        // LANGUAGE's first language the program has, where a locale is set.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de_CH:en"}}, true},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, false},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:it"}}, true},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, false},
        {{{"LANGUAGE", "de"}}, false},
    };
    for (const Case& c : cases) {
        // The cases have no names, so a failure prints the variables themselves, for example
        // "LANG=de_DE.UTF-8 LANGUAGE=fr:it ".
        std::string what;
        for (const auto& [name, value] : c.variables) {
            what += name + "=" + value + " ";
        }
        EXPECT_EQ(CLanguageFolder::LocaleIsGerman(From(c.variables)), c.german) << what;
    }
}

TEST(LanguageFolder, OnlyAPackagedLayoutFollowsTheLocale) {
    const Variables german{{"LANG", "de_DE.UTF-8"}};
    const Variables english{{"LANG", "en_US.UTF-8"}};
    QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.path()).toStdString();
    // Setup's layouts: the one language beside the program.
    EXPECT_EQ(CLanguageFolder::For(path, From(german)), "");
    ASSERT_TRUE(QDir(folder.path()).mkpath("de") && QDir(folder.path()).mkpath("en"));
    EXPECT_EQ(CLanguageFolder::For(path, From(german)), "de");
    EXPECT_EQ(CLanguageFolder::For(path, From(english)), "en");
    // The English set beside the program is setup's rule, whatever folders lie there.
    ASSERT_TRUE(QFile::copy(TAMRIK_LIBRARY_FILE, folder.filePath("VlmLocal.rcc")));
    EXPECT_EQ(CLanguageFolder::For(path, From(german)), "");
    ASSERT_TRUE(QFile::remove(folder.filePath("VlmLocal.rcc")));
    // With the library removed again, only the en folder is left. Even an English locale gets no
    // folder then, so a packaged layout needs both language folders.
    ASSERT_TRUE(QDir(folder.filePath("de")).removeRecursively());
    EXPECT_EQ(CLanguageFolder::For(path, From(english)), "");
}

// The resource set of a packaged layout, chosen through the process's own environment.
TEST(LanguageFolder, PackagedLayoutSelectsTheLocalesSet) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("de") && QDir(folder.path()).mkpath("en"));
    // Only the en folder holds a library file, so IsLibrary tells which folder was chosen: false
    // means de with the built-in set, true means en.
    ASSERT_TRUE(QFile::copy(TAMRIK_LIBRARY_FILE, folder.filePath("en/VlmLocal.rcc")));
    // These three can outrank LANG, so they are cleared first; otherwise the locale of whoever
    // runs the test would decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_FALSE(CResourceSet::Select(folder.path()).IsLibrary());
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_TRUE(CResourceSet::Select(folder.path()).IsLibrary());
    // A language the program does not have ends at the English set, not the built-in German one.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_TRUE(CResourceSet::Select(folder.path()).IsLibrary());
}
} // namespace
