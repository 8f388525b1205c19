#pragma once

#include "colony/colonyinference.h"
#include "colony/register.h"

#include <span>
#include <string>

// What the animals carry as a tab-separated table for scripts, UTF-8 with LF: a heading line,
// then animal by animal its pairs and its genotypes, as the table of two parents writes them
// with the animal's id in the second column.
class CColonyTable {
public:
    static std::string Write(const CColonyInference& inference, const CRegister& colony,
                             std::span<const int> animals);
};
