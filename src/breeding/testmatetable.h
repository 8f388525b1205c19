#pragma once

#include "breeding/testmating.h"
#include "register/register.h"

#include <span>
#include <string>

// Test matings as a tab-separated table for scripts, UTF-8 with LF: a heading line, then one
// line per allele and mate, the bought mate as "*"; probabilities to four decimals, a young's
// number and the chance after it empty where no number of young reaches the confidence.
class CTestMateTable {
public:
    static std::string Write(const CRegister& colony, const CLocusTable& loci, int animal,
                             std::span<const AlleleTest> tests);
};
