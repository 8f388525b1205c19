/*
 * Checks what a register makes of CSV text: columns, animals, parents, languages and errors. Most
 * tests give a whole text to the fixture's Read or ErrorOf; some go through CRegister::ReadFile
 * with a temporary file. Animals and columns are counted from 0 and a parent is the index of its
 * animal, but lines are those of the file from 1, so empty lines and quoted line ends move a line
 * and not an index. Several tests write the register again to show that reading lost nothing.
 */
#include "registerfixture.h"

#include "register/registertext.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {
using Register = RegisterFixture;

// The highest placeholder of the problem's English text, the number of values it takes.
std::size_t Placeholders(RegisterProblem problem) {
    const std::string_view pattern = CRegisterText::EnglishPattern(static_cast<int>(problem));
    std::size_t highest = 0;
    for (std::size_t at = pattern.find('%'); at != std::string_view::npos;
         at = pattern.find('%', at + 1)) {
        // One digit is read after the percent sign. Taking the highest instead of counting means
        // that a value used twice in a pattern counts once.
        highest = std::max<std::size_t>(highest, static_cast<std::size_t>(pattern[at + 1] - '0'));
    }
    return highest;
}

TEST_F(Register, ReadsItsColumnsInAnyOrderAndKeepsTheOthers) {
    // The headings differ in case and in the blanks around them, and a byte-order mark stands
    // before the first; none of this may hide a column. Name is left as text because ID is there
    // to be the id.
    const auto read = Read("\xEF\xBB\xBF Name ;DAM; Color ;ID;Sire;sex;GenoType;born\r\n"
                           "Ann;;Black;a;;f;aa -- -- -- --;2024\r\n"
                           "Bob;;Golden Agouti;b;;M\xC3\x84NNLICH;;\r\n"
                           "\r\n"
                           ";a; Wildagouti ;c; b ;;;\r\n");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetAnimalCount(), 3);
    EXPECT_EQ(read->GetColumnCount(), 8);
    EXPECT_EQ(read->GetColumnKind(0), CRegister::kOtherColumn);
    EXPECT_EQ(read->GetColumnKind(2), CRegister::ColumnColour);
    EXPECT_EQ(read->FindColumn(CRegister::ColumnId), 3);
    EXPECT_EQ(read->GetField(0, 0), "Ann");
    EXPECT_EQ(read->GetField(0, 7), "2024");
    EXPECT_EQ(read->GetId(2), "c");
    EXPECT_EQ(read->GetLine(2), 5);
    EXPECT_EQ(read->GetSex(0), Sex::Female);
    EXPECT_EQ(read->GetSex(1), Sex::Male);
    EXPECT_EQ(read->GetSex(2), Sex::Unknown);
    EXPECT_EQ(read->FindAnimal("b"), 1);
    // Ids are compared with their case, unlike headings, sex words and colour names.
    EXPECT_EQ(read->FindAnimal("B"), -1);

    const Pedigree pedigree = read->GetPedigree();
    ASSERT_EQ(pedigree.size(), 3U);
    EXPECT_EQ(pedigree[0].colour, 19); // Black
    EXPECT_EQ(pedigree[1].colour, 5);  // Golden Agouti
    EXPECT_EQ(pedigree[2].colour, 5);  // its German name
    // The sire is written " b " and found without its blanks. The dam a stands earlier in the
    // file, but parents may also come later, as other tests have it.
    EXPECT_EQ(pedigree[2].sire, 1);
    EXPECT_EQ(pedigree[2].dam, 0);
    // An empty parent field gives -1, not an error.
    EXPECT_EQ(pedigree[0].sire, -1);
    ASSERT_TRUE(pedigree[0].genotype);
    // The first locus, written aa, gives {1, 1}; the second, written --, gives {3, 3}. An empty
    // field gives no genotype at all, as for Bob.
    EXPECT_EQ((*pedigree[0].genotype)[0], (AllelePair{1, 1}));
    EXPECT_EQ((*pedigree[0].genotype)[1], (AllelePair{3, 3}));
    EXPECT_FALSE(pedigree[1].genotype);

    // The limit of 64 counts characters, so these 128 bytes are still a valid id.
    std::string umlauts; // 64 characters of two bytes each
    for (int i = 0; i < 64; ++i) {
        umlauts += "\xC3\xA4";
    }
    const auto longest = Read("id\n" + umlauts + "\n");
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->GetId(0), umlauts);
}

