/*
 * Turns the tokens for the young into a list of colours with counts, stopping at the first bad
 * token. Each token is cut at its last "=", then its count is read, its name looked up and the
 * pair added to the list, so a token wrong in both parts is reported for its count. The limit on
 * the total is checked again at each addition, so the message names the token that went over it.
 */
#include "inference/younglist.h"

#include "report/messagetext.h"

#include <algorithm>

std::optional<std::vector<YoungColour>>
CYoungList::Parse(std::span<const std::string> tokens, const CColourTable& colours,
                  std::string& error, const std::function<bool(std::string_view)>& isGenotype) {
    std::vector<YoungColour> young;
    for (const std::string& token : tokens) {
        const std::string quoted = CMessageText::Quote(token);
        std::string_view name = token;
        int count = 1;
        // No colour name holds "=", so the last one starts the count.
        if (const std::size_t equals = token.rfind('='); equals != std::string::npos) {
            name = name.substr(0, equals);
            const std::optional<int> read = ReadCount(std::string_view(token).substr(equals + 1));
            if (!read) {
                error = "bad count in young " + quoted + ": expected \"=N\" with N from 1 to " +
                        std::to_string(kMaxYoung) + " in digits";
                return std::nullopt;
            }
            count = *read;
        }
        const int colour = FindColour(colours, name);
        if (colour < 0) {
            // An empty std::function throws when called, so it is tested first; without one, a
            // genotype is reported as an unknown name.
            error = isGenotype && isGenotype(name)
                        ? "young " + quoted + " is a genotype: name the colour of the young"
                        : "unknown colour name in young " + quoted;
            return std::nullopt;
        }
        if (!Add(young, colour, count)) {
            error = "too many young at " + quoted + ": at most " + std::to_string(kMaxYoung) +
                    " in all";
            return std::nullopt;
        }
    }
    return young;
}

std::optional<int> CYoungList::ReadCount(std::string_view digits) {
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // For "000" the search gives npos, which min turns into the size; substr then yields an empty
    // view instead of throwing, and the count of 0 is refused below.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string_view significant = digits.substr(first);
    // Checked before the digits are summed so that count cannot overflow: 10000 has five digits,
    // so at most 99999 reaches the loop.
    if (significant.size() > std::to_string(kMaxYoung).size()) {
        return std::nullopt;
    }
    int count = 0;
    for (const char digit : significant) {
        count = count * 10 + (digit - '0');
    }
    if (count < 1 || count > kMaxYoung) {
        return std::nullopt;
    }
    return count;
}

int CYoungList::FindColour(const CColourTable& colours, std::string_view name) {
    // A name found in both languages gets the German entry's colour, as the first hit is returned.
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        const int colour = colours.FindColour(name, language);
        if (colour >= 0) {
            return colour;
        }
    }
    return -1;
}

bool CYoungList::Add(std::vector<YoungColour>& young, int colour, int count) {
    // Summed with the new count before anything changes, so a refusal leaves the list as it was:
    // with 9990 held, 10 more fit and 11 do not.
    int total = count;
    for (const YoungColour& seen : young) {
        total += seen.count;
    }
    if (total > kMaxYoung) {
        return false;
    }
    const auto seen = std::find_if(young.begin(), young.end(),
                                   [colour](const YoungColour& y) { return y.colour == colour; });
    if (seen != young.end()) {
        seen->count += count;
    } else {
        young.push_back({colour, count});
    }
    return true;
}
