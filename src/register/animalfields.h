#pragma once

#include "genetics/colourtable.h"
#include "genetics/genotype.h"
#include "inference/genotypespace.h"
#include "register/animalstatus.h"
#include "register/colourspelling.h"
#include "register/registerproblem.h"
#include "register/sex.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules for the values of one animal's fields in the register. Each reader takes the
// field's text and gives its value, or false with the problem in error.
class CAnimalFields {
public:
    static constexpr std::size_t kMaxIdLength = 64; // characters

    CAnimalFields(const CColourTable& colours, const CGenotypeSpace& space);

    // Blanks and tabs around a value do not count.
    static std::string_view Trim(std::string_view text);

    // Not empty, no control character, at most kMaxIdLength characters without the blanks
    // around it, by which ids are compared.
    static bool CheckId(std::string_view id, FieldProblem& error);
    // m, f, male, female, w, männlich, weiblich in any case; empty for unknown.
    static bool ReadSex(std::string_view text, Sex& sex, FieldProblem& error);
    // alive, dead, sold, gone, lebt, tot, verkauft, abgegeben in any case; empty for alive.
    static bool ReadStatus(std::string_view text, AnimalStatus& status, FieldProblem& error);
    // A colour name in either language as breeders write it (CColourSpelling), -1 for none
    // recorded; an unknown name's problem offers the nearest names.
    bool ReadColour(std::string_view text, int& colour, FieldProblem& error) const;
    const CColourSpelling& GetSpelling() const { return *m_spelling; }
    // The five colour loci, open alleles allowed, as written; nothing for none recorded.
    bool ReadGenotype(std::string_view text, std::optional<Genotype>& genotype,
                      FieldProblem& error) const;
    // Whether some fully specified genotype has the colour and is allowed by the genotype.
    bool Fits(int colour, const Genotype& genotype) const;

private:
    const CColourTable* m_colours;
    const CGenotypeSpace* m_space;
    std::shared_ptr<const CColourSpelling> m_spelling; // shared by the register's copies
};
