#pragma once

#include "settings/language.h"

#include <string_view>

// The names a register's header may give the columns the register reads, compared without
// case and blanks: the English names, the German ones a breeder writes, and the column titles
// of the colony window in both resource sets. Kinds are CRegister's Column values.
class CColumnNames {
public:
    static constexpr int kNoKind = -1;

    struct Match {
        int kind = kNoKind;
        // Where several names of a kind stand in one header, the column of the lowest rank is
        // read and the others are kept as text: "id" before "Kennung", "Tier" and "Name".
        int rank = 0;
    };

    static Match Find(std::string_view name);
    // The kind's name as a header written by the program gives it, in the language.
    static std::string_view NameOf(int kind, Language language);
    // Whether a column of no kind the register reads looks like a name of the kind: nearly
    // spelt so, or holding one of its names or a word for it ("Fellfarbe", "Mother").
    static bool LooksLike(std::string_view name, int kind);
};
