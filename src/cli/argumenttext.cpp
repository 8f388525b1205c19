/*
 * Carries command-line arguments through QString without losing bytes that are not UTF-8. Decode
 * hides each such byte in a lone low surrogate, and Bytes turns it back, so the argument can be
 * recovered as it was given. Quote works from those recovered bytes.
 */
#include "cli/argumenttext.h"

#include "report/messagetext.h"
#include "report/utf8.h"

#include <string_view>

namespace {
// Byte 0xE9 becomes 0xDCE9; valid UTF-8 never encodes a surrogate, so the escape cannot be
// mistaken for text.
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
                // Only one byte is dropped, so decoding resumes at the very next one.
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
        // Pairs are recognised before escapes, because the low half of a real character can look
        // like one: U+1F480 is 0xD83D 0xDC80.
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
