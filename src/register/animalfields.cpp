/*
 * Turns the text of one animal's fields into values, or into a FieldProblem with the excerpts its
 * message needs. A field is trimmed before it is judged, and empty text is a valid answer for sex,
 * status, colour and genotype, but not for an id. Colour and genotype are read against the table,
 * the genotype space and the spelling index bound by the constructor, the other readers need no
 * object. Fits joins two values already read, so it comes after ReadColour and ReadGenotype.
 */
#include "register/animalfields.h"

#include "genetics/genotypeparser.h"
#include "report/messagetext.h"
#include "report/utf8.h"

#include <algorithm>
#include <array>

// Only the addresses of the two arguments are kept, so both must outlive this object and its
// copies. The spelling index is built once here, and copies share it.
CAnimalFields::CAnimalFields(const CColourTable& colours, const CGenotypeSpace& space)
    : m_colours(&colours), m_space(&space),
      m_spelling(std::make_shared<const CColourSpelling>(colours)) {
}

std::string_view CAnimalFields::Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t start = text.find_first_not_of(kBlanks);
    // Text of blanks alone has to leave here: npos as the start of substr would throw.
    if (start == std::string_view::npos) {
        return {};
    }
    // The result is a view into the caller's text. For " m " the start is 1 and the last character
    // is at 1, so the length is 1 - 1 + 1 = 1.
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

bool CAnimalFields::CheckId(std::string_view id, FieldProblem& error) {
    if (Trim(id).empty()) {
        error = {RegisterProblem::EmptyId, {}};
        return false;
    }
    // Searched in the id as given, because Trim takes tabs off: a tab before the id would no
    // longer be seen by the loop below.
    if (id.find_first_of("\t\r\n") != std::string_view::npos) {
        error = {RegisterProblem::IdBreaksLine, {CMessageText::Excerpt(id)}};
        return false;
    }
    std::size_t characters = 0;
    // Counts UTF-8 characters, not bytes, so "Müller" counts 6 although it takes 7 bytes. Where no
    // sequence is read the length is 0, and the step of at least one byte keeps the loop moving
    // and counts that byte as a character.
    for (std::string_view rest = Trim(id); !rest.empty(); ++characters) {
        char32_t character = 0;
        const std::size_t length = CUtf8::SequenceLength(rest, character);
        // C0 and C1 controls and DEL would act on a terminal that prints the id.
        const bool control =
            character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0);
        // The length is tested as well because character starts as 0, which by itself would pass
        // for a control.
        if (length > 0 && control) {
            error = {RegisterProblem::IdControl,
                     {CMessageText::Excerpt(id), CMessageText::OneLine(rest.substr(0, length))}};
            return false;
        }
        rest.remove_prefix(std::max<std::size_t>(length, 1));
    }
    if (characters > kMaxIdLength) {
        error = {RegisterProblem::IdTooLong,
                 {CMessageText::Excerpt(id), std::to_string(kMaxIdLength)}};
        return false;
    }
    return true;
}

bool CAnimalFields::ReadSex(std::string_view text, Sex& sex, FieldProblem& error) {
    const std::string_view value = Trim(text);
    std::string lower;
    // Lowers bytes by hand, without the locale. Ä is two bytes in UTF-8, so both are replaced at
    // once and the second is skipped: "MÄNNLICH" becomes "männlich". At the last byte compare sees
    // only what is left and finds no match.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Ä written in capitals is the only letter beyond ASCII of the words.
        if (value.compare(i, 2, "\xC3\x84") == 0) {
            lower += "\xC3\xA4";
            ++i;
        } else {
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    struct Word {
        std::string_view text;
        Sex sex;
    };
    static constexpr std::array<Word, 8> kWords = {{{"", Sex::Unknown},
                                                    {"m", Sex::Male},
                                                    {"male", Sex::Male},
                                                    {"m\xC3\xA4nnlich", Sex::Male},
                                                    {"f", Sex::Female},
                                                    {"female", Sex::Female},
                                                    {"w", Sex::Female},
                                                    {"weiblich", Sex::Female}}};
    // The words are compared whole, so "ma" is no short form of "male". The sex is written only on
    // a match and keeps its former value on a refusal.
    for (const Word& word : kWords) {
        if (lower == word.text) {
            sex = word.sex;
            return true;
        }
    }
    error = {RegisterProblem::UnknownSex, {CMessageText::Excerpt(text)}};
    return false;
}

bool CAnimalFields::ReadStatus(std::string_view text, AnimalStatus& status, FieldProblem& error) {
    std::string lower(Trim(text));
    // These words are plain ASCII, so bytes beyond it can pass unchanged; they match no word and
    // end in the refusal.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    struct Word {
        std::string_view text;
        AnimalStatus status;
    };
    static constexpr std::array<Word, 9> kWords = {{{"", AnimalStatus::Alive},
                                                    {"alive", AnimalStatus::Alive},
                                                    {"lebt", AnimalStatus::Alive},
                                                    {"dead", AnimalStatus::Dead},
                                                    {"tot", AnimalStatus::Dead},
                                                    {"sold", AnimalStatus::Sold},
                                                    {"verkauft", AnimalStatus::Sold},
                                                    {"gone", AnimalStatus::Gone},
                                                    {"abgegeben", AnimalStatus::Gone}}};
    for (const Word& word : kWords) {
        if (lower == word.text) {
            status = word.status;
            return true;
        }
    }
    error = {RegisterProblem::UnknownStatus, {CMessageText::Excerpt(text)}};
    return false;
}

