/*
 * Checks how CSettings turns the language names of a string source into the languages of its two
 * buttons, and how it hands on a message left pending. The fixture feeds the names through a fake
 * source backed by a map, where string 61454 names button 0 and 61455 button 1, and collects in a
 * sink whatever is shown. The settings object lasts for a whole test, so a second Init works on
 * the state that the first one left behind.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {
class CFakeStrings : public CStringSource {
public:
    explicit CFakeStrings(std::map<int, std::string> strings) : m_strings(std::move(strings)) {}
    // Leaves text as it was when the number is missing, so only the return value tells the caller
    // that there is no such string.
    bool LoadString(int id, std::string& text) const override {
        const auto it = m_strings.find(id);
        if (it == m_strings.end()) {
            return false;
        }
        text = it->second;
        return true;
    }

private:
    std::map<int, std::string> m_strings;
};

// Case and spaces count, and whatever is not exactly "Deutsch" or "German" becomes English. An
// unknown name therefore cannot be told from a real English one.
TEST(LanguageFromName, KnowsExactlyFourNames) {
    const std::vector<std::pair<std::string, Language>> cases = {
        {"Deutsch", LanguageGerman},   {"German", LanguageGerman},    {"Englisch", LanguageEnglish},
        {"English", LanguageEnglish},  {"deutsch", LanguageEnglish},  {"GERMAN", LanguageEnglish},
        {"German ", LanguageEnglish},  {" Deutsch", LanguageEnglish}, {"", LanguageEnglish},
        {"Français", LanguageEnglish},
    };
    for (const auto& [name, language] : cases) {
        EXPECT_EQ(CSettings::LanguageFromName(name), language) << '"' << name << '"';
    }
}

class InitLanguages : public ::testing::Test {
protected:
    void Init(std::map<int, std::string> strings) {
        // The fake source is a temporary that is gone when this statement ends, so InitLanguages
        // has to read all it needs during the call.
        settings.InitLanguages(CFakeStrings(std::move(strings)), sink);
    }

    class CCollectingSink : public CMessageSink {
    public:
        void Show(const std::string& text, int style) override { shown.push_back({text, style}); }
        std::vector<PendingMessage> shown;
    };

    CSettings settings{800, 600};
    CCollectingSink sink;
    // Bound to the vector inside sink, so it has to be declared after it.
    std::vector<PendingMessage>& shown = sink.shown;
};

TEST_F(InitLanguages, BothSetsNameGermanThenEnglish) {
    for (const auto& names : {std::map<int, std::string>{{61454, "Deutsch"}, {61455, "English"}},
                              std::map<int, std::string>{{61454, "German"}, {61455, "English"}}}) {
        // Starts with the reverse of the expected result on each pass, so both buttons have to be
        // set anew.
        settings.m_buttonLanguage = {LanguageEnglish, LanguageGerman};
        Init(names);
        EXPECT_EQ(settings.GetButtonLanguage(0), LanguageGerman);
        EXPECT_EQ(settings.GetButtonLanguage(1), LanguageEnglish);
    }
}

TEST_F(InitLanguages, StoredIndexKeepsItsLanguageAcrossSets) {
    // What is stored is the number of the button, not its language. Index 1 stays English only
    // because both sets name their languages in the same order; the next test shows the opposite
    // case.
    settings.m_languageButtonIndex = 1;
    Init({{61454, "Deutsch"}, {61455, "English"}});
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish);
    Init({{61454, "German"}, {61455, "English"}});
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish);
}

TEST_F(InitLanguages, SwappedNamesSwapTheButtons) {
    Init({{61454, "English"}, {61455, "Deutsch"}});
    EXPECT_EQ(settings.GetButtonLanguage(0), LanguageEnglish);
    EXPECT_EQ(settings.GetButtonLanguage(1), LanguageGerman);
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish); // stored index 0
}

TEST_F(InitLanguages, MissingNamesMakeBothButtonsEnglish) {
    Init({});
    EXPECT_EQ(settings.GetButtonLanguage(0), LanguageEnglish);
    EXPECT_EQ(settings.GetButtonLanguage(1), LanguageEnglish);
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish);
    // English is the output language already, so the selection reports false and the index stays
    // at 0, although button 1 would match as well.
    EXPECT_FALSE(settings.SelectOutputLanguage(LanguageEnglish));
    EXPECT_EQ(settings.m_languageButtonIndex, 0);

    Init({{61455, "Deutsch"}}); // only button 2 named
    EXPECT_EQ(settings.GetButtonLanguage(0), LanguageEnglish);
    EXPECT_EQ(settings.GetButtonLanguage(1), LanguageGerman);
}

TEST_F(InitLanguages, PendingMessageIsShownOnce) {
    settings.m_pendingMessage = "Installation problem\t";
    settings.m_pendingMessageStyle = kStyleError;
    Init({{61454, "Deutsch"}, {61455, "English"}});
    // The second call must find nothing pending: showing the message also clears it, so it appears
    // once however often the languages are set up.
    Init({{61454, "Deutsch"}, {61455, "English"}});
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].text, "Installation problem\t");
    EXPECT_EQ(shown[0].style, kStyleError);
    EXPECT_TRUE(settings.m_pendingMessage.empty());
    EXPECT_FALSE(settings.TakePendingMessage().has_value());
}

TEST_F(InitLanguages, NoMessageShowsNothing) {
    Init({});
    EXPECT_TRUE(shown.empty());
}
} // namespace
