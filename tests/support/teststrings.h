/*
 * Supplies a fixed table of texts by number, so that code taking a CStringSource can be tested in
 * either language without loading resources. The language is chosen once, at construction.
 */
#pragma once

#include "settings/language.h"
#include "settings/stringsource.h"

#include <map>
#include <string>

// The strings of the colour list and the help reader in both resource sets.
class CTestStrings : public CStringSource {
public:
    explicit CTestStrings(Language language) : m_language(language) {}

    // Returns false and leaves text untouched for a number not in the table, such as 61452. Any
    // language other than LanguageGerman gets the English text.
    bool LoadString(int id, std::string& text) const override {
        static const std::map<int, std::pair<const char*, const char*>> strings = {
            {61446, {"Velmora - Farbenliste", "Velmora - Colours Listing"}},
            {61447, {"Bekannte Farben", "Known Colours"}},
            {61448, {"Erweiterte Farbdefinitionen", "Extended Colours"}},
            {61449, {"Hypothetische Farben", "Hypothetical Colours"}},
            {61450, {"Unbekannte Farben", "Unknown Colours"}},
            {61451, {"keine Einträge", "no entries"}},
            {61453, {"Kann Datei nicht öffnen:", "Can't open file:"}},
        };
        const auto found = strings.find(id);
        if (found == strings.end()) {
            return false;
        }
        text = m_language == LanguageGerman ? found->second.first : found->second.second;
        return true;
    }

private:
    Language m_language;
};
