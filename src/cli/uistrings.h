#pragma once

#include "resources/resourceset.h"
#include "settings/language.h"

#include <QString>

#include <optional>

// The resource set of a language for the words a command writes: the German set built in,
// the English one from VlmLocal.rcc beside the program (or in its language folder).
class CUiStrings {
public:
    // Nothing, with a message in error, when the English set is missing.
    static std::optional<CResourceSet> Load(Language language, QString& error);
};
