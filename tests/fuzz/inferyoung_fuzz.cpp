// Any bytes as the young of tamrik-cli infer: the arguments, split at NUL bytes as the command
// line gives them, after a first byte that picks the language they are written back in. The
// list is refused with one short line naming the bad token, or it holds each colour once with
// a count from 1 up, no more young than allowed, and reads back the same from its names and
// counts in either language.
#include "cli/argumenttext.h"
#include "genetics/genotypeparser.h"
#include "genetics/model.h"
#include "inference/younglist.h"
#include "report/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
struct Objects {
    CListing listing;
    CSettings settings{800, 600};
    CModel model{listing, settings};
    CGenotypeParser parser{model.theLocusTable};
};

bool IsOneShortLine(std::string_view message) {
    if (message.empty() || message.size() > 400) {
        return false;
    }
    while (!message.empty()) {
        char32_t character = 0;
        const std::size_t length = CUtf8::SequenceLength(message, character);
        if (length == 0 || character < 0x20 || character == 0x7F) {
            return false;
        }
        message.remove_prefix(length);
    }
    return true;
}

std::vector<std::string> Arguments(std::string_view bytes) {
    std::vector<std::string> argv;
    std::size_t start = 0;
    while (start <= bytes.size() && !bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        argv.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return argv;
}

// The arguments as tamrik-cli infer reads them: decoded and turned back into their bytes.
std::vector<std::string> AsCommandLine(const std::vector<std::string>& argv) {
    std::vector<const char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(argument.c_str());
    }
    std::vector<std::string> tokens;
    for (const QString& argument :
         CArgumentText::Decode(static_cast<int>(pointers.size()), pointers.data())) {
        tokens.push_back(CArgumentText::Bytes(argument));
    }
    if (tokens != argv) {
        std::abort(); // not the bytes given
    }
    return tokens;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static const Objects objects;
    const CColourTable& colours = objects.model.theColourTable;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> tokens = AsCommandLine(Arguments(bytes));

    const auto isGenotype = [](std::string_view name) {
        std::string ignored;
        return objects.parser.Parse(name, ignored).has_value();
    };
    std::string error;
    const std::optional<std::vector<YoungColour>> young =
        CYoungList::Parse(tokens, colours, error, isGenotype);
    if (!young) {
        if (!IsOneShortLine(error)) {
            std::abort();
        }
        return 0;
    }

    int total = 0;
    std::vector<std::string> again;
    for (const YoungColour& y : *young) {
        if (y.colour < 0 || y.colour >= colours.GetColourCount() || y.count < 1) {
            std::abort();
        }
        total += y.count;
        const Language language = data[0] & 0x80 ? LanguageGerman : LanguageEnglish;
        again.push_back(colours.GetColour(y.colour).names[language] + "=" +
                        std::to_string(y.count));
    }
    std::string ignored;
    const auto reread = CYoungList::Parse(again, colours, ignored);
    if (total > CYoungList::kMaxYoung || !reread || reread->size() != young->size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < young->size(); ++i) {
        if ((*reread)[i].colour != (*young)[i].colour || (*reread)[i].count != (*young)[i].count) {
            std::abort();
        }
    }
    return 0;
}
