/*
 * Turns the raw bytes of the command line into QStrings and back without loss, and reads fractions
 * as exact rationals. Decode and Bytes are two halves of one scheme and share kEscapeBase, so a
 * change to one needs the same change in the other. Quote goes through Bytes first, so that a
 * message is built from the bytes and not from surrogates.
 */
#include "cli/argumenttext.h"

#include "report/messagetext.h"
#include "report/utf8.h"

#include <QRegularExpression>

#include <string_view>

namespace {
constexpr char16_t kEscapeBase = 0xDC00;
} // namespace

QStringList CArgumentText::Decode(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        std::string_view bytes(argv[i]);
        QString argument;
        while (!bytes.empty()) {
            char32_t character = 0;
            const std::size_t length = CUtf8::SequenceLength(bytes, character);
            if (length == 0) {
                argument += QChar(kEscapeBase + static_cast<unsigned char>(bytes.front()));
                bytes.remove_prefix(1);
                continue;
            }
            argument += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
        arguments << argument;
    }
    return arguments;
}

std::string CArgumentText::Bytes(const QString& argument) {
    std::string bytes;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar unit = argument[i];
        // The pair is tested before the escape range because its second half can lie there too:
        // U+1F480 is D83D DC80, and DC80 alone would come out as byte 0x80.
        const bool pair =
            unit.isHighSurrogate() && i + 1 < argument.size() && argument[i + 1].isLowSurrogate();
        if (pair) {
            bytes += argument.mid(i, 2).toStdString();
            ++i;
        } else if (unit.unicode() >= kEscapeBase + 0x80 && unit.unicode() <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit.unicode() - kEscapeBase);
        } else {
            bytes += QString(unit).toStdString();
        }
    }
    return bytes;
}

QString CArgumentText::Quote(const QString& argument) {
    return QString::fromStdString(CMessageText::Quote(Bytes(argument)));
}

std::optional<mpq_class> CArgumentText::Fraction(const QString& argument) {
    static const QRegularExpression kFraction("^(\\d{1,9})/(\\d{1,9})$");
    static const QRegularExpression kDecimal("^(\\d{0,9})(?:\\.(\\d{1,9}))?$");
    mpq_class value;
    if (const QRegularExpressionMatch fraction = kFraction.match(argument); fraction.hasMatch()) {
        const mpz_class denominator(fraction.captured(2).toStdString());
        // Refused here because canonicalize below would divide by zero.
        if (denominator == 0) {
            return std::nullopt;
        }
        // "2/8" becomes 2/8 here and 1/4 once canonicalized.
        value = mpq_class(mpz_class(fraction.captured(1).toStdString()), denominator);
    } else if (const QRegularExpressionMatch decimal = kDecimal.match(argument);
               decimal.hasMatch() && !argument.isEmpty() && argument != ".") {
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                      static_cast<unsigned long>(decimal.captured(2).size()));
        const QString digits = decimal.captured(1) + decimal.captured(2);
        value = mpq_class(mpz_class(digits.toStdString()), scale);
    } else {
        return std::nullopt;
    }
    value.canonicalize();
    // Neither pattern admits a sign, so only the upper bound is left to check.
    return value <= 1 ? std::optional(value) : std::nullopt;
}
