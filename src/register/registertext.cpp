/*
 * Turns a register problem's number and its values into one line of text. Compose asks the given
 * function for the pattern and Fill puts the values in; English does the same with the table
 * below. Two problems need their values reshaped first: a list of near colour names is joined into
 * one value, and a loop of ancestry is spelled out link by link. Nothing is kept between calls.
 */
#include "register/registertext.h"

#include <array>

namespace {
// Indexed by the problem's or phrase's number, so the order must match those numbers. An entry too
// many does not compile, but a missing one does, and leaves an empty pattern at the end.
constexpr std::array<std::string_view, kRegisterTextCount> kEnglish = {
    "larger than 16 MiB, the most a register may be",
    "not UTF-8 text: save the register as UTF-8",
    "not UTF-8 text",
    "cannot read: %1",
    "cannot read: not a regular file",
    "no header: the first line names the columns, id among them",
    "no id column: the first line names the columns, id among them",
    "a second %1 column",
    "unclosed quote",
    "text after the closing quote",
    "%1 fields, but the header names %2 columns: \"%3\" has none",
    "more than %1 animals, the most a register may hold",
    "the register holds %1 animals, the most it may",
    "empty id",
    "id \"%1\" holds a tab or a line end",
    "id \"%1\" is longer than %2 characters",
    "unknown sex \"%1\" (m, f, male, female, w, m\xC3\xA4nnlich, weiblich, or empty)",
    "unknown colour name \"%1\" (names as tamrik-cli colours lists them)",
    "\"%1\" is no colour an animal can have",
    "white spotting is not inferred: give the loci A C E G P only in \"%1\"",
    "too few loci in genotype \"%1\": %2 tokens, expected 5 (A C E G P)",
    "too many loci in genotype \"%1\": %2 tokens, expected 5 (A C E G P)",
    "unknown allele symbol in \"%1\" at locus %2 (alleles: %3)",
    "no genotype of the colour \"%1\" fits the genotype \"%2\"",
    "duplicate id \"%1\" (first on line %2)",
    "sire \"%1\" is not in the register",
    "dam \"%1\" is not in the register",
    "an animal cannot be its own sire",
    "an animal cannot be its own dam",
    "sire \"%1\" is female",
    "dam \"%1\" is male",
    "\"%1\" of unknown sex is the dam of \"%2\" (line %3) and cannot be a sire as well",
    "\"%1\" of unknown sex is the sire of \"%2\" (line %3) and cannot be a dam as well",
    "\"%1\" is the sire of \"%2\" (line %3)",
    "\"%1\" is the dam of \"%2\" (line %3)",
    "loop of ancestry: %1",
    "unknown status \"%1\" (alive, dead, sold, gone, lebt, tot, verkauft, abgegeben, or empty)",
    "column \"%1\" is kept as text: name it %2 (or %3) to have it read",
    "unknown colour name \"%1\": %2?",
    "id \"%1\" holds the control character %2",
    "UTF-16 text: save the register as UTF-8",
    "two byte-order marks at the start: save the register as UTF-8 once",
    "\"%1\" has the sire \"%2\"",
    "\"%1\" has the dam \"%2\"",
    ", ... (%1 animals in the loop)",
    "%1 or %2",
};
} // namespace

// The number must lie from 0 to below kRegisterTextCount, since the index is not checked.
std::string_view CRegisterText::EnglishPattern(int text) {
    return kEnglish[static_cast<std::size_t>(text)];
}

std::string CRegisterText::English(RegisterProblem problem, std::span<const std::string> args) {
    return Compose(problem, args, [](int text) { return std::string(EnglishPattern(text)); });
}

std::string CRegisterText::Compose(RegisterProblem problem, std::span<const std::string> args,
                                   const Patterns& patterns) {
    const std::string pattern = patterns(static_cast<int>(problem));
    // The pattern has one place for the names, %2, so they are folded into it from the left:
    // "blak", "black", "blue", "beige" gives "black or blue", then "black or blue or beige". With
    // a single name the loop does nothing.
    if (problem == RegisterProblem::UnknownColourNear && args.size() > 1) {
        std::array<std::string, 2> names = {args[0], args[1]};
        for (const std::string& other : args.subspan(2)) {
            const std::array<std::string, 2> pair = {names[1], other};
            names[1] = Fill(patterns(kOrPhrase), pair);
        }
        return Fill(pattern, names);
    }
    if (problem != RegisterProblem::Loop) {
        return Fill(pattern, args);
    }
    const std::string links = LoopLinks(args, patterns);
    // The span only points at links, which therefore has to be a named local that outlives the
    // call.
    return Fill(pattern, std::span(&links, 1));
}

// The values are the loop's count, then names with the kind of link between them. "2", "A",
// "sire", "B", "dam", "A" gives two links, A with the sire B and B with the dam A.
std::string CRegisterText::LoopLinks(std::span<const std::string> args, const Patterns& patterns) {
    if (args.empty()) {
        return {};
    }
    std::string links;
    std::size_t shown = 0;
    // Steps by two, as the name that ends one link begins the next. Adding to at, rather than
    // taking 2 from the size, avoids unsigned wraparound on a short list.
    for (std::size_t at = 1; at + 2 < args.size(); at += 2, ++shown) {
        const LoopPhrase phrase =
            args[at + 1] == kSire ? LoopPhrase::SireLink : LoopPhrase::DamLink;
        const std::array<std::string, 2> ends = {args[at], args[at + 2]};
        links += (shown == 0 ? "" : ", ") + Fill(patterns(static_cast<int>(phrase)), ends);
    }
    // A count other than the links shown means the list was cut short, so the full count is added
    // at the end.
    if (args.front() != std::to_string(shown)) {
        links += Fill(patterns(static_cast<int>(LoopPhrase::Cut)), args.first(1));
    }
    return links;
}

std::string CRegisterText::Fill(std::string_view pattern, std::span<const std::string> args) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // One digit is read, so "%12" is the first value followed by "2". A "%" at the end of the
        // pattern is copied as it is.
        const bool placeholder = pattern[at] == '%' && at + 1 < pattern.size() &&
                                 pattern[at + 1] >= '1' && pattern[at + 1] <= '9' &&
                                 static_cast<std::size_t>(pattern[at + 1] - '1') < args.size();
        if (placeholder) {
            text += args[static_cast<std::size_t>(pattern[at + 1] - '1')];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}