TEST_F(Register, ReadsTheHeadingsOfBothLanguagesTheBestNameOfAKindWinning) {
    struct Case {
        std::string header;
        // The column of each kind, id, sex, colour, sire, dam, genotype, status; -1 for none.
        std::array<int, CRegister::kColumnKinds> columns;
        std::vector<std::string> unread; // the columns warned of, in order
    };
    const Case cases[] = {
        {"Name;Geschlecht;Farbe;Vater;Mutter;Geboren;Notizen", {0, 1, 2, 3, 4, -1, -1}, {}},
        {" KENNUNG ,ge schlecht,FARBE ,vater,MUTTER,Genotyp, Status", {0, 1, 2, 3, 4, 5, 6}, {}},
        // Today's English names before the German ones, "Tier" before "Name".
        {"Name,Tier,Sex", {1, 2, -1, -1, -1, -1, -1}, {}},
        {"Name,Kennung,id,Farbe,Color,Vater,Sire", {2, -1, 4, 6, -1, -1, -1}, {}},
        {"Tier,Geschlect,Fellfarbe,Father,Mother's id,Notes,Born",
         {0, -1, -1, -1, -1, -1, -1},
         {"Geschlect", "Fellfarbe", "Father", "Mother's id"}},
        {"id,Sire ID,Dam id,Coat,Adam,Sexes",
         {0, -1, -1, -1, -1, -1, -1},
         {"Sire ID", "Dam id", "Coat"}},
        // Only where the kind is missing: a second colour column is text, and said of nothing.
        {"id,sex,colour,Fellfarbe,Farbe,Notes,Name,Datum", {0, 1, 2, -1, -1, -1, -1}, {}},
    };
    for (const Case& c : cases) {
        const auto read = Read(c.header + "\n");
        ASSERT_TRUE(read) << c.header;
        // Asks in both directions: the kind leads to its column, and that column names the same
        // kind. A heading passed over for a better one fails the first check if it is taken.
        for (int kind = 0; kind < CRegister::kColumnKinds; ++kind) {
            const int column = c.columns[static_cast<std::size_t>(kind)];
            EXPECT_EQ(read->FindColumn(static_cast<CRegister::Column>(kind)), column)
                << c.header << " " << kind;
            if (column >= 0) {
                EXPECT_EQ(read->GetColumnKind(column), kind) << c.header;
            }
        }
        std::vector<std::string> unread;
        for (const RegisterError& warning : read->GetColumnWarnings()) {
            unread.push_back(warning.field);
            EXPECT_EQ(warning.problem, RegisterProblem::UnreadColumn);
            // A warning carries as many values as its pattern has placeholders, so that the
            // message can be built from the pattern.
            EXPECT_EQ(warning.args.size(), Placeholders(warning.problem));
        }
        EXPECT_EQ(unread, c.unread) << c.header;
        // Whatever was recognised, the headings are written as they stood, blanks and case
        // included.
        EXPECT_EQ(read->Write(), c.header + "\n");
    }
    // Without an id column the names serve as ids, so Vater and Mutter refer to Anton and Berta by
    // name.
    const auto german =
        Read("Name;Geschlecht;Farbe;Vater;Mutter;Geboren\n"
             "Anton;m;Schwarz;;;2024\nBerta;w;;;;\nCarla;w;Wildagouti;Anton;Berta;\n");
    ASSERT_TRUE(german);
    EXPECT_EQ(german->GetAnimal(2).sire, 0);
    EXPECT_EQ(german->GetAnimal(2).dam, 1);
    EXPECT_EQ(german->GetSex(1), Sex::Female);
    EXPECT_EQ(german->GetAnimal(0).colour, 19);
    // A column added is named as the register's headings are.
    auto added = Read("Name;Farbe;sex\n");
    ASSERT_TRUE(added);
    added->AddColumn(CRegister::ColumnGenotype);
    added->AddColumn(CRegister::ColumnStatus);
    // Name and Farbe are German and sex is English, so the new headings are German.
    EXPECT_EQ(added->Write(), "Name;Farbe;sex;Genotyp;Status\n");
    added = Read("id;Farbe\n");
    ASSERT_TRUE(added);
    added->AddColumn(CRegister::ColumnDam);
    // One heading of each language, id and Farbe, gives the English name dam.
    EXPECT_EQ(added->Write(), "id;Farbe;dam\n");
    // Kept in a vector of its own because the register read here is a temporary, gone at the end
    // of the statement.
    const std::vector<RegisterError> warned = Read("id,Fellfarbe\n")->GetColumnWarnings();
    ASSERT_EQ(warned.size(), 1U);
    EXPECT_EQ(warned[0].reason,
              "column \"Fellfarbe\" is kept as text: name it colour (or Farbe) to have it read");
}

