// tamrik_registergen: writes a random colony register for the benchmarks, its colours drawn
// by breeding random founders, so that every register it writes is possible.
//   tamrik_registergen [--animals N] [--generations G] [--inbred SHARE] [--recorded SHARE]
//                      [--genotypes SHARE] [--mates bought|colony|pairs] [--unnamed blank|unknown]
//                      [--living SHARE] [--seed S] [--lang de|en] [-o FILE]
#include "registergenerator.h"

#include "report/atomicfile.h"
#include "settings/settings.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
constexpr const char* kUsage =
    "usage: tamrik_registergen [--animals N] [--generations G] [--inbred SHARE] "
    "[--recorded SHARE] [--genotypes SHARE] [--mates bought|colony|pairs] "
    "[--unnamed blank|unknown] [--living SHARE] [--seed S] "
    "[--lang de|en] [-o FILE]\n";

// True only when the whole text is one number: from_chars stops at the first character it cannot
// use, so "12x" leaves end short of the end of the text and fails. An empty text, a leading blank
// or a plus sign fails too.
template <typename Number> bool ReadNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// Both 0 and 1 are accepted. A "nan", which from_chars can read into a double, fails the
// comparisons and is refused.
bool ReadShare(std::string_view text, double& share) {
    return ReadNumber(text, share) && share >= 0.0 && share <= 1.0;
}
} // namespace

int main(int argc, char** argv) {
    RegisterShape shape;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Each option takes a value, so a last argument standing alone, be it "--seed" or
        // "--help", brings the usage text and exit code 2.
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const std::string_view value = argv[++i];
        bool read = true;
        if (option == "--animals") {
            // Two is the least that gives one founder of each sex, since Generate lets the
            // founders alternate between male and female.
            read = ReadNumber(value, shape.animals) && shape.animals >= 2;
        } else if (option == "--generations") {
            read = ReadNumber(value, shape.generations) && shape.generations >= 1;
        } else if (option == "--inbred") {
            read = ReadShare(value, shape.inbred);
        } else if (option == "--recorded") {
            read = ReadShare(value, shape.recorded);
        } else if (option == "--genotypes") {
            read = ReadShare(value, shape.genotypes);
        } else if (option == "--living") {
            read = ReadShare(value, shape.living);
        } else if (option == "--mates" &&
                   (value == "bought" || value == "colony" || value == "pairs")) {
            // Both flags are set each time, so "colony" clears them and the last --mates given
            // wins. A word other than the three fails the condition above and ends in the last
            // branch as a bad argument.
            shape.boughtInMates = value == "bought";
            shape.pairsForLife = value == "pairs";
        } else if (option == "--unnamed" && (value == "blank" || value == "unknown")) {
            shape.unknownRecorded = value == "unknown";
        } else if (option == "--seed") {
            read = ReadNumber(value, shape.seed);
        } else if (option == "--lang" && (value == "de" || value == "en")) {
            shape.language = value == "de" ? LanguageGerman : LanguageEnglish;
        } else if (option == "-o") {
            output = value;
        } else {
            read = false;
        }
        if (!read) {
            std::fprintf(stderr, "tamrik_registergen: bad argument %s %s\n%s", argv[i - 1], argv[i],
                         kUsage);
            return 2;
        }
    }
    const CSettings settings(800, 600);
    const CLocusTable loci;
    const CColourTable colours(loci, settings);
    // Built only once the options are read, because the constructor seeds the random numbers from
    // the shape.
    CRegisterGenerator generator(loci, colours, shape);
    const std::string text = generator.Generate();
    if (output.empty()) {
        // fwrite may only fill a buffer, so a full disk can first show at fflush; the exit code is
        // 0 only when both succeed.
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0
                   ? 0
                   : 1;
    }
    std::string error;
    if (!CAtomicFile::Write(output, text, error)) {
        std::fprintf(stderr, "tamrik_registergen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
