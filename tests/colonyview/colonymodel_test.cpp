/*
 * Exercises the register's table model, the document that saves it and the parents it offers,
 * without opening a window. A model is read from CSV text, changed through setData, AddAnimal or
 * RemoveAnimal, and then judged by the text its register writes, so a byte lost or tidied on the
 * way shows up. The undo stack ties the parts together: an accepted edit is one step on it, a
 * refused one leaves it empty, and the document counts as modified until the steps are taken back.
 * Rows are animals in file order, counted from 0.
 */
#include "colonyview/colonydocument.h"
#include "colonyview/parentoffers.h"
#include "colonyviewfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
using ColonyModelTest = ColonyViewFixture;
using Column = CRegister::Column;

TEST_F(ColonyModelTest, EditsUndoAndRedoToTheSameBytes) {
    const std::unique_ptr<CColonyModel> model = Model(kFamily);
    const std::string original = model->GetRegister().Write();
    ASSERT_TRUE(model->setData(Cell(*model, 2, Column::ColumnColour), "Slate", Qt::EditRole));
    // Renaming the sire renames him where he is a parent.
    ASSERT_TRUE(model->setData(Cell(*model, 0, Column::ColumnId), "Bruno", Qt::EditRole));
    // Animal 3 is Y2, read with the sire "Sire". RegisterColumn turns the model's column 3, the
    // sire, into the register's own column, since the two may be numbered differently.
    EXPECT_EQ(model->GetRegister().GetField(3, model->RegisterColumn(3)), "Bruno");
    // No value means no error: the animal was added. Its sire is given by the new name, so this
    // also shows that the rename reached the lookup of names.
    ASSERT_FALSE(model->AddAnimal("Bruno", "Dam").has_value());
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->GetRegister().GetAnimal(5).sire, 0);
    const std::string edited = model->GetRegister().Write();
    // Colour, rename and added animal make three steps. The rename and the changes it makes to the
    // young are one step, so a single undo takes them back together.
    EXPECT_EQ(model->UndoStack().count(), 3);

    while (model->UndoStack().canUndo()) {
        model->UndoStack().undo();
    }
    EXPECT_EQ(model->GetRegister().Write(), original);
    EXPECT_EQ(model->rowCount(), 5);
    while (model->UndoStack().canRedo()) {
        model->UndoStack().redo();
    }
    EXPECT_EQ(model->GetRegister().Write(), edited);
}

TEST_F(ColonyModelTest, UndoneToTheStartTheFileIsWrittenAsItWasRead) {
    // A short record, a parent named with blanks around it, a quote in an unquoted field.
    constexpr std::string_view kFile = "id,sex,colour,sire,dam,genotype,notes\n"
                                       "Sire,m\n"
                                       "Y,, , Sire ,,,say \"hi\"\n";
    const std::unique_ptr<CColonyModel> model = Model(kFile);
    // The columns of a known kind come first in the model, so notes, which is of none, is found at
    // kColumnKinds.
    const QModelIndex notes = model->index(1, CRegister::kColumnKinds);
    ASSERT_EQ(model->data(notes, Qt::DisplayRole).toString(), "say \"hi\"");
    ASSERT_TRUE(model->setData(notes, "x", Qt::EditRole));
    ASSERT_TRUE(model->setData(Cell(*model, 0, Column::ColumnColour), "Black", Qt::EditRole));
    ASSERT_TRUE(model->setData(Cell(*model, 0, Column::ColumnId), "Bruno", Qt::EditRole));
    // The short record grows just as far as its colour, to three fields and not seven, and the
    // blanks around the sire's name outlive the rename.
    EXPECT_EQ(model->GetRegister().Write(), "id,sex,colour,sire,dam,genotype,notes\n"
                                            "Bruno,m,Black\n"
                                            "Y,, , Bruno ,,,x\n");
    while (model->UndoStack().canUndo()) {
        model->UndoStack().undo();
    }
    // The stack is clean again at the step where it began, and there the register must also have
    // dropped the separator that the colour added to "Sire,m".
    EXPECT_TRUE(model->UndoStack().isClean());
    EXPECT_EQ(model->GetRegister().Write(), kFile);
}

