#pragma once

#include <string>
#include <vector>

// What can be wrong with a register or an edit of it. Each problem's text names values given
// with it, in the order of its placeholders %1, %2, ... Numbered from 0 without gaps: the
// English texts and the window's strings are kept in this order.
enum class RegisterProblem : int {
    TooLarge,
    NotUtf8File,
    NotUtf8,
    CannotRead, // the system's message
    NotRegularFile,
    NoHeader,
    NoIdColumn,
    SecondColumn, // the column's name as the register reads it
    UnclosedQuote,
    TextAfterQuote,
    TooManyFields, // the fields, the columns
    TooManyAnimals,
    RegisterFull,
    EmptyId,
    IdBreaksLine,
    IdTooLong, // the id, the most characters
    UnknownSex,
    UnknownColour,
    NoAnimalColour,
    Spotting,
    TooFewLoci, // the genotype, its tokens
    TooManyLoci,
    UnknownAllele, // the token, the locus, its symbols
    ColourGenotype,
    DuplicateId, // the id, the line of the first
    SireMissing,
    DamMissing,
    OwnSire,
    OwnDam,
    SireFemale,
    DamMale,
    UnknownSexAsSire, // the parent, the young it is the dam of, that young's line
    UnknownSexAsDam,
    IsSireOf, // the parent, its young, the young's line
    IsDamOf,
    // The number of animals in the loop, then from its first animal on each link shown as
    // the animal's id and the parent followed ("sire" or "dam"), and the id the last leads to.
    Loop,
    UnknownStatus,
    // A warning, not an error: the column's name, the name of the kind it looks like in
    // English and in German.
    UnreadColumn,
    // The name, then the names nearest to it, one to three.
    UnknownColourNear,
    IdControl, // the id, the character escaped
    Utf16,     // a file of 16-bit characters, with a byte-order mark or without
    SecondByteOrderMark,
};
inline constexpr int kRegisterProblemCount =
    static_cast<int>(RegisterProblem::SecondByteOrderMark) + 1;

// The phrases a loop's text is made of, numbered on after the problems.
enum class LoopPhrase : int { SireLink = kRegisterProblemCount, DamLink, Cut };
// The phrase that joins two of the names offered, "%1 or %2".
inline constexpr int kOrPhrase = static_cast<int>(LoopPhrase::Cut) + 1;
inline constexpr int kRegisterTextCount = kOrPhrase + 1;

// A problem with its values, ids and names as CMessageText::Excerpt shows them.
struct FieldProblem {
    RegisterProblem problem = RegisterProblem::EmptyId;
    std::vector<std::string> args;
};
