#pragma once

#include "genetics/colourtable.h"
#include "inference/genotypespace.h"
#include "register/animalfields.h"
#include "register/animalstatus.h"
#include "register/csvrecord.h"
#include "register/pedigree.h"
#include "register/registerproblem.h"
#include "register/sex.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is wrong with a register: the physical line where the record begins (where the quote
// opens, for an unclosed one; 0 for the file as a whole), the column's name as the header
// writes it (empty where no column is meant), and why: in English, and as the problem with
// its values for a text in another language.
struct RegisterError {
    int line = 0;
    std::string field;
    std::string reason;
    RegisterProblem problem = RegisterProblem::TooLarge;
    std::vector<std::string> args;
};

// A problem of one field of an animal: the register's column and the error reading gives.
struct CellProblem {
    int animal = 0;
    int column = 0;
    RegisterError error;
};

// What reading and the edits do with a problem in a field of an animal (a colour, sex, status
// or genotype that does not read, a parent that is not in the file or cannot be that parent,
// a loop of ancestry): Refuse, the first refuses it all; Keep, each is kept with its field,
// which counts as empty for the animal, and the register is taken. Keep still refuses what
// leaves a register that cannot be read (an id empty, too long or not unique, a broken
// record, too many animals, too many bytes).
enum class FieldProblems { Refuse, Keep };

// A colony's register, a CSV file of one animal a record under a header of named columns,
// as read: every record, empty line and column kept as the file had it, so that writing it
// back unchanged gives the same bytes. Every animal in it has passed the register's rules,
// after each edit as well, but where the problems of its fields were asked to be kept: then
// GetProblems holds them, and only a register without them is for the inference. The colour
// table and genotype space it is given must outlive it.
class CRegister {
public:
    static constexpr int kMaxAnimals = 10000;
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The columns the register reads, by their names in the header; others are kept as text.
    enum Column {
        ColumnId,
        ColumnSex,
        ColumnColour,
        ColumnSire,
        ColumnDam,
        ColumnGenotype,
        ColumnStatus,
    };
    static constexpr int kColumnKinds = ColumnStatus + 1;
    // The columns a new register has; the others are added when first written.
    static constexpr int kFirstColumns = ColumnGenotype + 1;
    static constexpr int kOtherColumn = -1;

    // An empty register with the first columns, lines ended by CR LF.
    CRegister(const CColourTable& colours, const CGenotypeSpace& space);

    // The register of the file's bytes, or nothing with the first error (with Keep, the first
    // that keeps it from being read).
    static std::optional<CRegister> Read(std::string_view bytes, const CColourTable& colours,
                                         const CGenotypeSpace& space, RegisterError& error,
                                         FieldProblems problems = FieldProblems::Refuse);
    // The same from a file; a file larger than kMaxFileSize is refused before it is read.
    static std::optional<CRegister> ReadFile(const std::filesystem::path& path,
                                             const CColourTable& colours,
                                             const CGenotypeSpace& space, RegisterError& error,
                                             FieldProblems problems = FieldProblems::Refuse);
    // Whether the bytes begin with a register's header, a first line with an id column under
    // any of its names (after one byte-order mark or two), or are UTF-16 text: a file meant as
    // a register, whatever its animals hold, which the reader reads or refuses saying why.
    static bool HasRegisterHeader(std::string_view bytes);
    // One line: the file, the line and the field, and the reason.
    static std::string FormatError(std::string_view file, const RegisterError& error);

    int GetAnimalCount() const { return static_cast<int>(m_animals.size()); }
    const std::string& GetId(int animal) const { return Field(animal, ColumnId); }
    Sex GetSex(int animal) const { return m_animals[Index(animal)].sex; }
    AnimalStatus GetStatus(int animal) const { return m_animals[Index(animal)].status; }
    // Whether the animal is in the colony now; every animal is without a status column.
    bool IsAlive(int animal) const { return GetStatus(animal) == AnimalStatus::Alive; }
    // Per animal in file order, whether it is alive.
    std::vector<bool> GetLiving() const;
    // The physical line where the animal's record begins in the file as it would be written.
    int GetLine(int animal) const { return m_records[RecordOf(animal)].line; }
    // The animal of the id, -1 when there is none. Ids are compared without the blanks around
    // them, as the pedigree and the parents' fields name them.
    int FindAnimal(std::string_view id) const;
    const PedigreeAnimal& GetAnimal(int animal) const { return m_animals[Index(animal)].pedigree; }
    // The language most recorded colours are written in, for a colour edited in the table;
    // the language given where as many are written in each, or none in either.
    Language GetColourLanguage(Language fallback) const;
    // Every animal in file order, as the inference takes them; a field with a problem is
    // taken as empty.
    Pedigree GetPedigree() const;

    // The problems kept, by animal and then column; none where they were refused.
    const std::vector<CellProblem>& GetProblems() const { return m_problems; }
    bool HasProblems() const { return !m_problems.empty(); }
    // The problem of one field, or nothing.
    const CellProblem* FindProblem(int animal, int column) const;

