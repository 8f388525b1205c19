#pragma once

#include <string>
#include <utility>
#include <vector>

// A litter to add at the end of a register in one step: the pair, the values every young
// shares (by register column) and each young's own id, sex and colour, as the file writes them.
struct Litter {
    struct Young {
        std::string id;
        std::string sex;
        std::string colour;
    };
    std::string sire;
    std::string dam;
    std::vector<std::pair<int, std::string>> shared;
    std::vector<Young> young;
};
