/*
 * Checks how the young are read from tokens of the form name or name=count. Parse adds up tokens
 * of the same colour, and for a bad token it returns nothing and puts a message that names it into
 * error. The fixture passes in the test for genotypes as a function, which here knows a single
 * text.
 */
#include "../genetics/modelfixture.h"
#include "inference/younglist.h"

#include <string>
#include <vector>

namespace {
class YoungListTest : public ModelTest {
protected:
    std::optional<std::vector<YoungColour>> Parse(const std::vector<std::string>& tokens) {
        error.clear();
        return CYoungList::Parse(tokens, colours, error,
                                 [](std::string_view name) { return name == "Aa CC EE Gg PP"; });
    }
    std::string error;
};

TEST_F(YoungListTest, ReadsNamesInEitherLanguageWithCountsThatAddUp) {
    // The counts are 1 + 3 + 2 + 1 + 10000 + 1 = 10008, above the limit of 10000 for all the young
    // together.
    const auto young = Parse({"Black", "Golden Agouti=3", "Schwarz=0002", "Wildagouti",
                              "? [Light Colourpoint Sooty Fawn]=10000", "Schimmel"});
    ASSERT_FALSE(young) << "10000 and 8 more are too many";

    // With 9992 the sum is exactly 10000, which is still allowed.
    const auto fewer = Parse({"Black", "Golden Agouti=3", "Schwarz=0002", "Wildagouti",
                              "? [Light Colourpoint Sooty Fawn]=9992", "Schimmel"});
    ASSERT_TRUE(fewer) << error;
    // Colours keep the order in which they first appear, and both languages count towards one
    // entry: Black 1 + Schwarz 2 is 3, Golden Agouti 3 + Wildagouti 1 is 4.
    const std::vector<std::pair<int, int>> expected = {{19, 3}, {5, 4}, {33, 9992}, {0, 1}};
    ASSERT_EQ(fewer->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*fewer)[i].colour, expected[i].first) << i;
        EXPECT_EQ((*fewer)[i].count, expected[i].second) << i;
    }
    EXPECT_TRUE(Parse({})->empty());
}

TEST_F(YoungListTest, RefusesBadTokensNamingThem) {
    // The limit applies to a single count and to the running sum: 5000 + 4000 + 1001 is 10001, so
    // the last token is the one named.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"Black", "Blak"}, "unknown colour name in young \"Blak\""},
        {{"black"}, "unknown colour name in young \"black\""},
        {{"Black "}, "unknown colour name in young \"Black \""},
        {{"=2"}, "unknown colour name in young \"=2\""},
        {{"Black=0"}, "bad count in young \"Black=0\""},
        {{"Black=-1"}, "bad count in young \"Black=-1\""},
        {{"Black=+1"}, "bad count in young \"Black=+1\""},
        {{"Black="}, "bad count in young \"Black=\""},
        {{"Black=2x"}, "bad count in young \"Black=2x\""},
        {{"Black= 2"}, "bad count in young \"Black= 2\""},
        {{"Black=10001"}, "bad count in young \"Black=10001\""},
        {{"Black=99999999999999999999"}, "bad count in young \"Black=99999999999999999999\""},
        {{"Black=5000", "Slate=4000", "Black=1001"}, "too many young at \"Black=1001\""},
        {{"Aa CC EE Gg PP"}, "young \"Aa CC EE Gg PP\" is a genotype"},
        {{"Aa CC EE Gg PP=2"}, "young \"Aa CC EE Gg PP=2\" is a genotype"},
        // Bytes that are not UTF-8 and control characters are shown as escapes.
        {{"Black\xC0"
          "5000"},
         "unknown colour name in young \"Black\\xC05000\""},
        {{"Slate\n=2"}, "unknown colour name in young \"Slate\\n=2\""},
        {{"Black=1\r"}, "bad count in young \"Black=1\\r\""},
        {{"Black=2", std::string(100000, 'x')}, "unknown colour name in young \"xxxxx"},
    };
    for (const auto& [tokens, message] : cases) {
        EXPECT_FALSE(Parse(tokens)) << tokens.back();
        // Only the start is compared, because the message for the very long token is cut.
        EXPECT_TRUE(error.starts_with(message)) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_LT(error.size(), 200U) << "a long token is cut";
    }
}
} // namespace
