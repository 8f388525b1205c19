#pragma once

#include "breeding/colonyhealth.h"
#include "register/register.h"

#include <string>

// The colony's genetic health as a tab-separated table for scripts, UTF-8 with LF: each living
// animal's inbreeding and mean kinship in file order, each founder's representation, then the
// colony's gene diversity and founder genome equivalents; each value as its fraction in lowest
// terms and to four decimals.
class CHealthTable {
public:
    static std::string Write(const CColonyHealth& health, const CRegister& colony);
};
