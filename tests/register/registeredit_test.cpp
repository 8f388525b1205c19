/*
 * Edits registers in memory and compares the text they write. SetField, AddAnimal and RemoveAnimal
 * return an error or nothing, so a false result means the edit was made. An accepted edit changes
 * its field or row and what depends on it, such as the parent ids of the young; a refused one must
 * leave the register as it was. Animals are named by index, which moves down when an earlier one
 * is removed, while errors name lines of the file as it would be written.
 */
#include "registerfixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
using RegisterEdit = RegisterFixture;

constexpr const char* kColony = "id;sex;colour;sire;dam;notes\r\n"
                                "s;m;Black;;;\"kept; as it was\"\r\n"
                                "d;f;;;;\r\n"
                                "\r\n"
                                "y;;;s;d;\r\n";

TEST_F(RegisterEdit, ChangesOnlyTheFieldEditedQuotedWhereNeeded) {
    auto colony = Read(kColony);
    ASSERT_TRUE(colony);
    EXPECT_FALSE(colony->SetField(2, 2, "Golden Agouti"));
    EXPECT_FALSE(colony->SetField(1, 5, "said \"no\"; twice"));
    // Changed and changed back, a field is written as it was read.
    EXPECT_FALSE(colony->SetField(2, 5, "x; y"));
    EXPECT_FALSE(colony->SetField(2, 5, ""));
    // This field was quoted when read, so its new value is quoted too, though it has no need of
    // it. Golden Agouti goes into a bare field and stays bare.
    EXPECT_FALSE(colony->SetField(0, 5, "plain"));
    EXPECT_EQ(colony->Write(), "id;sex;colour;sire;dam;notes\r\n"
                               "s;m;Black;;;\"plain\"\r\n"
                               "d;f;;;;\"said \"\"no\"\"; twice\"\r\n"
                               "\r\n"
                               "y;;Golden Agouti;s;d;\r\n");
    EXPECT_EQ(colony->GetAnimal(2).colour, 5);
    RegisterError error;
    const auto reread = CRegister::Read(colony->Write(), colours, space, error);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetField(1, 5), "said \"no\"; twice");
}

