/*
 * Checks that register errors can be told in the German and the English string set without losing
 * a value. The first two tests walk through the sets' strings and hold them against the English
 * patterns and the column names the register knows. The other two provoke errors by reading bad
 * register texts through the fixture, hand the RegisterError to CRegisterMessages and look at the
 * finished sentences. SetUp has to copy the library file before the English set can be selected
 * from the folder.
 */
#include "colonyview/registermessages.h"
#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/columnnames.h"
#include "register/register.h"
#include "register/registertext.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string_view>

namespace {
// The placeholders a text names.
std::set<int> Placeholders(std::string_view text) {
    // A set forgets order and repetition, so a translation may move or repeat a placeholder and
    // still compare equal.
    std::set<int> numbers;
    // The bound on at + 1 keeps the look at the next character inside the text, so a percent sign
    // at the very end is ignored.
    for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('%', at + 1)) {
        // One digit is read: "%12" counts as 1, and "%0" or "%s" counts as nothing.
        if (text[at + 1] >= '1' && text[at + 1] <= '9') {
            numbers.insert(text[at + 1] - '0');
        }
    }
    return numbers;
}

// Both sets as the program has them: the German one built in, the English one of the
// resource file beside the program.
class RegisterMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // english without a check.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(TAMRIK_LIBRARY_FILE, folder.filePath("VlmLocal.rcc")));
        english = std::make_unique<CResourceSet>(CResourceSet::Select(folder.path()));
        ASSERT_TRUE(english->IsLibrary());
    }

    RegisterError ErrorOf(std::string_view text) const {
        RegisterError error;
        // EXPECT and not ASSERT, because an ASSERT can only return from a void function.
        EXPECT_FALSE(CRegister::Read(text, colours, space, error)) << text;
        return error;
    }

    // Members are built in this order and destroyed in reverse: loci and settings exist before the
    // tables made from them, and english is gone before folder removes the copied file.
    QTemporaryDir folder;
    const CResourceSet german = CResourceSet::BuiltIn();
    std::unique_ptr<CResourceSet> english;
    CSettings settings{800, 600};
    CLocusTable loci;
    CColourTable colours{loci, settings};
    CGenotypeSpace space{loci};
};

TEST_F(RegisterMessagesTest, EveryProblemHasAStringInBothSetsWithTheValuesItIsGiven) {
    for (const CResourceSet* set : std::array<const CResourceSet*, 2>{&german, english.get()}) {
        SCOPED_TRACE(set->Root().toStdString());
        for (int text = 0; text < kRegisterTextCount; ++text) {
            SCOPED_TRACE(text);
            std::string pattern;
            // Stops at the first missing string; the two traces name the set and the text number.
            ASSERT_TRUE(set->LoadString(CRegisterMessages::StringOf(text), pattern));
            EXPECT_EQ(Placeholders(pattern), Placeholders(CRegisterText::EnglishPattern(text)))
                << pattern;
            // The window's user never meets the command line.
            EXPECT_EQ(pattern.find("tamrik-cli"), std::string::npos) << pattern;
        }
        for (const int id : {IDS_REGISTER_FILE, IDS_REGISTER_LINE, IDS_REGISTER_FIELD}) {
            EXPECT_EQ(Placeholders(set->String(id)), std::set<int>{1}) << id;
        }
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(Placeholders(set->String(IDS_REGISTER_PLACED)), (std::set<int>{1, 2}));
    }
}

TEST_F(RegisterMessagesTest, TheWindowsColumnTitlesAreHeadingsTheRegisterReads) {
    for (const CResourceSet* set : std::array<const CResourceSet*, 2>{&german, english.get()}) {
        for (int kind = 0; kind < CRegister::kColumnKinds; ++kind) {
            // The title ids follow the column kinds one by one from IDS_COLONY_HEADER_ID, except
            // for the status, which has an id of its own.
            const std::string title =
                set->String(kind == CRegister::ColumnStatus ? IDS_COLONY_HEADER_STATUS
                                                            : IDS_COLONY_HEADER_ID + kind);
            EXPECT_EQ(CColumnNames::Find(title).kind, kind) << title;
            EXPECT_EQ(CColumnNames::Find(" " + title + " ").kind, kind) << title;
        }
    }
}

