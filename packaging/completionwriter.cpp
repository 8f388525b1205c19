// Writes the bash completion of tamrik-cli from its template, with the colour names of both
// languages in place of the line @TAMRIK_COLOUR_NAMES@: TEMPLATE OUTPUT.
#include "genetics/colourtable.h"
#include "genetics/locustable.h"
#include "settings/settings.h"

#include <fstream>
#include <iostream>
#include <set>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tamrik-completion-writer TEMPLATE OUTPUT\n";
        return 2;
    }
    const CSettings settings(800, 600);
    const CLocusTable loci;
    const CColourTable colours(loci, settings);
    std::set<std::string> names;
    for (int colour = 0; colour < colours.GetColourCount(); ++colour) {
        // The two fall-backs name no colour a parent can be given as.
        if (colour == colours.GetUnknownColour() || colour == colours.GetUndefinedColour()) {
            continue;
        }
        for (const std::string& name : colours.GetColour(colour).names) {
            // Each name goes into single quotes.
            if (name.find('\'') != std::string::npos) {
                std::cerr << "a colour name holds a single quote: " << name << '\n';
                return 1;
            }
            names.insert(name);
        }
    }
    std::ifstream input(argv[1]);
    std::ofstream output(argv[2]);
    std::string line;
    while (std::getline(input, line)) {
        if (line == "@TAMRIK_COLOUR_NAMES@") {
            for (const std::string& name : names) {
                output << "    '" << name << "'\n";
            }
        } else {
            output << line << '\n';
        }
    }
    return input.eof() && output.flush() ? 0 : 1;
}
