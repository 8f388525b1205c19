/*
 * Checks how CMessageText makes any text fit for one line of a message. Quote puts it in quotation
 * marks and cuts it after 60 characters, while OneLine escapes in the same way but adds no marks
 * and keeps the full length.
 */
#include "report/messagetext.h"

#include <gtest/gtest.h>

namespace {
TEST(MessageText, QuotesOnOneShortLine) {
    const std::string sixty(60, 'x');
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        std::string text;
        std::string quoted;
    };
    const Case cases[] = {
        {"Aa CC", "\"Aa CC\""},
        {"", "\"\""},
        {sixty, "\"" + sixty + "\""},
        {sixty + "y", "\"" + sixty + ellipsis + "\""},
        {std::string(100000, 'z'), "\"" + std::string(60, 'z') + ellipsis + "\""},
        // Characters count, not bytes: 61 umlauts are cut after 60.
        {[] {
             std::string s;
             for (int i = 0; i < 61; ++i) {
                 s += "\xC3\xA4";
             }
             return s;
         }(),
         [&] {
             std::string s = "\"";
             for (int i = 0; i < 60; ++i) {
                 s += "\xC3\xA4";
             }
             return s + ellipsis + "\"";
         }()},
        {"two\nlines\r\tand\x01\x7F", "\"two\\nlines\\r\\tand\\x01\\x7F\""},
        {"Erg\xE4\xFF", "\"Erg\\xE4\\xFF\""},                        // Windows-1252, not UTF-8
        {"\xC0\xAF \xED\xA0\x80", "\"\\xC0\\xAF \\xED\\xA0\\x80\""}, // overlong, surrogate
        {"\xE2\x82", "\"\\xE2\\x82\""},                              // cut short
        {"\xC2\x85 and \xE2\x80\xA8", "\"\\u0085 and \\u2028\""},    // line breaks of Unicode
        {"Weiß €", "\"Weiß €\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMessageText::Quote(c.text), c.quoted) << c.quoted;
    }
}

TEST(MessageText, OneLineEscapesWithoutCutting) {
    const std::string longText(500, 'a');
    EXPECT_EQ(CMessageText::OneLine(longText + "\n"), longText + "\\n");
    EXPECT_EQ(CMessageText::OneLine("Can't open file: /tmp/\xFF"), "Can't open file: /tmp/\\xFF");
}
} // namespace
