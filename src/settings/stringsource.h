#pragma once

#include <string>

// The program's strings by resource number, from whichever resource set is in force.
// The core asks through this, the Qt layer answers from its resource sets.
class CStringSource {
public:
    virtual ~CStringSource() = default;

    // True and the UTF-8 text when the set has the string, false otherwise.
    virtual bool LoadString(int id, std::string& text) const = 0;
    // The text, or empty when the set has no such string.
    std::string String(int id) const {
        std::string text;
        LoadString(id, text);
        return text;
    }
};