TEST_F(Register, ReadsEverySexWordAndEveryColourName) {
    // Case and outer blanks do not matter, and a field of blanks alone counts as unknown instead
    // of an error. The German w and the English f both mean female.
    const std::pair<const char*, Sex> words[] = {
        {"m", Sex::Male},          {"F", Sex::Female},   {"Male", Sex::Male},
        {"FEMALE", Sex::Female},   {"w", Sex::Female},   {"m\xC3\xA4nnlich", Sex::Male},
        {"Weiblich", Sex::Female}, {"  ", Sex::Unknown}, {" f ", Sex::Female},
    };
    for (const auto& [word, sex] : words) {
        const auto read = Read(std::string("id,sex\nx,") + word + "\n");
        ASSERT_TRUE(read) << word;
        EXPECT_EQ(read->GetSex(0), sex) << word;
    }
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        // The undefined colour has names too, but an animal given one is refused, as the error
        // cases show.
        if (colour == colours.GetUndefinedColour()) {
            continue;
        }
        for (const std::string& name : colours.GetColour(colour).names) {
            // Quoted so that a name with a comma in it would stay one field.
            const auto read = Read("id,colour\nx,\"" + name + "\"\n");
            ASSERT_TRUE(read) << name;
            // Compares lists of names, not indexes: if two colours had the same names, finding
            // either would do.
            EXPECT_EQ(colours.GetColour(read->GetAnimal(0).colour).names,
                      colours.GetColour(colour).names);
        }
    }
}

TEST_F(Register, ReadsEveryStatusWordAnimalsGoneStayingInThePedigree) {
    // An empty field means alive. The words of both languages are taken in any mix of case, with
    // blanks or a tab around them.
    const std::pair<const char*, AnimalStatus> words[] = {
        {"", AnimalStatus::Alive},         {" alive ", AnimalStatus::Alive},
        {"LEBT", AnimalStatus::Alive},     {"Dead", AnimalStatus::Dead},
        {"tot", AnimalStatus::Dead},       {"sOLD", AnimalStatus::Sold},
        {"Verkauft", AnimalStatus::Sold},  {"gone\t", AnimalStatus::Gone},
        {"ABGEGEBEN", AnimalStatus::Gone},
    };
    for (const auto& [word, status] : words) {
        const auto read = Read(std::string("id,Status\nx,") + word + "\n");
        ASSERT_TRUE(read) << word;
        EXPECT_EQ(read->GetColumnKind(1), CRegister::ColumnStatus);
        EXPECT_EQ(read->GetStatus(0), status) << word;
        EXPECT_EQ(read->IsAlive(0), status == AnimalStatus::Alive) << word;
    }
    // s is dead and d is sold, yet both stay parents of y. The status tells whether an animal is
    // alive and does not take it out of the ancestry.
    const auto colony = Read("id,sex,sire,dam,status\ns,m,,,dead\nd,f,,,sold\ny,,s,d,\n");
    ASSERT_TRUE(colony);
    EXPECT_EQ(colony->GetAnimal(2).sire, 0);
    EXPECT_FALSE(colony->IsAlive(1));
    EXPECT_TRUE(colony->IsAlive(2));
    const auto without = Read("id\nx\n");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->FindColumn(CRegister::ColumnStatus), -1);
    // A file without a status column counts its animals as alive.
    EXPECT_TRUE(without->IsAlive(0));
}

