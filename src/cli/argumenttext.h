#pragma once

#include <QString>
#include <QStringList>

#include <gmpxx.h>

#include <optional>
#include <string>

// Command-line arguments are bytes. Every byte that is not part of a UTF-8 character is kept
// in the QString as an unpaired surrogate (U+DC80 to U+DCFF), so that a file name that is
// not UTF-8 is opened and saved under exactly the bytes given.
class CArgumentText {
public:
    static QStringList Decode(int argc, const char* const* argv);
    // The bytes of an argument as given.
    static std::string Bytes(const QString& argument);
    // The argument in double quotes for a one-line message (CMessageText::Quote).
    static QString Quote(const QString& argument);
    // A fraction from 0 to 1 written as "p/q" or as a decimal ("1/4", "0.25"), exactly.
    static std::optional<mpq_class> Fraction(const QString& argument);
};
