/*
 * Turns typed genotype text into pairs of allele indices and words the message when that fails.
 * Parse splits the text at blanks, checks the number of tokens and reads them by position, so the
 * first token is tried only against the first locus. The symbols and their indices come from the
 * locus table, which is held by reference and must outlive the parser.
 */
#include "genetics/genotypeparser.h"

#include "report/messagetext.h"
#include <algorithm>

namespace {
std::string WithSquareBrackets(std::string_view token) {
    std::string text(token);
    std::replace(text.begin(), text.end(), '(', '[');
    std::replace(text.begin(), text.end(), ')', ']');
    return text;
}
} // namespace

std::optional<AllelePair> CGenotypeParser::ParseToken(std::string_view token, int locus) const {
    const LocusDef& def = m_loci.GetLocus(locus);
    const std::string text = WithSquareBrackets(token);
    // A symbol that matches the front is only a candidate, since one symbol can begin another. In
    // "e[f]e" the symbol "e" leaves "[f]e", which is no allele, so the loop goes on to "e[f]",
    // which leaves "e" and gives {2, 1}.
    for (int first = 0; first <= def.openAllele; ++first) {
        const std::string& symbol = def.symbols[first];
        if (text.starts_with(symbol)) {
            const int second =
                m_loci.FindAllele(locus, std::string_view(text).substr(symbol.size()));
            if (second >= 0) {
                return AllelePair{first, second};
            }
        }
    }
    return std::nullopt;
}

std::string CGenotypeParser::SymbolList(int locus) const {
    const LocusDef& def = m_loci.GetLocus(locus);
    std::string list;
    for (int allele = 0; allele <= def.openAllele; ++allele) {
        list += (allele == 0 ? "" : ", ") + def.symbols[allele];
    }
    return list;
}

std::vector<std::string> CGenotypeParser::SplitTokens(std::string_view text) {
    constexpr std::string_view kSeparators = " \t";
    std::vector<std::string> tokens;
    for (std::size_t start = text.find_first_not_of(kSeparators); start != std::string_view::npos;
         start = text.find_first_not_of(kSeparators, start)) {
        // The last token may have no separator after it; the minimum turns npos into the text's
        // length, and the next search from there ends the loop.
        const std::size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
        tokens.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return tokens;
}

// error is written only on failure, and the first bad token ends the reading.
std::optional<Genotype> CGenotypeParser::Parse(std::string_view text, std::string& error) const {
    const std::vector<std::string> tokens = SplitTokens(text);
    const std::string quoted = CMessageText::Quote(text);
    if (tokens.empty()) {
        error = "empty genotype: expected the loci A C E G P [Sp], e.g. \"Aa CC EE Gg PP\"";
        return std::nullopt;
    }
    if (tokens.size() < kColourLocusCount || tokens.size() > kLocusCount) {
        error = std::string(tokens.size() < kColourLocusCount ? "too few" : "too many") +
                " loci in genotype " + quoted + ": " + std::to_string(tokens.size()) +
                " tokens, expected 5 or 6 (A C E G P [Sp])";
        return std::nullopt;
    }
    Genotype genotype{};
    // Stands when only five tokens are given; a sixth overwrites it.
    genotype[kSpottingLocus] = {1, 1};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const int locus = static_cast<int>(i);
        const std::optional<AllelePair> pair = ParseToken(tokens[i], locus);
        if (!pair) {
            error = "unknown allele symbol in " + CMessageText::Quote(tokens[i]) + " at locus " +
                    m_loci.GetLocus(locus).name + " (alleles: " + SymbolList(locus) + ")";
            return std::nullopt;
        }
        if (locus == kSpottingLocus && pair->first == 0 && pair->second == 0) {
            error = CMessageText::Quote(tokens[i]) +
                    " is lethal and cannot be a parent; use Spsp[+] or sp[+]sp[+]";
            return std::nullopt;
        }
        genotype[locus] = *pair;
    }
    return genotype;
}
