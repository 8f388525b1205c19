#pragma once

#include "genetics/colourtable.h"
#include "settings/language.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Colour names as breeders write them: a name of the colour table in either language, with
// case, blanks and hyphens not counting, also without the abbreviation in parentheses or the
// words in brackets ("Pink Eyed White", "Rotaugen-Weiß"), the abbreviation alone ("PEW"), or
// one of the names a "/" parts ("Burma"). The table's uncertain colours ("? ...") are taken
// only by their names. A form that two colours share stands for neither.
class CColourSpelling {
public:
    struct Found {
        int colour = -1;
        // The language the name is written in; none where both write it so ("Apricot").
        std::optional<Language> language;
    };

    explicit CColourSpelling(const CColourTable& colours);

    Found Find(std::string_view written) const;
    // The names nearest to one that names no colour, a name a colour, as the table writes
    // them or their short forms, nearest first and then in the table's order; at most
    // kSuggestions, and none when even the nearest is too far to be a slip.
    std::vector<std::string> Suggest(std::string_view written) const;

    static constexpr std::size_t kSuggestions = 3;

private:
    struct Form {
        int colour = -1; // -1 where two colours share it
        unsigned languages = 0;
        bool alias = false;
        std::string shown;
    };

    void Add(std::string_view name, int colour, Language language, bool alias);

    std::unordered_map<std::u32string, Form> m_forms;
    std::vector<std::u32string> m_order; // the forms in the order they were added
};
