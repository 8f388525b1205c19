/*
 * Reads what the user gave for a parent, either a colour name or a genotype of the five colour
 * loci, into the set of genotypes it stands for. Names are tried first, and then the tokens decide
 * which fault is reported or whether the text goes to the genotype parser. The checks build on one
 * another: spotting comes before unknown names and wrong counts, and the last step relies on there
 * being exactly five tokens.
 */
#include "inference/parentreader.h"

#include "report/messagetext.h"

#include <algorithm>

CParentReader::CParentReader(const CGenotypeSpace& space, const CColourTable& colours)
    : m_space(space), m_colours(colours), m_parser(space.GetLoci()) {
}

// On failure it returns nothing and fills fault; on success fault is left as it was.
std::optional<ParentSet> CParentReader::Read(std::string_view text, ParentFault& fault) const {
    ParentSet entry;
    for (const Language language : {LanguageGerman, LanguageEnglish}) {
        // A negative result means that the name is not found. A name known in both languages is
        // taken as the German one.
        entry.colour = m_colours.FindColour(text, language);
        if (entry.colour >= 0) {
            entry.genotypes = m_space.OfColour(entry.colour, m_colours);
            return entry;
        }
    }
    const std::string quoted = CMessageText::Quote(text);
    const std::vector<std::string> tokens = CGenotypeParser::SplitTokens(text);
    // Which tokens are a pair of the colour locus in their place. Meant as a genotype when any
    // is: no colour name holds one.
    std::vector<bool> colourPairs(tokens.size(), false);
    for (std::size_t place = 0; place < tokens.size() && place < kColourLocusCount; ++place) {
        colourPairs[place] =
            m_parser.ParseToken(tokens[place], static_cast<int>(place)).has_value();
    }
    const bool genotypeMeant =
        std::find(colourPairs.begin(), colourPairs.end(), true) != colourPairs.end();
    // The sixth token of a genotype stands where spotting is written; a spotting token in place
    // of a colour locus's pair, or beside a colour name, is spotting all the same.
    for (std::size_t place = 0; place < tokens.size(); ++place) {
        // With a genotype of full length, the token in the spotting place is reported as spotting
        // even if it does not parse as such.
        const bool sixthOfGenotype =
            genotypeMeant && place == kSpottingLocus && tokens.size() == kLocusCount;
        if (sixthOfGenotype ||
            (!colourPairs[place] && m_parser.ParseToken(tokens[place], kSpottingLocus))) {
            fault = {ParentFault::Spotting, tokens.size(), tokens[place], kSpottingLocus,
                     "white spotting is not inferred: give the loci A C E G P only in " + quoted};
            return std::nullopt;
        }
    }
    // Empty text without tokens also ends here, since no token can be a pair.
    if (!genotypeMeant) {
        fault = {ParentFault::UnknownName,
                 tokens.size(),
                 {},
                 -1,
                 "unknown colour name " + quoted + " (nor a genotype A C E G P)"};
        return std::nullopt;
    }
    if (tokens.size() != kColourLocusCount) {
        fault = {ParentFault::LociCount,
                 tokens.size(),
                 {},
                 -1,
                 std::string(tokens.size() < kColourLocusCount ? "too few" : "too many") +
                     " loci in genotype " + quoted + ": " + std::to_string(tokens.size()) +
                     " tokens, expected 5 (A C E G P)"};
        return std::nullopt;
    }
    std::string message;
    const std::optional<Genotype> genotype = m_parser.Parse(text, message);
    if (!genotype) {
        // The first token that is no pair in its place is named. If each one parses alone and the
        // whole still fails, place is 5 and the token is left empty, with the parser's message to
        // explain.
        const auto bad = std::find(colourPairs.begin(), colourPairs.end(), false);
        const auto place = static_cast<std::size_t>(bad - colourPairs.begin());
        fault = {ParentFault::Allele, tokens.size(),
                 place < tokens.size() ? tokens[place] : std::string(), static_cast<int>(place),
                 message};
        return std::nullopt;
    }
    // The colour is still negative from the failed lookups, which tells this set from one given by
    // a colour name.
    entry.genotypes = m_space.Allowing(*genotype);
    return entry;
}
