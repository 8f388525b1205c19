#pragma once

#include "genetics/colourtable.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// So many young of one colour were seen.
struct YoungColour {
    int colour = 0;
    int count = 0;
};

// The young seen, as written on the command line: each a colour name of the table in either
// language, optionally followed by "=N" for N young of that colour.
class CYoungList {
public:
    static constexpr int kMaxYoung = 10000;

    // The colours in the order first named, the counts of a colour named again added; nothing
    // with a one-line message naming the bad token. isGenotype, where given, tells a genotype
    // written in place of a colour name apart from a name the table lacks.
    static std::optional<std::vector<YoungColour>>
    Parse(std::span<const std::string> tokens, const CColourTable& colours, std::string& error,
          const std::function<bool(std::string_view)>& isGenotype = {});

    // The digits of a count from 1 to kMaxYoung, leading zeros allowed; nothing otherwise.
    static std::optional<int> ReadCount(std::string_view digits);
    // A colour name of the table in either language; -1 for none.
    static int FindColour(const CColourTable& colours, std::string_view name);
    // Adds so many young of the colour, to its entry when it has one; false, adding nothing,
    // when the list would then hold more than kMaxYoung young.
    static bool Add(std::vector<YoungColour>& young, int colour, int count);
};