    int GetColumnCount() const { return static_cast<int>(m_header.fields.size()); }
    // The column's name as the header writes it.
    const std::string& GetColumnName(int column) const;
    // The columns kept as text that look like one the file lacks (a sex, colour, sire or dam
    // column): each an UnreadColumn problem at line 1 in that column.
    std::vector<RegisterError> GetColumnWarnings() const;
    // Which column the register reads it as, or kOtherColumn.
    int GetColumnKind(int column) const { return m_kinds[Index(column)]; }
    // The column of a kind, -1 when the file has none.
    int FindColumn(Column kind) const { return m_columns[kind]; }
    // The column of the kind, added after the others when the file has none, named in the
    // language most of the headings the register reads are in (English where as many).
    int AddColumn(Column kind);
    // A column kept as text after the others, its name as given; the name must be no name of a
    // column the register reads (CColumnNames), or the file would read differently.
    int AddTextColumn(std::string_view name);
    // The field's text as written (without its quotes); empty when the record stops short.
    const std::string& GetField(int animal, int column) const;

    // The edits check what reading would: each returns the error, and leaves the register as it
    // was, when the result would break a rule. Renaming an animal renames it where it is a
    // parent. An edited field is quoted where the file quoted it or its text needs it. With
    // Keep, the problems of the fields are kept and found again after the edit, the edit's
    // own among them; with Refuse, a register that holds problems takes only an edit that
    // leaves none.
    std::optional<RegisterError> SetField(int animal, int column, std::string_view text,
                                          FieldProblems problems = FieldProblems::Refuse);
    // A new animal at the end, its fields by column (missing ones empty).
    std::optional<RegisterError> AddAnimal(const std::vector<std::string>& fields,
                                           FieldProblems problems = FieldProblems::Refuse);
    // Refused while the animal is a parent; the problems kept are found again.
    std::optional<RegisterError> RemoveAnimal(int animal);

    // The file's bytes.
    std::string Write() const;
    // Written atomically; false with a one-line message in error.
    bool Save(const std::filesystem::path& path, std::string& error) const;

private:
    struct Animal {
        std::size_t record = 0; // into m_records
        Sex sex = Sex::Unknown;
        AnimalStatus status = AnimalStatus::Alive;
        PedigreeAnimal pedigree;
        std::vector<CellProblem> problems; // of its own fields, kept
    };

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    std::size_t RecordOf(int animal) const { return m_animals[Index(animal)].record; }
    const std::string& Field(int animal, Column kind) const;
    std::string_view FieldText(const CsvRecord& record, Column kind) const;
    bool ReadHeader(RegisterError& error);
    static bool IsEmpty(const CsvRecord& record);
    // Text of 16-bit characters, by its byte-order mark or the zero bytes of its first line.
    static bool IsUtf16(std::string_view bytes);
    // The first field that is not UTF-8 text.
    static std::optional<std::size_t> FirstNotUtf8(const CsvRecord& record);
    // The field's column, -1 for a field beyond the header's.
    int NamedColumn(std::size_t field) const;
    // Reads the animal's own fields; the parents are resolved by Resolve.
    std::optional<RegisterError> ReadAnimal(const CsvRecord& record, Animal& animal,
                                            FieldProblems mode) const;
    // Checks the animals together and sets their parents; the problems kept, in the order
    // found, into pedigree.
    std::optional<RegisterError> Resolve(std::vector<Animal>& animals, FieldProblems mode,
                                         std::vector<CellProblem>& pedigree) const;
    // How an edit reads: keeping problems where asked or where the register holds some.
    FieldProblems EditMode(FieldProblems asked) const;
    // The first problem an edit that is to leave none left: the edited animal's own, else the
    // pedigree's first, else any other.
    static std::optional<RegisterError> Left(const std::vector<Animal>& animals, int edited,
                                             const std::vector<CellProblem>& pedigree);
    // Each animal's own problems found again, after its lines moved.
    void Reread(std::vector<Animal>& animals) const;
    // The animals and the pedigree's problems taken, the problems gathered by cell.
    void TakeProblems(std::vector<Animal> animals, std::vector<CellProblem> pedigree);
    static RegisterError MakeError(int line, std::string field, FieldProblem why);
    // The error at the record's line, in the column given (-1 for none).
    RegisterError ErrorAt(const CsvRecord& record, int column, FieldProblem why) const;
    void NumberLines();
    std::size_t WrittenSize(const CsvRecord& record) const;
    static void SetText(CsvField& field, std::string_view text);

    CAnimalFields m_fields;
    bool m_byteOrderMark = false;
    char m_separator = ',';
    std::string m_lineEnd = "\r\n"; // for records added
    CsvRecord m_header;
    std::array<int, kColumnKinds> m_columns{};
    std::vector<int> m_kinds;         // by column
    std::vector<CsvRecord> m_records; // after the header, empty lines included
    std::vector<Animal> m_animals;
    std::vector<CellProblem> m_pedigreeProblems; // in the order found
    std::vector<CellProblem> m_problems;         // every one, by animal and column
    std::size_t m_size = 0;                      // of the bytes written
};