TEST_F(Register, ItsLanguageIsTheOneMostRecordedColoursAreWrittenIn) {
    struct Case {
        const char* colours; // one animal's a line
        // The language that decides when neither has more names: Schwarz and Black are one each,
        // so the answer is this one.
        Language output;
        Language language;
    };
    const Case cases[] = {
        {"Schwarz\nBlack\nAltwei\xC3\x9F\n", LanguageEnglish, LanguageGerman},
        {"schwarz\nPEW\nlilac\n", LanguageGerman, LanguageEnglish},
        // Names both languages write alike count for neither, nor do empty fields.
        {"Apricot\nSchimmel\n\nBlack\n", LanguageGerman, LanguageEnglish},
        {"Apricot\n\n", LanguageGerman, LanguageGerman},
        {"Schwarz\nBlack\n", LanguageEnglish, LanguageEnglish},
        {"", LanguageGerman, LanguageGerman},
    };
    for (const Case& c : cases) {
        std::string text = "colour,id\n";
        int animal = 0;
        // Splits off a line at a time. The texts in the table are empty or end in a line feed, and
        // must: without one, find would give npos, end + 1 would wrap to 0 and the loop would not
        // end.
        for (std::string_view rest = c.colours; !rest.empty(); ++animal) {
            const std::size_t end = rest.find('\n');
            // The quotes keep an empty colour as an empty field, and the running number gives each
            // animal an id of its own.
            text += "\"" + std::string(rest.substr(0, end)) + "\"," + std::to_string(animal) + "\n";
            rest.remove_prefix(end + 1);
        }
        const auto read = Read(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->GetColourLanguage(c.output), c.language) << text;
    }
}

