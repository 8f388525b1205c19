#pragma once

#include "pedigree/colonyinference.h"
#include "register/register.h"

#include <span>
#include <string>
#include <string_view>

// What the animals carry as a tab-separated table for scripts, UTF-8 with LF: a heading line,
// then animal by animal its pairs and its genotypes, as the table of two parents writes them
// with the animal's id in the second column.
class CColonyTable {
public:
    // The heading line of a register's table: the section, the columns that name what a line
    // is about (tab-separated), the item and the two columns of its probability (or of
    // another value, named).
    static std::string Heading(std::string_view subjects, std::string_view value = "probability");
    static std::string Write(const CColonyInference& inference, const CRegister& colony,
                             std::span<const int> animals);
};