bool CAnimalFields::ReadColour(std::string_view text, int& colour, FieldProblem& error) const {
    const std::string_view name = Trim(text);
    // The value counts only together with true: -1 is left both by an empty field, which is
    // accepted, and by an unknown name, which is refused.
    colour = -1;
    if (name.empty()) {
        return true;
    }
    colour = m_spelling->Find(name).colour;
    if (colour < 0) {
        // The written name goes in front of the suggestions, so a size above 1 means that there is
        // at least one. The size is read before the list is moved away, since a braced list is
        // evaluated from left to right.
        std::vector<std::string> near = m_spelling->Suggest(name);
        near.insert(near.begin(), CMessageText::Excerpt(name));
        error = {near.size() > 1 ? RegisterProblem::UnknownColourNear
                                 : RegisterProblem::UnknownColour,
                 std::move(near)};
        return false;
    }
    // The table has an entry for the undefined colour, so its name is found by the spelling, yet
    // it cannot be recorded for an animal.
    if (colour == m_colours->GetUndefinedColour()) {
        error = {RegisterProblem::NoAnimalColour, {CMessageText::Excerpt(name)}};
        return false;
    }
    return true;
}

bool CAnimalFields::ReadGenotype(std::string_view text, std::optional<Genotype>& genotype,
                                 FieldProblem& error) const {
    const std::string_view written = Trim(text);
    genotype.reset();
    if (written.empty()) {
        return true;
    }
    const CGenotypeParser parser(m_space->GetLoci());
    const std::vector<std::string> tokens = CGenotypeParser::SplitTokens(written);
    // A sixth token is where spotting is written; a spotting token in a colour locus's place
    // is spotting all the same.
    bool spotting = tokens.size() == kLocusCount;
    // The place of a token is also the index of its locus. A token is tried as spotting only when
    // its own locus cannot read it, so a symbol that both loci know stays with the colour locus.
    for (std::size_t place = 0; place < tokens.size() && place < kColourLocusCount; ++place) {
        spotting = spotting || (!parser.ParseToken(tokens[place], static_cast<int>(place)) &&
                                parser.ParseToken(tokens[place], kSpottingLocus));
    }
    if (spotting) {
        error = {RegisterProblem::Spotting, {CMessageText::Excerpt(written)}};
        return false;
    }
    // Tested after spotting, so that a sixth token is reported as spotting and not as one locus
    // too many. Four tokens give TooFewLoci with the count "4".
    if (tokens.size() != kColourLocusCount) {
        error = {tokens.size() < kColourLocusCount ? RegisterProblem::TooFewLoci
                                                   : RegisterProblem::TooManyLoci,
                 {CMessageText::Excerpt(written), std::to_string(tokens.size())}};
        return false;
    }
    // Each token is tried alone, so that the problem can name the first unreadable one, its locus
    // and the symbols that locus takes.
    for (std::size_t place = 0; place < tokens.size(); ++place) {
        const int locus = static_cast<int>(place);
        if (!parser.ParseToken(tokens[place], locus)) {
            error = {RegisterProblem::UnknownAllele,
                     {CMessageText::Excerpt(tokens[place]), m_space->GetLoci().GetLocus(locus).name,
                      parser.SymbolList(locus)}};
            return false;
        }
    }
    // Every token read, the parser has nothing left to refuse.
    std::string unused;
    genotype = parser.Parse(written, unused);
    return genotype.has_value();
}

bool CAnimalFields::Fits(int colour, const Genotype& genotype) const {
    // A genotype with open alleles can allow several full ones, and one with the right colour is
    // enough. Where none is allowed the answer is false.
    const std::vector<int> allowed = m_space->Allowing(genotype);
    return std::any_of(allowed.begin(), allowed.end(), [this, colour](int index) {
        return m_colours->MatchColour(m_space->GetGenotype(index)) == colour;
    });
}
