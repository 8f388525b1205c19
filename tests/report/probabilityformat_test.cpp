#include "report/probabilityformat.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
TEST(ProbabilityFormat, RoundsExactHalvesAwayFromZero) {
    struct Case {
        int count, denominator, decimals;
        const char* text;
    };
    const Case cases[] = {
        {1, 1024, 4, "0.0010"},    {32, 1024, 4, "0.0313"}, {96, 1024, 4, "0.0938"},
        {1024, 1024, 4, "1.0000"}, {0, 1024, 4, "0.0000"},  {576, 1024, 4, "0.5625"},
        {3, 1024, 4, "0.0029"},    {5, 1024, 4, "0.0049"},  {1, 4, 2, "0.25"},
        {2, 4, 2, "0.50"},         {4, 4, 2, "1.00"},       {1, 8, 2, "0.13"},
        {3, 8, 2, "0.38"},         {1, 2, 0, "1"},          {1, 1024, 2, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CProbabilityFormat(c.denominator, c.decimals).Format(c.count), c.text)
            << c.count << "/" << c.denominator;
    }
}

// Away from the exact halves the text is what printf gives; at a half it is one unit higher
// where printf rounded down to the even neighbour.
TEST(ProbabilityFormat, AgreesWithPrintfExceptAtHalves) {
    const CProbabilityFormat format(1024, 4);
    int halves = 0;
    for (int count = 0; count <= 1024; ++count) {
        const double value = count / 1024.0;
        const bool half = count * 20000 % 2048 == 1024;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.4f", half ? value + 0.00005 : value);
        EXPECT_EQ(format.Format(count), expected) << count;
        halves += half ? 1 : 0;
    }
    EXPECT_GT(halves, 0);
}
} // namespace
