/*
 * Drives the removal of an installed program against real settings files, with a scripted yes or
 * no standing in for the user. The fixture leaves a loaded, installed state behind; a test then
 * calls Run and checks three things: the questions asked, the messages the sink was shown and the
 * values left in the system and user files. The deletion itself can be swapped per run, so that
 * one scope fails while the other still works.
 */
#include "app/deinstallation.h"

#include "../settings/scopefixture.h"
#include "resources/resourceset.h"
#include "settings/settings.h"
#include "settings/settingsstore.h"

#include <cerrno>

namespace {
using Shown = std::vector<std::pair<std::string, int>>;

// An installed program whose user has stored preferences, with a scripted answer to the
// question.
class DeinstallationTest : public ScopeFixture {
protected:
    // The files must exist before Load, since that call is what turns the installation into the
    // flag in m_settings. The second group in the user file belongs to another program and serves
    // to show how far a deletion reaches.
    void SetUp() override {
        ScopeFixture::SetUp();
        Install("/opt/Tamrik");
        WriteFile(UserFile(), "[Version%202.2]\nWindow%20Size%20X=500\n[Other]\nkept=1\n");
        CSettingsStore::Load(m_settings, m_sink);
        ASSERT_EQ(m_settings.IsInstalled(), 1);
    }

    // Returns what the deinstallation's own Run returns: false after a "no" or without an
    // installation, true once the user has agreed, even if a deletion then fails.
    bool Run(bool answer, CDeinstallation::KeyDeleter deleter = CDeinstallation::DeleteKey) {
        CDeinstallation deinstallation(
            m_settings, m_resources, m_sink,
            [this, answer](const std::string& question) {
                m_questions.push_back(question);
                return answer;
            },
            std::move(deleter));
        return deinstallation.Run();
    }

    std::string Text(int id) const {
        std::string text;
        EXPECT_TRUE(m_resources.LoadString(id, text));
        return text;
    }

    CResourceSet m_resources = CResourceSet::BuiltIn();
    CSettings m_settings{800, 800};
    std::vector<std::string> m_questions;
};

TEST_F(DeinstallationTest, NoChangesNothingAndTheSettingsAreSavedAsUsual) {
    EXPECT_FALSE(Run(false));
    EXPECT_EQ(m_questions, std::vector<std::string>{Text(IDS_DEINSTALL_QUESTION)});
    EXPECT_TRUE(m_sink.m_shown.empty());
    EXPECT_EQ(m_settings.IsInstalled(), 1);
    EXPECT_EQ(ReadValues(SystemFile()).at("Application Directory"), "/opt/Tamrik");
    CSettingsStore::Save(m_settings, m_sink);
    // The file started with a single value, so the full count proves that Save really wrote after
    // the refusal.
    EXPECT_EQ(ReadValues(UserFile()).size(), CSettingsStore::kValueNames.size());
}

TEST_F(DeinstallationTest, YesDeletesBothKeysShowsTheFolderAndNothingIsWrittenAfterwards) {
    EXPECT_TRUE(Run(true));
    EXPECT_EQ(m_sink.m_shown, (Shown{{Text(IDS_DEINSTALL_DONE) + "/opt/Tamrik", kStyleNone}}));
    EXPECT_TRUE(ReadValues(SystemFile()).empty());
    EXPECT_TRUE(ReadValues(UserFile()).empty());
    // Only the program's own key goes.
    EXPECT_TRUE(ReadFile(UserFile()).contains("kept=1"));

    // Save would normally recreate the user's key; after a removal it has to leave the file
    // without one.
    CSettingsStore::Save(m_settings, m_sink);
    EXPECT_TRUE(ReadValues(UserFile()).empty());
    // A second use in the same run finds nothing to remove.
    EXPECT_FALSE(Run(true));
    EXPECT_EQ(m_sink.m_shown.back(),
              std::make_pair(std::string("Already deinstalled or not properly installed\t"),
                             kStyleError));
    // The count stays at one because the second run ends before it reaches the question.
    EXPECT_EQ(m_questions.size(), 1U);
}

TEST_F(DeinstallationTest, AFailedDeletionIsReportedWithItsScopeInsteadOfTheSuccess) {
    // As root every file can be written: the machine-wide deletion fails through the seam.
    const auto deleter = [](RegistryRoot root) {
        return root == RegistryRoot::LocalMachine ? EACCES : CDeinstallation::DeleteKey(root);
    };
    EXPECT_TRUE(Run(true, deleter));
    ASSERT_EQ(m_sink.m_shown.size(), 1U);
    const auto& [text, style] = m_sink.m_shown[0];
    EXPECT_EQ(style, kStyleError);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(text.rfind("Error number 13\nCan't delete registry key\n\t"
                         "Software\\Kestrane Software\\Velmora\\Version 2.2",
                         0),
              0U)
        << text;
    EXPECT_NE(text.find("machine-wide"), std::string::npos) << text;
    EXPECT_NE(text.find(SystemFile().toStdString()), std::string::npos) << text;
    // The machine-wide failure does not stop the user's key from being deleted, nor the installed
    // flag from being cleared.
    EXPECT_TRUE(ReadValues(UserFile()).empty());
    EXPECT_EQ(m_settings.IsInstalled(), 0);
}

TEST_F(DeinstallationTest, WithoutAnInstallationNothingIsAsked) {
    m_settings.ClearInstalled();
    EXPECT_FALSE(Run(true));
    EXPECT_TRUE(m_questions.empty());
    EXPECT_EQ(m_sink.m_shown,
              (Shown{{"Already deinstalled or not properly installed\t", kStyleError}}));
    // The system file still holds its values: the flag in the settings decides, not the file.
    EXPECT_FALSE(ReadValues(SystemFile()).empty());
}
} // namespace
