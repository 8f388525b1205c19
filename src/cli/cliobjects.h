#pragma once

#include "genetics/model.h"
#include "report/listing.h"
#include "settings/language.h"
#include "settings/settings.h"

// The program's objects for one command, in the program's order, with the output language
// chosen on the command line. No screen exists, so the window defaults are those of 800 x 600.
struct CCliObjects {
    explicit CCliObjects(Language language) : settings(800, 600), model(listing, settings) {
        settings.SelectOutputLanguage(language);
    }

    CListing listing;
    CSettings settings;
    CModel model;
};
