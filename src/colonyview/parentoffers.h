#pragma once

#include "register/register.h"

#include <string>
#include <vector>

// The animals that may be an animal's sire or dam, in file order: of the right sex or of
// unknown sex, neither the animal itself nor one of its descendants.
class CParentOffers {
public:
    static std::vector<std::string> For(const CRegister& colony, int animal,
                                        CRegister::Column role);
};
