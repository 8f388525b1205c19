#pragma once

#include "register/registerproblem.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

// The texts of a register's problems: one pattern a problem or loop phrase, its values in
// placeholders %1 to %9. The English patterns are kept here; the colony window brings its
// own, and both are filled in the same way.
class CRegisterText {
public:
    static constexpr std::string_view kSire = "sire";
    static constexpr std::string_view kDam = "dam";

    // The pattern of a problem or loop phrase, by its number.
    using Patterns = std::function<std::string(int text)>;

    static std::string_view EnglishPattern(int text);
    static std::string English(RegisterProblem problem, std::span<const std::string> args);
    // The problem's text from the patterns given; a loop's links are made of its phrases.
    static std::string Compose(RegisterProblem problem, std::span<const std::string> args,
                               const Patterns& patterns);
    // The pattern with each %n replaced by the n-th value in one pass, so that a value's own
    // "%2" stays as it is; a placeholder without its value stays as well.
    static std::string Fill(std::string_view pattern, std::span<const std::string> args);

private:
    static std::string LoopLinks(std::span<const std::string> args, const Patterns& patterns);
};