TEST_F(RegisterEdit, RefusesWhatReadingWouldAndLeavesTheRegisterAsItWas) {
    struct Case {
        int animal;
        int column;
        const char* text;
        int line;
        const char* field;
        const char* reason;
    };
    const Case cases[] = {
        {2, 0, "s", 5, "id", "duplicate id \"s\" (first on line 2)"},
        {2, 0, "", 5, "id", "empty id"},
        {0, 1, "f", 5, "sire", "sire \"s\" is female"},
        {0, 1, "x", 2, "sex", "unknown sex"},
        {1, 2, "Blak", 3, "colour", "unknown colour name"},
        {2, 3, "y", 5, "sire", "its own sire"},
        {2, 3, "nobody", 5, "sire", "not in the register"},
        {0, 3, "y", 2, "sire", "loop of ancestry"},
        {0, 5, "\xFF", 2, "notes", "not UTF-8"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh register, so one refusal cannot hide the effects of
        // another.
        auto colony = Read(kColony);
        ASSERT_TRUE(colony);
        const std::optional<RegisterError> error = colony->SetField(c.animal, c.column, c.text);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_EQ(error->field, c.field) << c.text;
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
        EXPECT_EQ(colony->Write(), kColony) << c.text;
        EXPECT_EQ(colony->GetAnimal(2).sire, 0);
    }
}

TEST_F(RegisterEdit, AnEditTakenBackGivesBackTheBytesAsRead) {
    struct Case {
        const char* file;
        int animal;
        int column;
        const char* edit;
        const char* edited; // the file written while the edit stands
    };
    // In the first case the value read has quotes inside a bare field. Writing that value anew
    // would quote it, so getting the bytes back takes a memory of how the field was read.
    const Case cases[] = {
        {"id,notes\na,say \"hi\"\n", 0, 1, "x", "id,notes\na,x\n"},
        {"id,notes,more\n\"a\",\"plain\",q\"\n", 0, 1, "x,y", "id,notes,more\n\"a\",\"x,y\",q\"\n"},
        {"id,notes\r\na,\"two\rlines\"\r\n", 0, 1, "", "id,notes\r\na,\"\"\r\n"},
        // A short record stays short unless a field past its end holds a value.
        {"id,sex,sire,notes\nA,m\nb\n", 0, 3, "x", "id,sex,sire,notes\nA,m,,x\nb\n"},
        {"id,sex,sire,notes\nA,m\nb\n", 1, 2, "A", "id,sex,sire,notes\nA,m\nb,,A\n"},
        // Renamed and renamed back, a young's field keeps its blanks around the parent's id.
        {"id,sex,sire\nA,m,\ny,, A \n", 0, 0, "B", "id,sex,sire\nB,m,\ny,, B \n"},
        {"id;sex;sire\n\" A\";m;\ny;;\"A \"\n", 0, 0, "B;C",
         "id;sex;sire\n\"B;C\";m;\ny;;\"B;C \"\n"},
    };
    for (const Case& c : cases) {
        auto colony = Read(c.file);
        ASSERT_TRUE(colony) << c.file;
        // A copy, because the edit below replaces the value it has to be set back to.
        const std::string before = colony->GetField(c.animal, c.column);
        ASSERT_FALSE(colony->SetField(c.animal, c.column, c.edit)) << c.file;
        EXPECT_EQ(colony->Write(), c.edited);
        ASSERT_FALSE(colony->SetField(c.animal, c.column, before)) << c.file;
        EXPECT_EQ(colony->Write(), c.file);
        RegisterError error;
        const auto reread = CRegister::Read(colony->Write(), colours, space, error);
        ASSERT_TRUE(reread) << error.reason;
    }
}

TEST_F(RegisterEdit, RefusesIdsEqualWithoutBlanksAndControlCharacters) {
    auto colony = Read("id,sex,sire\nB,m,\ny,,B\n");
    ASSERT_TRUE(colony);
    // The id " B " equals B once its blanks are gone. Control characters are refused in an edit as
    // they are in a file.
    const std::pair<const char*, RegisterProblem> refused[] = {
        {" B ", RegisterProblem::DuplicateId},
        {"y\x1B[2J", RegisterProblem::IdControl},
        {"y\x07", RegisterProblem::IdControl},
    };
    for (const auto& [id, problem] : refused) {
        const std::optional<RegisterError> error = colony->SetField(1, 0, id);
        ASSERT_TRUE(error) << id;
        EXPECT_EQ(error->problem, problem) << id;
        EXPECT_EQ(error->field, "id");
    }
    EXPECT_TRUE(colony->AddAnimal({"B\t"}));
    EXPECT_FALSE(colony->SetField(0, 0, " C"));
    // The renamed animal keeps the blank typed before its id, but its young gets the bare C:
    // blanks in a parent field are that field's own.
    EXPECT_EQ(colony->Write(), "id,sex,sire\n C,m,\ny,,C\n");
    EXPECT_EQ(colony->GetAnimal(1).sire, 0);
}

TEST_F(RegisterEdit, RenamingAParentRenamesItInItsYoung) {
    auto colony = Read("id,sex,sire,dam\ns,m,,\nd,f,,\ny,,\" s \",d\n");
    ASSERT_TRUE(colony);
    EXPECT_FALSE(colony->SetField(0, 0, "Sire, the first"));
    // The comma forces quotes around the new id. In the young's field the blanks inside the quotes
    // stay and just the id between them changes.
    EXPECT_EQ(colony->Write(), "id,sex,sire,dam\n\"Sire, the first\",m,,\nd,f,,\n"
                               "y,,\" Sire, the first \",d\n");
    EXPECT_EQ(colony->GetAnimal(2).sire, 0);
}

TEST_F(RegisterEdit, AQuotedLineFeedMovesTheLinesAfterIt) {
    auto colony = Read(kColony);
    ASSERT_TRUE(colony);
    EXPECT_FALSE(colony->SetField(1, 5, "one\ntwo\nthree"));
    EXPECT_EQ(colony->GetLine(2), 7);
    const std::optional<RegisterError> error = colony->SetField(2, 1, "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 7);
}

TEST_F(RegisterEdit, AddsAndRemovesAnimals) {
    auto colony = Read("id,sex,sire,dam,born\ns,m\nd,f\n");
    ASSERT_TRUE(colony);
    const std::optional<RegisterError> refused = colony->AddAnimal({"s", "f"});
    ASSERT_TRUE(refused);
    // The line the new animal would have had, after the two already there.
    EXPECT_EQ(refused->line, 4);
    EXPECT_EQ(refused->field, "id");
    // Refused for its sixth value, as there are five columns. The next is refused because its
    // parents are swapped: d is female and cannot be the sire.
    EXPECT_TRUE(colony->AddAnimal({"y", "", "s", "d", "1.1.2025", "extra"}));
    EXPECT_TRUE(colony->AddAnimal({"y", "", "d", "s"}));
    EXPECT_EQ(colony->Write(), "id,sex,sire,dam,born\ns,m\nd,f\n");

    EXPECT_FALSE(colony->AddAnimal({"y", "", "s", "d", "1.1.2025"}));
    EXPECT_FALSE(colony->AddAnimal({"z"}));
    // The new rows are filled up to five columns, while s and d, short when read, stay short.
    EXPECT_EQ(colony->Write(), "id,sex,sire,dam,born\ns,m\nd,f\ny,,s,d,1.1.2025\nz,,,,\n");
    EXPECT_EQ(colony->GetAnimal(2).dam, 1);

    const std::optional<RegisterError> parent = colony->RemoveAnimal(1);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->line, 3);
    EXPECT_NE(parent->reason.find("\"d\" is the dam of \"y\" (line 4)"), std::string::npos);
    // Goes from the highest index down, so the lower ones still hold. With y gone, s is no longer
    // a parent and may be removed as well.
    EXPECT_FALSE(colony->RemoveAnimal(3));
    EXPECT_FALSE(colony->RemoveAnimal(2));
    EXPECT_FALSE(colony->RemoveAnimal(0));
    EXPECT_EQ(colony->Write(), "id,sex,sire,dam,born\nd,f\n");
    EXPECT_EQ(colony->GetLine(0), 2);
    EXPECT_EQ(colony->FindAnimal("d"), 0);
}

TEST_F(RegisterEdit, KeepsALastLineWithoutItsEnd) {
    auto colony = Read("id;sex\r\na;m");
    ASSERT_TRUE(colony);
    EXPECT_FALSE(colony->AddAnimal({"b", "f"}));
    // The old last line gains an end so that the new row can follow, and the file still finishes
    // without one. Removing the row takes that end away again.
    EXPECT_EQ(colony->Write(), "id;sex\r\na;m\r\nb;f");
    EXPECT_FALSE(colony->RemoveAnimal(1));
    EXPECT_EQ(colony->Write(), "id;sex\r\na;m");
}

TEST_F(RegisterEdit, ANewRegisterGainsColumnsAndSavesAtomically) {
    CRegister colony(colours, space);
    EXPECT_EQ(colony.Write(), "id,sex,colour,sire,dam,genotype\r\n");
    EXPECT_FALSE(colony.AddAnimal({"a", "m", "Black", "", "", "aa -- -- -- --"}));
    // A colour's German name is accepted beside English headings.
    EXPECT_FALSE(colony.AddAnimal({"b", "f", "Schwarz"}));
    EXPECT_FALSE(colony.AddAnimal({"c", "", "", "a", "b"}));

    auto bare = Read("id\nx\n");
    ASSERT_TRUE(bare);
    const int sex = bare->AddColumn(CRegister::ColumnSex);
    EXPECT_EQ(sex, 1);
    // Asking for a column that is there gives its index and adds no second one, which reading
    // would refuse.
    EXPECT_EQ(bare->AddColumn(CRegister::ColumnSex), 1);
    EXPECT_FALSE(bare->SetField(0, sex, "f"));
    EXPECT_EQ(bare->Write(), "id,sex\nx,f\n");
    const int status = bare->AddColumn(CRegister::ColumnStatus);
    const std::optional<RegisterError> refused = bare->SetField(0, status, "asleep");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->problem, RegisterProblem::UnknownStatus);
    // The refused word has not been stored, so the empty field still means alive.
    EXPECT_TRUE(bare->IsAlive(0));
    EXPECT_FALSE(bare->SetField(0, status, "verkauft"));
    EXPECT_EQ(bare->GetStatus(0), AnimalStatus::Sold);
    // The status is understood as sold, but the word stays as typed and is not translated.
    EXPECT_EQ(bare->Write(), "id,sex,status\nx,f,verkauft\n");
    // A column of the breeder's own, quoted where its name holds the separator.
    const int born = bare->AddTextColumn("born, day");
    EXPECT_EQ(bare->GetColumnKind(born), CRegister::kOtherColumn);
    EXPECT_FALSE(bare->SetField(0, born, "2026-05-01"));
    EXPECT_FALSE(bare->AddAnimal({"y"}));
    EXPECT_EQ(bare->Write(), "id,sex,status,\"born, day\"\nx,f,verkauft,2026-05-01\ny,,,\n");
    const auto again = Read(bare->Write());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetColumnName(born), "born, day");
    EXPECT_EQ(again->Write(), bare->Write());

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("register-save-" + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(colony.Save(path, error)) << error;
    std::ostringstream saved;
    // The stream is a temporary too, so the file is closed before it is removed.
    saved << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    EXPECT_EQ(saved.str(), colony.Write());
    // The file was removed above, so there is no directory of that name to save into, and a
    // message must say why.
    EXPECT_FALSE(colony.Save(path / "below a file", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RegisterEdit, NeverGrowsBeyondWhatItCanReadBack) {
    std::string text = "id,notes\n";
    for (int i = 0; i < CRegister::kMaxAnimals; ++i) {
        text += std::to_string(i) + ",\n";
    }
    auto colony = Read(text);
    ASSERT_TRUE(colony);
    const std::optional<RegisterError> full = colony->AddAnimal({"one more"});
    ASSERT_TRUE(full);
    EXPECT_NE(full->reason.find("10000 animals"), std::string::npos);
    const std::optional<RegisterError> large =
        colony->SetField(0, 1, std::string(CRegister::kMaxFileSize, 'x'));
    ASSERT_TRUE(large);
    EXPECT_NE(large->reason.find("16 MiB"), std::string::npos);
    EXPECT_EQ(colony->Write(), text);
}
} // namespace

// Found by the fuzzer: an animal between a line ended by CR alone and an empty line ended by LF,
// deleted, would leave CR and LF side by side, read back as one line end.
TEST_F(RegisterEdit, ADeletionBetweenACrLineAndAnEmptyLfLineKeepsTheEmptyLine) {
    auto colony = Read("id,\rots\n\nb\r");
    ASSERT_TRUE(colony);
    ASSERT_FALSE(colony->RemoveAnimal(0));
    const std::string written = colony->Write();
    RegisterError error;
    const std::optional<CRegister> again = CRegister::Read(written, colours, space, error);
    ASSERT_TRUE(again) << error.reason;
    ASSERT_EQ(again->GetAnimalCount(), 1);
    // The line the register works out after the deletion must be the one a reader finds in the
    // written text.
    EXPECT_EQ(again->GetLine(0), colony->GetLine(0));
    EXPECT_EQ(colony->GetLine(0), 3);
}

// Found by the fuzzer as well: the last animal without a line end, after empty lines, deleted.
TEST_F(RegisterEdit, DeletingTheLastAnimalAfterEmptyLinesKeepsThem) {
    auto colony = Read("id\n\r\r\r*");
    ASSERT_TRUE(colony);
    ASSERT_FALSE(colony->RemoveAnimal(0));
    // The last CR stays, as it ends an empty line. Dropping it, as is done after a line that holds
    // an animal, would lose that line.
    EXPECT_EQ(colony->Write(), "id\n\r\r\r");
    std::vector<std::string> young(1, "young");
    ASSERT_FALSE(colony->AddAnimal(young));
    RegisterError error;
    const std::optional<CRegister> again = CRegister::Read(colony->Write(), colours, space, error);
    ASSERT_TRUE(again) << error.reason;
    // The animal added after the empty lines must be counted on the line where reading finds it.
    EXPECT_EQ(again->GetLine(0), colony->GetLine(0));
}
