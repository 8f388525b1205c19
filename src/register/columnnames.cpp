/*
 * Matches the column names of a register's header to the kinds of column, and gives the names to
 * write for them. Find takes only exact names after folding and adds the rank that settles between
 * several columns of a kind. LooksLike is the looser test, by spelling distance, contained names
 * and hint words. All of it works on constant tables and keeps no state.
 */
#include "register/columnnames.h"

#include "register/foldedname.h"
#include "register/register.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {
struct Name {
    std::u32string_view folded;
    int kind;
    int rank;
};

// The spellings must stand here as Fold gives them, in small letters without blanks, because they
// are compared with a folded name directly. "status" serves both languages with one entry.
constexpr std::array<Name, 16> kNames = {{
    {U"id", CRegister::ColumnId, 0},
    {U"sex", CRegister::ColumnSex, 0},
    {U"colour", CRegister::ColumnColour, 0},
    {U"color", CRegister::ColumnColour, 0},
    {U"sire", CRegister::ColumnSire, 0},
    {U"dam", CRegister::ColumnDam, 0},
    {U"genotype", CRegister::ColumnGenotype, 0},
    {U"status", CRegister::ColumnStatus, 0},
    {U"kennung", CRegister::ColumnId, 1},
    {U"geschlecht", CRegister::ColumnSex, 1},
    {U"farbe", CRegister::ColumnColour, 1},
    {U"vater", CRegister::ColumnSire, 1},
    {U"mutter", CRegister::ColumnDam, 1},
    {U"genotyp", CRegister::ColumnGenotype, 1},
    {U"tier", CRegister::ColumnId, 2},
    {U"name", CRegister::ColumnId, 3},
}};

// The row is the kind's value and the column the language, so the order has to follow both
// enumerations.
constexpr std::array<std::array<std::string_view, 2>, CRegister::kColumnKinds> kWritten = {{
    {"Kennung", "id"},
    {"Geschlecht", "sex"},
    {"Farbe", "colour"},
    {"Vater", "sire"},
    {"Mutter", "dam"},
    {"Genotyp", "genotype"},
    {"Status", "status"},
}};

// Words for a kind that are no names of it, looked for in a column's name.
struct Hint {
    std::u32string_view folded;
    int kind;
};
constexpr std::array<Hint, 7> kHints = {{
    {U"gender", CRegister::ColumnSex},
    {U"coat", CRegister::ColumnColour},
    {U"fell", CRegister::ColumnColour},
    {U"father", CRegister::ColumnSire},
    {U"papa", CRegister::ColumnSire},
    {U"mother", CRegister::ColumnDam},
    {U"mama", CRegister::ColumnDam},
}};

// Names this short are looked for only as words of their own.
constexpr std::size_t kShortName = 3;
} // namespace

CColumnNames::Match CColumnNames::Find(std::string_view name) {
    const std::u32string folded = CFoldedName::Fold(name);
    const auto found = std::find_if(kNames.begin(), kNames.end(), [&folded](const Name& entry) {
        return entry.folded == folded;
    });
    // A name not in the table gives the default Match, whose kind is kNoKind.
    return found == kNames.end() ? Match{} : Match{found->kind, found->rank};
}

std::string_view CColumnNames::NameOf(int kind, Language language) {
    // The kind must be a real one: kNoKind, -1, would turn into a huge index.
    return kWritten[static_cast<std::size_t>(kind)][language];
}

bool CColumnNames::LooksLike(std::string_view name, int kind) {
    const std::u32string folded = CFoldedName::Fold(name, true);
    // The name's words, parted by whatever is not a letter or digit of ASCII.
    std::vector<std::u32string> words;
    std::size_t start = 0;
    // Runs one place past the end, where a blank stands in for the missing byte and closes the
    // last word. "Animal ID" gives "animal" and "id".
    for (std::size_t at = 0; at <= name.size(); ++at) {
        const auto byte = at < name.size() ? static_cast<unsigned char>(name[at]) : ' ';
        // Bytes from 0x80 on belong to a word, so a letter such as ß does not cut it in two.
        if (byte < 0x80 && std::isalnum(byte) == 0) {
            if (at > start) {
                words.push_back(CFoldedName::Fold(name.substr(start, at - start)));
            }
            start = at + 1;
        }
    }
    // "Vatter" passes for "vater" with one slip, while "width" does not pass for "id", which is
    // too short to be looked for inside a word. Names of four letters, such as "sire", are allowed
    // one slip and longer ones two.
    for (const Name& entry : kNames) {
        if (entry.kind != kind) {
            continue;
        }
        // A short name only as a word of its own, a longer one with a slip or two or within
        // another word.
        const bool found = entry.folded.size() <= kShortName
                               ? std::find(words.begin(), words.end(), entry.folded) != words.end()
                               : CFoldedName::Distance(folded, entry.folded) <=
                                         (entry.folded.size() <= 4 ? 1 : 2) ||
                                     folded.find(entry.folded) != std::u32string::npos;
        if (found) {
            return true;
        }
    }
    // Hints must be contained as they are, with no slip. A name can look like two kinds: "Mother
    // ID" holds "mother" for the dam and the word "id" for the id.
    return std::any_of(kHints.begin(), kHints.end(), [&folded, kind](const Hint& hint) {
        return hint.kind == kind && folded.find(hint.folded) != std::u32string::npos;
    });
}
