/*
 * Shortens UTF-8 text for display and escapes it for tool tips. Lengths count UTF-16 units, as
 * QString does, while the input is measured in bytes, so the byte count is checked or limited
 * before anything is converted.
 */
#include "colonyview/showntext.h"

#include <QTextDocument>

namespace {
// A character is at most four bytes of UTF-8.
constexpr std::size_t kMostBytes = 4;

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

bool CShownText::IsCut(std::string_view text, qsizetype length) {
    const auto shown = static_cast<std::size_t>(length);
    // A byte yields at most one UTF-16 unit, so 256 bytes fit a length of 256.
    if (text.size() <= shown) {
        return false;
    }
    if (text.size() > shown * kMostBytes) {
        return true;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size() > length;
}

QString CShownText::Beginning(std::string_view text, qsizetype length) {
    std::string_view head = text.substr(0, static_cast<std::size_t>(length) * kMostBytes);
    // Steps back to the start of a split character: if bytes 1023 and 1024 form one character, a
    // head of 1024 bytes shrinks to 1023.
    while (head.size() < text.size() && !head.empty() && IsContinuation(text[head.size()])) {
        head.remove_suffix(1);
    }
    QString shown = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
    bool cut = head.size() < text.size();
    if (shown.size() > length) {
        // Not between the halves of a character beyond the first plane.
        shown.truncate(shown[length - 1].isHighSurrogate() ? length - 1 : length);
        cut = true;
    }
    if (cut) {
        // The mark comes on top of length.
        shown += QChar(0x2026);
    }
    return shown;
}

QString CShownText::Tip(const QString& plain) {
    return plain.isEmpty() ? plain : Qt::convertFromPlainText(plain, Qt::WhiteSpaceNormal);
}
