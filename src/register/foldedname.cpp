/*
 * Reduces names to comparable characters and counts the slips between two of them. Distance
 * compares characters exactly, so both names go through Fold first, with the same choice on
 * hyphens.
 */
#include "register/foldedname.h"

#include "report/utf8.h"

#include <algorithm>
#include <numeric>
#include <vector>

std::u32string CFoldedName::Fold(std::string_view name, bool dropHyphens) {
    std::u32string folded;
    folded.reserve(name.size());
    while (!name.empty()) {
        char32_t character = 0;
        std::size_t length = CUtf8::SequenceLength(name, character);
        // A length of 0 takes one byte as the character of the same value, so a lone 0xC4 folds to
        // U+00E4 and the loop still moves on.
        if (length == 0) {
            character = static_cast<unsigned char>(name.front());
            length = 1;
        }
        name.remove_prefix(length);
        if (character == U' ' || character == U'\t' || character == U'\u00A0' ||
            (dropHyphens && character == U'-')) {
            continue;
        }
        // Latin-1's capitals lie 32 below their small letters, but for the sign ×.
        const bool capital =
            (character >= U'A' && character <= U'Z') ||
            (character >= U'\u00C0' && character <= U'\u00DE' && character != U'\u00D7');
        folded += capital ? character + 32 : character;
    }
    return folded;
}

std::size_t CFoldedName::Distance(std::u32string_view a, std::u32string_view b) {
    // Three rows of the table of distances between the beginnings of a and b: two letters
    // changing places count as one slip.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> last(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    // Row 0: j insertions make the first j characters of b out of nothing.
    std::iota(last.begin(), last.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min(
                {last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // From "ab" to "ba", before[0] + 1 gives 1 where two replacements give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    // The last swap left the finished row here; for an empty a it is still row 0, which gives b's
    // length.
    return last[b.size()];
}
