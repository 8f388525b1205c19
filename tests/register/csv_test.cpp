/*
 * Checks the CSV reader and writer against tables of short texts. ReadAll splits a text into
 * records up to the first error, Texts strips them to plain strings for comparison, and WriteAll
 * sends the same records through the writer. A text that reads well must come back byte for byte,
 * so the records carry more than their values, such as quotes and line ends. ReadAll is told its
 * separator; the choice of one is tested apart.
 */
#include "register/csvreader.h"
#include "register/csvwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Records {
    // After a failure the last element is the record that could not be read, since ReadAll appends
    // it before filling it.
    std::vector<CsvRecord> records;
    CsvError error;
    bool ok = true;
};

Records ReadAll(std::string_view text, char separator) {
    Records read;
    CCsvReader reader(text, separator);
    // The flag is tested first, so the reader is not called again once it has reported an error.
    while (read.ok && !reader.AtEnd()) {
        read.ok = reader.ReadRecord(read.records.emplace_back(), read.error);
    }
    return read;
}

std::vector<std::vector<std::string>> Texts(const Records& read) {
    std::vector<std::vector<std::string>> texts;
    for (const CsvRecord& record : read.records) {
        auto& fields = texts.emplace_back();
        for (const CsvField& field : record.fields) {
            fields.push_back(field.text);
        }
    }
    return texts;
}

std::string WriteAll(const Records& read, char separator) {
    std::string out;
    for (const CsvRecord& record : read.records) {
        CCsvWriter::AppendRecord(out, record, separator);
    }
    return out;
}

TEST(CsvReader, QuotingCases) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::vector<std::string>> fields;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"a,b,c\n", ',', {{"a", "b", "c"}}, {1}},
        {"a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a,b\nc", ',', {{"a", "b"}, {"c"}}, {1, 2}},
        {"\"a,b\",c\n", ',', {{"a,b", "c"}}, {1}},
        {"\"say \"\"hi\"\"\",x\n", ',', {{"say \"hi\"", "x"}}, {1}},
        {"\"two\nlines\",x\nnext\n", ',', {{"two\nlines", "x"}, {"next"}}, {1, 3}},
        {"\"cr\r\nlf\"\r\nz\r\n", ',', {{"cr\r\nlf"}, {"z"}}, {1, 3}},
        {"\"\",\"\"\n", ',', {{"", ""}}, {1}},
        {",,\n", ',', {{"", "", ""}}, {1}},
        {"\n\nx\n", ',', {{""}, {""}, {"x"}}, {1, 2, 3}},
        {"a;\"b;c\";d,e\n", ';', {{"a", "b;c", "d,e"}}, {1}},
        {"ab\"c,d\n", ',', {{"ab\"c", "d"}}, {1}},
        {" \"a\",b\n", ',', {{" \"a\"", "b"}}, {1}},
        // CR alone ends a line as an old spreadsheet writes it, quoted or not.
        {"a\rb,c\r\n", ',', {{"a"}, {"b", "c"}}, {1, 2}},
        {"end\r", ',', {{"end"}}, {1}},
        {"id,sex\ra,m\r\rb\r", ',', {{"id", "sex"}, {"a", "m"}, {""}, {"b"}}, {1, 2, 3, 4}},
        {"\"x\ry\",z\rnext", ',', {{"x\ry", "z"}, {"next"}}, {1, 3}},
        {"\"cr\r\",\"\r\r\n\"\rz\n", ',', {{"cr\r", "\r\r\n"}, {"z"}}, {1, 5}},
        {"a\r\nb\nc\rd", ',', {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
        {"x,", ',', {{"x", ""}}, {1}},
    };
    for (const Case& c : cases) {
        const Records read = ReadAll(c.text, c.separator);
        ASSERT_TRUE(read.ok) << c.text << ": " << read.error.line;
        EXPECT_EQ(Texts(read), c.fields) << c.text;
        std::vector<int> lines;
        for (const CsvRecord& record : read.records) {
            lines.push_back(record.line);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(WriteAll(read, c.separator), c.text) << "written back";
    }
}

TEST(CsvReader, MalformedFieldsNameTheirLineAndPlace) {
    struct Case {
        const char* text;
        int line;
        // Counted from 0 within the record.
        int field;
        RegisterProblem problem;
    };
    constexpr RegisterProblem kUnclosed = RegisterProblem::UnclosedQuote;
    constexpr RegisterProblem kAfterQuote = RegisterProblem::TextAfterQuote;
    const Case cases[] = {
        {"a,b\nc,\"open\n\nstill", 2, 1, kUnclosed},
        {"\"", 1, 0, kUnclosed},
        {"a\n\"x\"y,z\n", 2, 0, kAfterQuote},
        {"a,\"two\nlines\" ,b\n", 2, 1, kAfterQuote},
        {"\"x\" \rz", 1, 0, kAfterQuote},
        {"a\r\"x\"y", 2, 0, kAfterQuote},
    };
    for (const Case& c : cases) {
        const Records read = ReadAll(c.text, ',');
        ASSERT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.error.line, c.line) << c.text;
        EXPECT_EQ(read.error.field, c.field) << c.text;
        EXPECT_EQ(read.error.problem, c.problem) << c.text;
    }
}

TEST(CsvReader, SemicolonOnlyWhenTheFirstRecordHasNoCommaOutsideQuotes) {
    // A comma wins over a semicolon in the first record, and is also the answer when neither is
    // there: "id" gives a comma though the next line holds a;b.
    const std::pair<const char*, char> cases[] = {
        {"id;sex\na,b;c\n", ';'},
        {"id;name,x\n", ','},
        {"id\na;b\n", ','},
        {"id;sex", ';'},
        {"id;sex;\"Name, Rufname\"\r\na;m;x\r\n", ';'},
        {"\"a,b\";id\n", ';'},
        {"\"two\nlines, quoted\";id\nx,y\n", ';'},
        {"\"say \"\"x,y\"\"\";id\n", ';'},
        {"id;sex\rname,x\r", ';'},
        {"id;say\"x,y\"\n", ','}, // a quote inside a field opens nothing
        {"\"open, never closed;", ','},
    };
    for (const auto& [text, separator] : cases) {
        EXPECT_EQ(CCsvReader::SeparatorOf(text), separator) << text;
    }
}

TEST(CsvWriter, QuotesWhatWouldNotReadBack) {
    for (const char* text : {"a,b", "say \"x\"", "\"", "two\nlines", "cr\r", "a;b"}) {
        const bool needs = CCsvWriter::NeedsQuotes(text, ',');
        // With a comma as separator, a;b is the one text here that can stand bare.
        EXPECT_EQ(needs, std::string_view(text) != "a;b") << text;
        std::string out;
        CCsvWriter::AppendField(out, CsvField::New(text), ',');
        // With this line feed after it, an unquoted "cr\r" would end in CR LF, read as one line
        // end, and lose its CR.
        out += '\n';
        const Records read = ReadAll(out, ',');
        ASSERT_TRUE(read.ok) << out;
        EXPECT_EQ(read.records[0].fields[0].text, text);
    }
    EXPECT_TRUE(CCsvWriter::NeedsQuotes("a;b", ';'));
}
} // namespace