TEST_F(Register, FileErrorsNameTheirLineAndField) {
    struct Case {
        // A std::string because some cases hold zero bytes. They are built with their length,
        // since a literal alone would end at the first zero.
        std::string text;
        // The line counts from 1; 0 means that the error belongs to the whole file, as for UTF-16.
        int line;
        // The heading as the file writes it, such as Color or STATUS. It is empty where no column
        // fits, as for a field beyond the last heading, and id where the id column itself is
        // missing.
        const char* field;
        RegisterProblem problem;
        const char* reason; // a part of it
    };
    const std::string header = "id,sex,colour,sire,dam,genotype,notes\n";
    const std::string parents = header + "s,m,,,,,\nd,f,,,,,\n";
    const Case cases[] = {
        {"", 1, "id", RegisterProblem::NoHeader, "no header"},
        {"notes,sex\nx,m\n", 1, "id", RegisterProblem::NoIdColumn, "no id column"},
        {"id,colour,Color\n", 1, "Color", RegisterProblem::SecondColumn, "a second colour column"},
        {"Farbe,Kennung,farbe\n", 1, "farbe", RegisterProblem::SecondColumn,
         "a second colour column"},
        {header + "\n,m\n", 3, "id", RegisterProblem::EmptyId, "empty id"},
        {header + "  ,m\n", 2, "id", RegisterProblem::EmptyId, "empty id"},
        {header + "a,m\nb\nA\na\n", 5, "id", RegisterProblem::DuplicateId,
         "duplicate id \"a\" (first on line 2)"},
        {header + std::string(65, 'x') + "\n", 2, "id", RegisterProblem::IdTooLong,
         "longer than 64 characters"},
        {header + std::string(63, 'x') + "\xC3\xA4\xC3\xA4\n", 2, "id", RegisterProblem::IdTooLong,
         "longer than 64 characters"},
        {header + "a\tb\n", 2, "id", RegisterProblem::IdBreaksLine, "tab or a line end"},
        {header + "a\n a \n", 3, "id", RegisterProblem::DuplicateId,
         "duplicate id \"a\" (first on line 2)"},
        {header + "a\x1B]0;x\x07\n", 2, "id", RegisterProblem::IdControl,
         "holds the control character \\x1B"},
        {header + std::string("a\0b\n", 4), 2, "id", RegisterProblem::IdControl,
         "holds the control character \\x00"},
        {header + "\"a\x7F\"\n", 2, "id", RegisterProblem::IdControl, "control character \\x7F"},
        {header + "a\xC2\x9B\n", 2, "id", RegisterProblem::IdControl, "control character \\u009B"},
        {header + "\"a\nb\",m\n", 2, "id", RegisterProblem::IdBreaksLine, "tab or a line end"},
        {header + "a,x\n", 2, "sex", RegisterProblem::UnknownSex, "unknown sex \"x\""},
        {"id,Status\na,\nb,  dead \nc,died\n", 4, "Status", RegisterProblem::UnknownStatus,
         "unknown status \"died\""},
        {"id,status,STATUS\n", 1, "STATUS", RegisterProblem::SecondColumn,
         "a second status column"},
        {header + "a,,Blak\n", 2, "colour", RegisterProblem::UnknownColourNear,
         "unknown colour name \"Blak\": Black?"},
        {header + "a,,Dark eyed white\n", 2, "colour", RegisterProblem::UnknownColourNear,
         "unknown colour name \"Dark eyed white\": Black Eyed White or Pink Eyed White?"},
        {header + "a,,Zebra\n", 2, "colour", RegisterProblem::UnknownColour,
         "unknown colour name \"Zebra\" (names as tamrik-cli colours lists them)"},
        {header + "a,,undefined colour\n", 2, "colour", RegisterProblem::NoAnimalColour,
         "no colour an animal can have"},
        {header + "a,,undefinierte Farbe\n", 2, "colour", RegisterProblem::NoAnimalColour,
         "no colour an animal can have"},
        {header + "a,,,,,Aa CC EE\n", 2, "genotype", RegisterProblem::TooFewLoci, "too few loci"},
        {header + "a,,,,,Aa CC EE GG PP QQ Rr\n", 2, "genotype", RegisterProblem::TooManyLoci,
         "too many loci"},
        {header + "a,,,,,Ax CC EE GG PP\n", 2, "genotype", RegisterProblem::UnknownAllele,
         "unknown allele symbol in \"Ax\""},
        {header + "a,,,,,Aa CC EE GG PP Spsp[+]\n", 2, "genotype", RegisterProblem::Spotting,
         "white spotting"},
        {header + "a,,,,,Spsp[+] CC EE GG PP\n", 2, "genotype", RegisterProblem::Spotting,
         "white spotting"},
        {header + "a,,Black,,,AA -- -- -- --\n", 2, "genotype", RegisterProblem::ColourGenotype,
         "no genotype of the colour"},
        {header + "a,,,x,\n", 2, "sire", RegisterProblem::SireMissing,
         "sire \"x\" is not in the register"},
        {header + "a\nb,,,,x\na\n", 3, "dam", RegisterProblem::DamMissing,
         "dam \"x\" is not in the register"},
        {parents + "a,,,,a\n", 4, "dam", RegisterProblem::OwnDam, "its own dam"},
        {parents + "a,,,d,\n", 4, "sire", RegisterProblem::SireFemale, "sire \"d\" is female"},
        {parents + "a,,,,s\n", 4, "dam", RegisterProblem::DamMale, "dam \"s\" is male"},
        {header + "u\na,,,u\nb,,,,u\n", 4, "dam", RegisterProblem::UnknownSexAsDam,
         "\"u\" of unknown sex is the sire of \"a\" (line 3)"},
        {header + "a,,,b\nb,,,c\nc,,,a\n", 2, "sire", RegisterProblem::Loop,
         "loop of ancestry: \"a\" has the sire \"b\", \"b\" has the sire \"c\", \"c\" has the sire "
         "\"a\""},
        {header + "x\nb,f,,,c\nc,,,a\na,,,,b\n", 3, "dam", RegisterProblem::Loop,
         "\"b\" has the dam \"c\", \"c\" has the sire \"a\", \"a\" has the dam \"b\""},
        {header + "a,m\nb,f,\"open\n\n", 3, "colour", RegisterProblem::UnclosedQuote,
         "unclosed quote"},
        {header + "a,\"m\"x\n", 2, "sex", RegisterProblem::TextAfterQuote,
         "text after the closing quote"},
        {header + "a,,,,,,,x\n", 2, "", RegisterProblem::TooManyFields,
         "8 fields, but the header names 7 columns: \"x\" has none"},
        {header + "a,\xE4\n", 2, "sex", RegisterProblem::NotUtf8File, "not UTF-8"},
        {header + "a,m\nb,,,,,,\"two\nlines \xE4\"\n", 3, "notes", RegisterProblem::NotUtf8File,
         "not UTF-8"},
        {"id,K\xF6rung\n", 1, "K\xF6rung", RegisterProblem::NotUtf8File, "not UTF-8"},
        {std::string("i\0d\0,\0s\0e\0x\0\n\0", 14), 0, "", RegisterProblem::Utf16, "UTF-16"},
        {std::string("\0i\0d\0\n", 6), 0, "", RegisterProblem::Utf16, "UTF-16"},
        {"\xFF\xFEi\0d\0", 0, "", RegisterProblem::Utf16, "UTF-16"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFid\na\n", 1, "", RegisterProblem::SecondByteOrderMark,
         "two byte-order marks"},
        // A value holding a placeholder of its message is shown as it is.
        {header + "%2\n%2\n", 3, "id", RegisterProblem::DuplicateId,
         "duplicate id \"%2\" (first on line 2)"},
    };
    for (const Case& c : cases) {
        const RegisterError error = ErrorOf(c.text);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.field, c.field) << c.text;
        // A part of the message is enough here, so wording around it may change without touching
        // the table.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.text << "\n" << error.reason;
        EXPECT_EQ(error.problem, c.problem) << c.text;
        // A loop's links and the names offered for a colour are told by their own phrases.
        if (c.problem != RegisterProblem::Loop && c.problem != RegisterProblem::UnknownColourNear) {
            EXPECT_EQ(error.args.size(), Placeholders(error.problem)) << c.text;
        }
    }
}

