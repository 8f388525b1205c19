/*
 * Checks CSettings by itself, without a store or files: the defaults derived from the screen size,
 * the conversion of window edges to a size, and the link between the output language and its
 * button. Each test builds its own object, so none depends on another.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

namespace {
TEST(Settings, DefaultsFollowTheScreenSize) {
    // The margins are 800 / 10 = 80 and 600 / 20 = 30; the size is what both margins leave: 800 -
    // 2 * 80 = 640 and 600 - 2 * 30 = 540.
    const CSettings settings(800, 600);
    EXPECT_EQ(settings.GetWindowLeft(), 80);
    EXPECT_EQ(settings.GetWindowTop(), 30);
    EXPECT_EQ(settings.GetWindowWidth(), 640);
    EXPECT_EQ(settings.GetWindowHeight(), 540);
    EXPECT_EQ(settings.GetApplicationDirectory(), ".");
    EXPECT_EQ(settings.IsInstalled(), 0);
    EXPECT_EQ(settings.GetHomozygousButton(0), 0);
    EXPECT_EQ(settings.GetHomozygousButton(1), 0);
    EXPECT_EQ(settings.m_windowState, 0);
    EXPECT_EQ(settings.m_trackWindow, 0);
    EXPECT_TRUE(settings.m_pendingMessage.empty());
    EXPECT_EQ(settings.m_pendingMessageStyle, kStyleWarning);
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageGerman);
}

TEST(Settings, DefaultsTruncateOddScreens) {
    const CSettings settings(1366, 767);
    EXPECT_EQ(settings.GetWindowLeft(), 136);
    EXPECT_EQ(settings.GetWindowTop(), 38);
    // The margin is truncated before it is subtracted: 1366 - 2 * 136 = 1094, where eight tenths
    // of the width would give 1092.
    EXPECT_EQ(settings.GetWindowWidth(), 1094);
    EXPECT_EQ(settings.GetWindowHeight(), 691);
}

TEST(Settings, SetWindowRectStoresSize) {
    CSettings settings(800, 600);
    // The last two arguments are the right and bottom edges: 740 - 100 = 640, 530 - 50 = 480.
    settings.SetWindowRect(100, 50, 740, 530);
    EXPECT_EQ(settings.GetWindowLeft(), 100);
    EXPECT_EQ(settings.GetWindowTop(), 50);
    EXPECT_EQ(settings.GetWindowWidth(), 640);
    EXPECT_EQ(settings.GetWindowHeight(), 480);
}

TEST(Settings, SelectOutputLanguageSwitchesButtons) {
    CSettings settings(800, 600);
    // False means that the chosen button stays the same; German is already on button 0.
    EXPECT_FALSE(settings.SelectOutputLanguage(LanguageGerman));
    EXPECT_EQ(settings.m_languageButtonIndex, 0);
    EXPECT_TRUE(settings.SelectOutputLanguage(LanguageEnglish));
    EXPECT_EQ(settings.m_languageButtonIndex, 1);
    EXPECT_EQ(settings.GetOutputLanguage(), LanguageEnglish);
    EXPECT_FALSE(settings.SelectOutputLanguage(LanguageEnglish));
    EXPECT_TRUE(settings.SelectOutputLanguage(LanguageGerman));
    EXPECT_EQ(settings.m_languageButtonIndex, 0);
}

TEST(Settings, SelectOutputLanguageWithBothButtonsAlike) {
    CSettings settings(800, 600);
    settings.m_buttonLanguage = {LanguageEnglish, LanguageEnglish};
    EXPECT_FALSE(settings.SelectOutputLanguage(LanguageEnglish));
    EXPECT_TRUE(settings.SelectOutputLanguage(LanguageGerman)); // no button has it
    EXPECT_EQ(settings.m_languageButtonIndex, 0);
    settings.m_languageButtonIndex = 1;
    EXPECT_TRUE(settings.SelectOutputLanguage(LanguageEnglish)); // button 1 wins
    EXPECT_EQ(settings.m_languageButtonIndex, 0);
}
} // namespace
