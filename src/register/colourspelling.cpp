/*
 * Indexes the colour table's names under folded keys and finds the colour that a written name
 * means. The constructor adds all full names before any short form, and this order matters because
 * the first entry of a key decides what a later one can do to it. Find is a single lookup, while
 * Suggest measures the distance to every key in the order of adding. After construction the index
 * does not change.
 */
#include "register/colourspelling.h"

#include "register/foldedname.h"

#include <algorithm>
#include <vector>

namespace {
// Add, Find and Suggest must fold alike: a key stored without hyphens would not be met by a name
// folded with them.
constexpr bool kDropHyphens = true;

// The name without the part in the brackets that ends it, that part given; the name itself
// and no part where none ends it.
std::string_view Without(std::string_view name, char open, char close, std::string_view& part) {
    // In "Pink Eyed White (PEW)" the bracket opens at 16 of 21 characters, so the part has 21 - 16
    // - 2 = 3 characters from 17 on, "PEW". Both views point into the name given.
    const std::size_t start = name.rfind(open);
    part = {};
    if (start == std::string_view::npos || !name.ends_with(close)) {
        return name;
    }
    part = name.substr(start + 1, name.size() - start - 2);
    // The blank that stood before the bracket would otherwise stay at the end of the name.
    std::string_view before = name.substr(0, start);
    while (before.ends_with(' ')) {
        before.remove_suffix(1);
    }
    return before;
}

// The names a " / " parts ("Marder / Burma"), none where it parts none.
std::vector<std::string_view> Parts(std::string_view name) {
    constexpr std::string_view kSlash = " / ";
    std::vector<std::string_view> parts;
    if (name.find(kSlash) == std::string_view::npos) {
        return parts;
    }
    // In "Marder / Burma" the first part ends at 6 and the next begins at 9. At the last part
    // slash is npos, and substr cuts the too large count down to the rest.
    for (std::size_t from = 0;;) {
        const std::size_t slash = name.find(kSlash, from);
        parts.push_back(name.substr(from, slash - from));
        if (slash == std::string_view::npos) {
            return parts;
        }
        from = slash + kSlash.size();
    }
}
} // namespace

CColourSpelling::CColourSpelling(const CColourTable& colours) {
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        for (const Language language : {LanguageGerman, LanguageEnglish}) {
            Add(colours.GetColour(colour).names[language], colour, language, false);
        }
    }
    // A second loop over the colours, since a short form of an early colour may equal the full
    // name of a later one, which has to be in the index first.
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        for (const Language language : {LanguageGerman, LanguageEnglish}) {
            const std::string& name = colours.GetColour(colour).names[language];
            if (name.starts_with('?')) {
                continue;
            }
            std::string_view abbreviation;
            std::string_view words;
            // The parentheses come off first, so they are expected at the very end, after any
            // words in square brackets. Those words get no form of their own. A name without
            // either is its own base, and adding it again under the same colour changes nothing.
            const std::string_view base =
                Without(Without(name, '(', ')', abbreviation), '[', ']', words);
            Add(abbreviation, colour, language, true);
            Add(base, colour, language, true);
            for (const std::string_view part : Parts(base)) {
                Add(part, colour, language, true);
            }
        }
    }
}

void CColourSpelling::Add(std::string_view name, int colour, Language language, bool alias) {
    if (name.empty()) {
        return;
    }
    const std::u32string key = CFoldedName::Fold(name, kDropHyphens);
    // An existing form is left as it is by try_emplace, so the first name added under a key also
    // stays the one shown.
    const auto [place, added] = m_forms.try_emplace(key);
    Form& form = place->second;
    if (added) {
        form = {colour, 0, alias, std::string(name)};
        // The map has no order to rely on; this list gives Suggest the table's order for names
        // equally near.
        m_order.push_back(key);
    } else if (form.colour != colour) {
        // A name of the table stays its colour's; a short form two colours share is neither's.
        if (form.alias) {
            // The -1 is final: any later colour differs from it too, even the one that had the
            // form first.
            form.colour = -1;
        }
        return;
    }
    // Reached for a new form or one of the same colour, so a name alike in both languages ends
    // with both bits set.
    form.languages |= 1U << language;
}

CColourSpelling::Found CColourSpelling::Find(std::string_view written) const {
    const auto found = m_forms.find(CFoldedName::Fold(written, kDropHyphens));
    if (found == m_forms.end() || found->second.colour < 0) {
        return {};
    }
    Found result{found->second.colour, std::nullopt};
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        // Compared for equality and not by mask: with both bits set neither language matches, and
        // the result names none.
        if (found->second.languages == 1U << language) {
            result.language = language;
        }
    }
    return result;
}

std::vector<std::string> CColourSpelling::Suggest(std::string_view written) const {
    const std::u32string folded = CFoldedName::Fold(written, kDropHyphens);
    // A slip a word of three letters, and one for each three letters more.
    const std::size_t slips = std::max<std::size_t>(1, folded.size() / 3);
    struct Near {
        std::size_t distance;
        std::size_t order;
        int colour;
    };
    std::vector<Near> near;
    for (std::size_t order = 0; order < m_order.size(); ++order) {
        const Form& form = m_forms.at(m_order[order]);
        const std::size_t distance = CFoldedName::Distance(folded, m_order[order]);
        // A form shared by two colours is passed over, as suggesting it would lead to a name that
        // Find refuses.
        if (form.colour >= 0 && distance <= slips) {
            near.push_back({distance, order, form.colour});
        }
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    std::vector<std::string> names;
    std::vector<int> named;
    for (const Near& candidate : near) {
        // Only the names at the smallest distance are offered: with distances 1, 1 and 2 the third
        // is dropped even if it is within the slips allowed.
        if (candidate.distance != near.front().distance || names.size() == kSuggestions) {
            break;
        }
        // A colour can be equally near by several of its forms; the one added first speaks for it.
        if (std::find(named.begin(), named.end(), candidate.colour) == named.end()) {
            named.push_back(candidate.colour);
            names.push_back(m_forms.at(m_order[candidate.order]).shown);
        }
    }
    return names;
}