TEST_F(Register, ALongLoopIsFoundWithoutRecursionAndNamedShort) {
    // Each animal the sire of the one before: 10,000 generations, closed by the first.
    std::string text = "id,sex,sire\n";
    for (int i = 0; i < CRegister::kMaxAnimals; ++i) {
        // The remainder closes the loop: the last animal, a9999, gets a0 as its sire.
        text += "a" + std::to_string(i) + ",m,a" +
                std::to_string((i + 1) % CRegister::kMaxAnimals) + "\n";
    }
    const RegisterError error = ErrorOf(text);
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.field, "sire");
    EXPECT_NE(error.reason.find("(10000 animals in the loop)"), std::string::npos);
    // Spelling out 10,000 links would take far more than this, so the message has to leave most of
    // them out.
    EXPECT_LT(error.reason.size(), 400U);
    // The last animal's sire is the one place with this text. Emptying it opens the loop but keeps
    // the chain of 10,000 generations, which must then be read without error.
    text.replace(text.rfind(",a0\n"), 4, ",\n");
    const auto read = Read(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAnimal(0).sire, 1);
}

TEST_F(Register, RefusesTooManyAnimalsAndTooLargeFilesAtOnce) {
    std::string text = "id\n";
    for (int i = 0; i < CRegister::kMaxAnimals; ++i) {
        // An empty line follows each animal, so that the limit is seen to count animals and not
        // lines.
        text += std::to_string(i) + "\n\n";
    }
    // Exactly the highest number of animals is still accepted.
    ASSERT_TRUE(Read(text));
    text += "last\n";
    // The text now has one animal too many and also exceeds 16 MiB. The size is what must be
    // reported, so it is checked before the animals are.
    const RegisterError many = ErrorOf(text + std::string(16 << 20, 'x'));
    EXPECT_NE(many.reason.find("larger than 16 MiB"), std::string::npos);
    // The surplus animal is reported although an unclosed quote follows it, so reading stops there
    // and does not go on to the end.
    const RegisterError more = ErrorOf(text + "\"never closed");
    EXPECT_EQ(more.line, 2 + 2 * CRegister::kMaxAnimals);
    EXPECT_EQ(more.field, "id");
    EXPECT_NE(more.reason.find("more than 10000 animals"), std::string::npos);

    // The process number keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("register-large-" + std::to_string(::getpid()));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is resized.
    std::ofstream(path) << "id\n";
    // Grows the file without writing its bytes one by one. 17,000,000 is just above the limit of
    // 16,777,216.
    std::filesystem::resize_file(path, 17 * 1000 * 1000);
    RegisterError error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CRegister::ReadFile(path, colours, space, error));
    // Refused from its size, not after reading and splitting 17 MB.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(error.line, 0);
    EXPECT_NE(error.reason.find("larger than 16 MiB"), std::string::npos);
    std::filesystem::remove(path);
}

