/*
 * Grows the string by the room of the longest possible text, has Write fill it in place, then cuts
 * it back.
 */
#include "report/probabilityformat.h"

std::string CProbabilityFormat::Format(int count) const {
    std::string text;
    Append(text, count);
    return text;
}

void CProbabilityFormat::Append(std::string& text, int count) const {
    const std::size_t at = text.size();
    text.resize(at + GetRoom());
    const char* const end = Write(text.data() + at, count);
    text.resize(static_cast<std::size_t>(end - text.data()));
}