TEST_F(RegisterMessagesTest, ARegisterThatCannotBeOpenedIsToldWithItsLineAndField) {
    const RegisterError error = ErrorOf("id,sex,colour\na,m,Blak\n");
    const CRegisterMessages messages(german);
    const QString reason = messages.Reason(error);
    EXPECT_TRUE(reason.contains("Blak")) << reason.toStdString();
    EXPECT_NE(reason.toStdString(), error.reason);
    const QString line = messages.FileError("Zucht\n.csv", error);
    // The line feed in the file name has to come out as a backslash and an n, which keeps the
    // message on one line.
    EXPECT_TRUE(line.startsWith("\xE2\x80\x9EZucht\\n.csv\xE2\x80\x9C, Zeile 2, Feld "))
        << line.toStdString();
    EXPECT_TRUE(line.contains("colour")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(": " + reason)) << line.toStdString();

    const QString offered = messages.Reason(ErrorOf("id,colour\na,Dark eyed white\n"));
    // The literal is split after the opening quotation mark because the D of "Dark" is a hex digit
    // and would be read as part of the escape.
    EXPECT_EQ(offered.toStdString(), "\xE2\x80\x9E"
                                     "Dark eyed white\xE2\x80\x9C ist kein Farbname: Black Eyed "
                                     "White oder Pink Eyed White?");

    const QString file = CRegisterMessages(*english).FileError("colony.csv", ErrorOf(""));
    EXPECT_TRUE(file.contains(", line 1, field ")) << file.toStdString();
    const QString whole = messages.FileError("x.csv", {0, "", "", RegisterProblem::TooLarge, {}});
    EXPECT_FALSE(whole.contains("Zeile")) << whole.toStdString();
    EXPECT_FALSE(whole.contains("Feld")) << whole.toStdString();
}

TEST_F(RegisterMessagesTest, ALoopIsToldInTheSetsOwnPhrases) {
    std::string text = "id,sex,sire\n";
    for (int i = 0; i < 12; ++i) {
        // The remainder closes the ring: a0 has the sire a1, and a11 has the sire a0.
        text += "a" + std::to_string(i) + ",m,a" + std::to_string((i + 1) % 12) + "\n";
    }
    const RegisterError cut = ErrorOf(text);
    const RegisterError whole = ErrorOf("id,sex,sire,dam\nx,,,y\ny,,x,\n");
    for (const CResourceSet* set : std::array<const CResourceSet*, 2>{&german, english.get()}) {
        SCOPED_TRACE(set->Root().toStdString());
        // Builds the expected phrase from the set's own string, so the test does not depend on its
        // wording. The LoopPhrase values serve as text numbers here.
        const auto phrase = [set](LoopPhrase which, std::vector<std::string> values) {
            return CRegisterText::Fill(
                set->String(CRegisterMessages::StringOf(static_cast<int>(which))), values);
        };
        const CRegisterMessages messages(*set);
        // Ten links shown of the twelve, and how many there are.
        const std::string shown = messages.Reason(cut).toStdString();
        EXPECT_NE(shown.find(phrase(LoopPhrase::SireLink, {"a0", "a1"})), std::string::npos)
            << shown;
        EXPECT_NE(shown.find(phrase(LoopPhrase::SireLink, {"a9", "a10"})), std::string::npos)
            << shown;
        // a11 first appears in the eleventh link, a10 to a11, which must be cut.
        EXPECT_EQ(shown.find("a11"), std::string::npos) << shown;
        EXPECT_TRUE(shown.ends_with(phrase(LoopPhrase::Cut, {"12"}))) << shown;

        const std::string both = messages.Reason(whole).toStdString();
        // A loop of two is told in full, starting from x, and ends with its last link instead of
        // the phrase for a cut.
        EXPECT_TRUE(both.ends_with(phrase(LoopPhrase::DamLink, {"x", "y"}) + ", " +
                                   phrase(LoopPhrase::SireLink, {"y", "x"})))
            << both;
    }
}
} // namespace