TEST_F(Register, ReadsAFileAndFormatsItsErrorsOnOneLine) {
    RegisterError error;
    // A device can be opened and read, and is refused all the same because it is not a regular
    // file.
    EXPECT_FALSE(CRegister::ReadFile("/dev/null", colours, space, error));
    EXPECT_EQ(error.reason, "cannot read: not a regular file");
    EXPECT_EQ(error.problem, RegisterProblem::NotRegularFile);
    EXPECT_FALSE(CRegister::ReadFile("/nonexistent/colony.csv", colours, space, error));
    EXPECT_EQ(error.problem, RegisterProblem::CannotRead);
    // The system's own words are passed as the value of the message, apart from the text around
    // them.
    EXPECT_EQ(error.args, std::vector<std::string>{"No such file or directory"});
    EXPECT_EQ(CRegister::FormatError("/nonexistent/colony.csv", error),
              "\"/nonexistent/colony.csv\": cannot read: No such file or directory");
    const RegisterError colour{
        4, "Colour", "unknown colour name \"x\"", RegisterProblem::UnknownColour, {"x"}};
    EXPECT_EQ(CRegister::FormatError("my colony.csv", colour),
              "\"my colony.csv\", line 4, field \"Colour\": unknown colour name \"x\"");
    const RegisterError fields{2, "", "8 fields", RegisterProblem::TooManyFields, {"8", "7"}};
    // The line feed in the path is shown as a backslash and n, which keeps the message on one
    // line.
    EXPECT_EQ(CRegister::FormatError("a\nb.csv", fields), "\"a\\nb.csv\", line 2: 8 fields");

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("register-" + std::to_string(::getpid()));
    // Binary mode keeps CR LF as written on systems that would translate line ends.
    std::ofstream(path, std::ios::binary) << "id;sex\r\na;m\r\n";
    const auto read = CRegister::ReadFile(path, colours, space, error);
    // Removed before the assertion, which would leave the test and the file behind if it failed.
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error.reason;
    EXPECT_EQ(read->GetSex(0), Sex::Male);
}

TEST(RegisterHeader, TellsARegisterFromOtherFiles) {
    // The first record alone decides: the line below it has too many fields, which is for the
    // reader to refuse.
    EXPECT_TRUE(CRegister::HasRegisterHeader("\xEF\xBB\xBFname; ID \r\nbad;;;;\n"));
    EXPECT_TRUE(CRegister::HasRegisterHeader("\"id\",sex"));
    EXPECT_TRUE(CRegister::HasRegisterHeader("Name;Geschlecht;Farbe;Vater;Mutter\n"));
    EXPECT_TRUE(CRegister::HasRegisterHeader("notes,Tier\n"));
    EXPECT_FALSE(CRegister::HasRegisterHeader("Vorname;Geschlecht;Farbe\n"));
    // A header further down does not count, nor does a heading that merely begins with id, as in
    // the next case.
    EXPECT_FALSE(CRegister::HasRegisterHeader("Velmora listing\r\nid,sex\r\n"));
    EXPECT_FALSE(CRegister::HasRegisterHeader("identity,sex\n"));
    // The quote is never closed, so there is no whole first record to look at.
    EXPECT_FALSE(CRegister::HasRegisterHeader("\"id\nsex\n"));
    EXPECT_FALSE(CRegister::HasRegisterHeader(""));
    // Meant as registers, refused by the reader with the encoding named.
    EXPECT_TRUE(CRegister::HasRegisterHeader("\xEF\xBB\xBF\xEF\xBB\xBFid\n"));
    // As a plain literal this ends before its zero byte, which leaves the mark FF FE and an n; the
    // mark has to be enough.
    EXPECT_TRUE(CRegister::HasRegisterHeader("\xFF\xFEn\0"));
    // There is no mark here, but every second byte is zero. A single zero in otherwise plain text,
    // as in the next case, is not taken for UTF-16.
    EXPECT_TRUE(CRegister::HasRegisterHeader(std::string("n\0a\0m\0e\0", 8)));
    EXPECT_FALSE(CRegister::HasRegisterHeader(std::string("id\0x\n", 5)));
}

