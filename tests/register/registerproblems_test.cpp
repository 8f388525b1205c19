/*
 * Feeds a faulty register to the reader and pins down what becomes of its field problems. With
 * FieldProblems::Keep the colony loads and lists its problems by cell; by default the same text is
 * refused. The editing test works on one colony step by step, so its expected lists and animal
 * numbers depend on the edits made before them. Cells turns the problem list into tuples for these
 * comparisons.
 */
#include "registerfixture.h"

#include <tuple>

namespace {
using RegisterProblems = RegisterFixture;

using Cell = std::tuple<int, int, RegisterProblem>; // animal, column, problem

// Every field problem a breeder's file may hold, one or two an animal.
const std::string kFaulty = "id,sex,colour,sire,dam,genotype,notes\n"
                            "S,m,Schwartz,,,,a\n"
                            "D,f,Black,,,Aa CC EE,\n"
                            "Y1,x,Black,S,D,,\n"
                            "Y2,,,Nobody,S,,\n"
                            "Y3,,Black,D,,AA CC EE GG PP,\n"
                            "L1,m,,L2,,,\n"
                            "L2,m,,L1,,,\n";

// Besides flattening the list, checks that each problem carries the line and column name of its
// own cell, so a comparison of tuples covers the positions told to the user too.
std::vector<Cell> Cells(const CRegister& colony) {
    std::vector<Cell> cells;
    for (const CellProblem& problem : colony.GetProblems()) {
        cells.emplace_back(problem.animal, problem.column, problem.error.problem);
        EXPECT_EQ(problem.error.line, colony.GetLine(problem.animal));
        EXPECT_EQ(problem.error.field, colony.GetColumnName(problem.column));
        // Compares addresses: the lookup must give the very entry of the list, not an equal copy.
        EXPECT_EQ(colony.FindProblem(problem.animal, problem.column), &problem);
    }
    return cells;
}

TEST_F(RegisterProblems, EveryProblemOfTheFieldsIsKeptByCellAndTheFieldTakenAsEmpty) {
    RegisterError error;
    const auto colony = CRegister::Read(kFaulty, colours, space, error, FieldProblems::Keep);
    ASSERT_TRUE(colony) << error.reason;
    // Ordered by animal, then column. Y3 has two entries, since D is female and its genotype
    // contradicts Black. L1 and L2 name each other as sire, yet the loop is told once, at L1.
    const std::vector<Cell> expected = {
        {0, 2, RegisterProblem::UnknownColourNear}, {1, 5, RegisterProblem::TooFewLoci},
        {2, 1, RegisterProblem::UnknownSex},        {3, 3, RegisterProblem::SireMissing},
        {3, 4, RegisterProblem::DamMale},           {4, 3, RegisterProblem::SireFemale},
        {4, 5, RegisterProblem::ColourGenotype},    {5, 3, RegisterProblem::Loop},
    };
    EXPECT_EQ(Cells(*colony), expected);
    EXPECT_EQ(colony->FindProblem(0, 0), nullptr);
    EXPECT_EQ(colony->GetProblems().front().error.reason,
              "unknown colour name \"Schwartz\": Schwarz?");
    const Pedigree pedigree = colony->GetPedigree();
    EXPECT_EQ(pedigree[0].colour, -1);
    EXPECT_FALSE(pedigree[1].genotype);
    EXPECT_EQ(colony->GetSex(2), Sex::Unknown);
    // The unreadable sex of Y1 does not cost it its parents.
    EXPECT_EQ(std::make_pair(pedigree[2].sire, pedigree[2].dam), std::make_pair(0, 1));
    // Y2 loses both links: no animal is called Nobody, and S is male and cannot be a dam.
    EXPECT_EQ(std::make_pair(pedigree[3].sire, pedigree[3].dam), std::make_pair(-1, -1));
    // Where colour and genotype contradict each other, the colour stands and the genotype is
    // dropped.
    EXPECT_EQ(pedigree[4].colour, 19);
    EXPECT_FALSE(pedigree[4].genotype);
    // The loop is cut where it is told, its other link kept.
    EXPECT_EQ(pedigree[5].sire, -1);
    EXPECT_EQ(pedigree[6].sire, 5);
    // The fields taken as empty still hold their text, so writing gives back the file as read.
    EXPECT_EQ(colony->Write(), kFaulty);

    // Refused as before, by its first problem.
    EXPECT_EQ(ErrorOf(kFaulty).problem, RegisterProblem::UnknownColourNear);
    const auto clean = Read("id,sex\na,m\n");
    ASSERT_TRUE(clean);
    EXPECT_FALSE(clean->HasProblems());
}

TEST_F(RegisterProblems, WhatCannotBeReadAtAllIsRefusedStill) {
    // The rows built on this header start with the misspelt Blak, so the error told must be the
    // one that stops the reading, not the field problem before it. The fourth case has 7 fields
    // under 5 columns.
    const std::string header = "id,sex,colour,sire,dam\n";
    const std::pair<std::string, RegisterProblem> cases[] = {
        {header + "a,,Blak\nb\na,x\n", RegisterProblem::DuplicateId},
        {header + "a,,Blak\n,m\n", RegisterProblem::EmptyId},
        {header + "a,,Blak\nb,\"m\n", RegisterProblem::UnclosedQuote},
        {header + "a,,Blak\nb,,,,,,\n", RegisterProblem::TooManyFields},
        {"notes,colour\na,Blak\n", RegisterProblem::NoIdColumn},
    };
    for (const auto& [text, problem] : cases) {
        RegisterError error;
        EXPECT_FALSE(CRegister::Read(text, colours, space, error, FieldProblems::Keep)) << text;
        EXPECT_EQ(error.problem, problem) << text;
    }
}

TEST_F(RegisterProblems, EditsClearAndAddProblemsAndTheRestOfTheFileStaysAsItWas) {
    RegisterError error;
    auto colony = CRegister::Read(kFaulty, colours, space, error, FieldProblems::Keep);
    ASSERT_TRUE(colony);
    const std::string before = colony->Write();
    // Refuse takes only an edit that leaves no problem, and tells the edited animal's own
    // first, then the pedigree's.
    std::optional<RegisterError> refused = colony->SetField(0, 2, "Schwarz");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->problem, RegisterProblem::SireMissing);
    // A refused edit leaves the text untouched, even the cell that would have been put right.
    EXPECT_EQ(colony->Write(), before);
    refused = colony->SetField(1, 2, "Blak");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->problem, RegisterProblem::UnknownColourNear);
    EXPECT_EQ(colony->Write(), before);
    // An id that is not unique keeps the file from being read: refused with Keep as well.
    EXPECT_EQ(colony->SetField(1, 0, "S", FieldProblems::Keep)->problem,
              RegisterProblem::DuplicateId);
    EXPECT_EQ(colony->GetProblems().size(), 8U);

    // The failure message reads the refusal only when the expectation fails, which is just when
    // there is one to read.
    const auto keep = [&colony](int animal, int column, std::string_view text) {
        const std::optional<RegisterError> refusal =
            colony->SetField(animal, column, text, FieldProblems::Keep);
        EXPECT_FALSE(refusal) << text << ": " << refusal->reason;
    };
    // These three edits clear the problems of animals 0, 2 and 1 in turn. The last needs all five
    // loci, and aa agrees with Black where the AA of Y3 does not.
    keep(0, 2, "Schwarz");
    keep(2, 1, "F");
    keep(1, 5, "aa CC EE GG PP");
    // Named as Y1's dam, the male S is wrong now, and Y1 the female is no sire of Y3's.
    keep(3, 4, "Y1");
    // No animal has this name, so the problem at Y3's sire changes from a female sire to a missing
    // one.
    keep(4, 3, "Blakk");
    std::vector<Cell> expected = {{3, 3, RegisterProblem::SireMissing},
                                  {4, 3, RegisterProblem::SireMissing},
                                  {4, 5, RegisterProblem::ColourGenotype},
                                  {5, 3, RegisterProblem::Loop}};
    EXPECT_EQ(Cells(*colony), expected);
    // Renaming the animal a field names clears its problem there, and is a rename everywhere.
    keep(6, 0, "Nobody");
    // The first entry is Y2's missing sire, which now finds the renamed L2.
    expected.erase(expected.begin());
    EXPECT_EQ(Cells(*colony), expected);
    // L1 named L2 as its sire, so its field follows the new name, and the loop remains.
    EXPECT_EQ(colony->GetField(5, 3), "Nobody");

    // A young added with a problem of its own, then the one before it taken away.
    std::vector<std::string> young(7);
    young[0] = "Y4";
    young[2] = "Rotaugen Weis";
    // Y4 is added as animal 7. Removing Y3 takes its two problems along and moves the later
    // animals up by one, so L1 becomes 4 and Y4 becomes 6.
    ASSERT_FALSE(colony->AddAnimal(young, FieldProblems::Keep));
    ASSERT_FALSE(colony->RemoveAnimal(4));
    expected = {{4, 3, RegisterProblem::Loop}, {6, 2, RegisterProblem::UnknownColourNear}};
    EXPECT_EQ(Cells(*colony), expected);
    EXPECT_EQ(colony->GetProblems().back().error.reason,
              "unknown colour name \"Rotaugen Weis\": Rotaugen-Wei\xC3\x9F?");

    // Emptying L1's sire breaks the loop. Y4's colour is then the last problem, so the next edit
    // passes without Keep.
    keep(4, 3, "");
    ASSERT_FALSE(colony->SetField(6, 2, "Rotaugen-Wei\xC3\x9F"));
    EXPECT_FALSE(colony->HasProblems());
    // Without problems, an edit is refused as ever.
    EXPECT_TRUE(colony->SetField(0, 2, "Blakk"));
    EXPECT_FALSE(colony->HasProblems());
    const std::string written = colony->Write();
    // Edited cells are written as typed, such as the capital F of Y1, and untouched ones as they
    // were read.
    EXPECT_EQ(written, "id,sex,colour,sire,dam,genotype,notes\n"
                       "S,m,Schwarz,,,,a\n"
                       "D,f,Black,,,aa CC EE GG PP,\n"
                       "Y1,F,Black,S,D,,\n"
                       "Y2,,,Nobody,Y1,,\n"
                       "L1,m,,,,,\n"
                       "Nobody,m,,L1,,,\n"
                       "Y4,,Rotaugen-Wei\xC3\x9F,,,,\n");
    const auto again = Read(written);
    ASSERT_TRUE(again);
    const Pedigree read = again->GetPedigree();
    const Pedigree edited = colony->GetPedigree();
    for (std::size_t animal = 0; animal < read.size(); ++animal) {
        // Links and colours kept up to date through the edits must equal those of a fresh read of
        // the written text.
        EXPECT_EQ(std::tie(read[animal].sire, read[animal].dam, read[animal].colour),
                  std::tie(edited[animal].sire, edited[animal].dam, edited[animal].colour));
    }
}
} // namespace