TEST_F(ColonyModelTest, RefusesABadValueInItsCellAndChangesNothing) {
    struct Case {
        int animal;
        Column column;
        const char* text;
        RegisterProblem problem;
    };
    // The values are refused because of what kFamily holds. Animal 0 has young, so he cannot
    // become female, and his son Y2 as his sire would make him his own ancestor. Animal 2 is
    // Black, which the genotype with AA contradicts. "Blak" is close to a known colour and "Zebra"
    // is not, which gives two different problems.
    const Case cases[] = {
        {2, Column::ColumnColour, "Blak", RegisterProblem::UnknownColourNear},
        {2, Column::ColumnColour, "Zebra", RegisterProblem::UnknownColour},
        {0, Column::ColumnSex, "f", RegisterProblem::SireFemale},
        {2, Column::ColumnSire, "Y1", RegisterProblem::OwnSire},
        {2, Column::ColumnDam, "Y2", RegisterProblem::DamMale},
        {2, Column::ColumnSire, "Nobody", RegisterProblem::SireMissing},
        {0, Column::ColumnSire, "Y2", RegisterProblem::Loop},
        {1, Column::ColumnId, "Sire", RegisterProblem::DuplicateId},
        {2, Column::ColumnGenotype, "aa CC EE GG PP Spsp", RegisterProblem::Spotting},
        {2, Column::ColumnGenotype, "AA CC EE GG PP", RegisterProblem::ColourGenotype},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // A new model for each case keeps one refusal from standing in for the next. The spy has
        // to be connected before setData, which emits the signal.
        const std::unique_ptr<CColonyModel> model = Model(kFamily);
        QSignalSpy refused(model.get(), &CColonyModel::Refused);
        const QModelIndex cell = Cell(*model, test.animal, test.column);
        EXPECT_FALSE(model->setData(cell, test.text, Qt::EditRole));
        EXPECT_EQ(model->GetRegister().Write(), kFamily);
        EXPECT_EQ(model->UndoStack().count(), 0);
        // Stops the test here if nothing was emitted, because front() below needs an entry.
        ASSERT_EQ(refused.count(), 1);
        const CColonyModel::Refusal& refusal = model->GetRefusal();
        EXPECT_EQ(refusal.error.problem, test.problem);
        EXPECT_EQ(refusal.typed, test.text);
        const QString reason = refused.front().at(1).toString();
        EXPECT_EQ(refusal.reason, reason);
        EXPECT_EQ(model->data(cell, Qt::ToolTipRole).toString(), reason);
        // The reason belongs to the refused cell alone; another animal's cell has no tip.
        EXPECT_TRUE(model->data(Cell(*model, 3, Column::ColumnId), Qt::ToolTipRole).isNull());
    }
}

TEST_F(ColonyModelTest, DeletesOnlyAnimalsThatAreNoParentAndUndoesInPlace) {
    const std::unique_ptr<CColonyModel> model = Model(kFamily);
    const std::optional<RegisterError> refused = model->RemoveAnimal(0);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->problem, RegisterProblem::IsSireOf);
    EXPECT_EQ(model->GetRegister().Write(), kFamily);

    // Y1 is nobody's parent and may go. The rows behind close up, so Y2 moves from 3 to 2.
    ASSERT_FALSE(model->RemoveAnimal(2).has_value());
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->GetRegister().GetId(2), "Y2");
    // The animal must return to row 2 and not to the end, or the text would differ in the order of
    // its records.
    model->UndoStack().undo();
    EXPECT_EQ(model->GetRegister().Write(), kFamily);
}

TEST_F(ColonyModelTest, AColumnTheFileLacksIsAddedByItsFirstEditAndTakenBack) {
    const std::string_view text = "id;sex\nA;m\nB;f\n";
    const std::unique_ptr<CColonyModel> model = Model(text);
    // The model shows a colour column even where the file has none, and its cells are empty.
    EXPECT_TRUE(
        model->data(Cell(*model, 0, Column::ColumnColour), Qt::DisplayRole).toString().isEmpty());
    ASSERT_TRUE(model->setData(Cell(*model, 0, Column::ColumnColour), "Black", Qt::EditRole));
    // The new column takes the file's own separator, and just the heading and the edited record
    // grow: "B;f" gets no empty third field.
    EXPECT_EQ(model->GetRegister().Write(), "id;sex;colour\nA;m;Black\nB;f\n");
    model->UndoStack().undo();
    EXPECT_EQ(model->GetRegister().Write(), text);
}

TEST_F(ColonyModelTest, SavesAnUnchangedFileByteForByte) {
    // Texts that a plain rewrite would alter: a byte order mark, a blank line, a record of
    // separators alone, a last line without an end, quotes that were not needed, a line break
    // inside quotes, blanks around headings and records shorter than the heading.
    const std::string_view files[] = {
        kFamily,
        "\xEF\xBB\xBFid;Sex;Farbe;sire;dam\nA;m;Schwarz;;\nB;w;;;\n\n;;;;\nC;;;A;B",
        "ID , colour ,born,notes\r\n\"A\",Black,2024-01-02,\"says \"\"hi\"\"\"\r\n"
        "B,\"Golden Agouti\",,\"two\nlines, with a comma\"\r\n",
        "id,sex,genotype,extra\nA,m,Aa -- -- -- --\nB\n",
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("colony.csv");
    for (const std::string_view text : files) {
        SCOPED_TRACE(std::string(text));
        const std::unique_ptr<CColonyModel> model = Model(text);
        CColonyDocument document(*model, resources, path);
        EXPECT_FALSE(document.IsModified());
        // An edit taken back leaves the file as it was.
        ASSERT_TRUE(model->setData(Cell(*model, 0, Column::ColumnId), "Zed", Qt::EditRole));
        EXPECT_TRUE(document.IsModified());
        model->UndoStack().undo();
        EXPECT_FALSE(document.IsModified());
        QString error;
        // The path is the same in each round, so from the second on the save replaces a file that
        // is already there.
        ASSERT_TRUE(document.SaveTo(path, error)) << error.toStdString();
        QFile saved(path);
        // Opened without QIODevice::Text, so that line ends arrive as they are on disk.
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toStdString(), text);
    }
}