TEST_F(Register, ComparesIdsWithoutTheBlanksAroundThemAndKeepsTheirBytes) {
    const std::string file =
        "id,sex,sire\n B,m,\ny,,B\nz,,\" B \"\n" + std::string(64, 'x') + "  \n";
    const auto read = Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAnimal(1).sire, 0);
    EXPECT_EQ(read->GetAnimal(2).sire, 0);
    EXPECT_EQ(read->FindAnimal("B"), 0);
    // The id asked for is stripped of its blanks and tabs too, not just the ids in the file.
    EXPECT_EQ(read->FindAnimal("\tB "), 0);
    // The two blanks after the 64 characters do not count towards the limit.
    EXPECT_EQ(read->FindAnimal(std::string(64, 'x')), 3);
    EXPECT_EQ(read->Write(), file);
}

TEST_F(Register, ReadsLinesEndedByCrAloneAndAddsAnimalsWithThem) {
    auto read = Read("id,sex,sire,notes\rs,m,,\"two\rlines\"\r\ry,,s\r");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetAnimalCount(), 2);
    EXPECT_EQ(read->GetField(0, 3), "two\rlines");
    EXPECT_EQ(read->GetLine(1), 5);
    EXPECT_EQ(read->GetAnimal(1).sire, 0);
    // AddAnimal returns an error or nothing, so false means that the animal was added.
    EXPECT_FALSE(read->AddAnimal({"z", "f"}));
    EXPECT_EQ(read->GetLine(2), 6);
    // The new line ends in CR like the others, and its two missing fields are written empty to
    // fill the four columns.
    EXPECT_EQ(read->Write(), "id,sex,sire,notes\rs,m,,\"two\rlines\"\r\ry,,s\rz,f,,\r");
    EXPECT_EQ(ErrorOf("id,sex\ra,m\ra,f\r").line, 3);
}

TEST_F(Register, ASeparatorInQuotesDoesNotChooseTheSeparator) {
    const auto read = Read("id;sex;\"Name, Rufname\"\r\na;m;Ann\r\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetColumnCount(), 3);
    // Had the comma in the quotes been chosen, the header would have split inside this name.
    EXPECT_EQ(read->GetColumnName(2), "Name, Rufname");
    EXPECT_EQ(read->GetSex(0), Sex::Male);
    EXPECT_TRUE(CRegister::HasRegisterHeader("id;sex;\"Name, Rufname\"\r\n"));
}

TEST_F(Register, WritesBackTheSameBytes) {
    // Between them the files hold a byte-order mark, mixed line ends, needless quotes, empty
    // lines, records of empty fields and a last line without an end. None of these may be evened
    // out when nothing was edited.
    const char* const files[] = {
        "id,sex,colour\na,m,Black\nb,f,\"Gold, hell\"\n",
        "\xEF\xBB\xBFid;sex;notes\r\na;w;\"two\r\nlines; and \"\"quotes\"\"\"\r\n\r\n;;\r\nb;m;x",
        "notes,ID , Colour \n\"q\",\"a\",\"Black\"\n\n\n,b,\n",
        "id,sex\na,m\r\nb,f\n\"c\",\n",
        // Colours as breeders write them stay so.
        "Name;Farbe\na; pink-eyed white \nb;PEW\nc;ROTAUGEN WEI\xC3\x9F\n",
        "id\n",
        "id",
        "id,sex,sire\rs,m,\r\ry,,s\r",
        "id;sex;\"Name, Rufname\"\r\na;m;\"Ann, die Erste\"\r\n",
    };
    for (const char* file : files) {
        const auto read = Read(file);
        ASSERT_TRUE(read) << file;
        EXPECT_EQ(read->Write(), file);
    }
}
} // namespace