TEST_F(ColonyModelTest, ShowsColoursInTheOutputLanguageAndKeepsTheFilesName) {
    // The fixture selects English; this must come before the model is asked for names.
    settings.SelectOutputLanguage(LanguageGerman);
    const std::unique_ptr<CColonyModel> model = Model(kFamily);
    const QModelIndex sire = Cell(*model, 0, Column::ColumnColour);
    EXPECT_EQ(model->data(sire, Qt::DisplayRole).toString(), "Wildagouti");
    // The editor starts from the shown name as well, and the tip gives the name the file holds.
    EXPECT_EQ(model->data(sire, Qt::EditRole).toString(), "Wildagouti");
    EXPECT_EQ(model->data(sire, Qt::ToolTipRole).toString(), "Golden Agouti");
    EXPECT_TRUE(
        model->data(Cell(*model, 4, Column::ColumnColour), Qt::DisplayRole).toString().isEmpty());
    // The name shown, committed unchanged, is no edit: the file keeps its own.
    ASSERT_TRUE(model->setData(sire, "Wildagouti", Qt::EditRole));
    EXPECT_EQ(model->UndoStack().count(), 0);
    EXPECT_EQ(model->GetRegister().Write(), kFamily);
    ASSERT_TRUE(model->setData(sire, "Schwarz", Qt::EditRole));
    // The typed name is stored as it is, not turned back into English. Shown name and file's name
    // are then equal, so the tip goes.
    EXPECT_EQ(model->GetRegister().GetField(0, 2), "Schwarz");
    EXPECT_FALSE(model->data(sire, Qt::ToolTipRole).isValid());
}

TEST_F(ColonyModelTest, TheTitleNamesTheFileAndMarksUnsavedChanges) {
    const std::unique_ptr<CColonyModel> model = Model(kFamily);
    CColonyDocument untitled(*model, resources, {});
    // The words of the title come from the German resource set, although the fixture's output
    // language is English.
    EXPECT_EQ(untitled.GetWindowTitle(), "Unbenannt - Zuchtbuch - Velmora");
    CColonyDocument named(*model, resources, "/tmp/zucht.csv");
    QSignalSpy titles(&named, &CColonyDocument::TitleChanged);
    ASSERT_TRUE(model->setData(Cell(*model, 4, Column::ColumnSex), "m", Qt::EditRole));
    EXPECT_EQ(named.GetWindowTitle(), "zucht.csv* - Zuchtbuch - Velmora");
    // One edit, one signal, and it carries the title that GetWindowTitle gives.
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.front().at(0).toString(), named.GetWindowTitle());
}

TEST_F(ColonyModelTest, OffersAsParentsOnlyAnimalsOfTheRightSexThatAreNoDescendants) {
    // Rows 0 to 6 are G, H, S, D, Y, Z and U. Y and U have no sex recorded, so either may be
    // offered as sire or as dam.
    const CRegister colony = Read("id,sex,sire,dam\n"
                                  "G,m,,\nH,f,,\nS,m,G,H\nD,f,,\nY,,S,D\nZ,m,Y,D\nU,,,\n");
    using Offers = std::vector<std::string>;
    // For G: not himself, nor S, Y, Z, his descendants; no female.
    EXPECT_EQ(CParentOffers::For(colony, 0, Column::ColumnSire), (Offers{"U"}));
    // D is the mate of his son but no descendant of his, so she stays on offer.
    EXPECT_EQ(CParentOffers::For(colony, 0, Column::ColumnDam), (Offers{"H", "D", "U"}));
    // Z has no young, so the males G and S and the unsexed Y and U remain, his present sire Y
    // among them.
    EXPECT_EQ(CParentOffers::For(colony, 5, Column::ColumnSire), (Offers{"G", "S", "Y", "U"}));
    EXPECT_EQ(CParentOffers::For(colony, 4, Column::ColumnDam), (Offers{"H", "D", "U"}));
}
} // namespace
