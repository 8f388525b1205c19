/*
 * Splits CSV text into records in one pass forward, with the place and line number kept between
 * calls. ReadRecord chooses the quoted or the unquoted reader by the first character of a field;
 * both stop right behind the field, and ReadRecord alone steps over separators and record ends.
 * SeparatorOf stands apart and judges the text before any record is read from it.
 */
#include "register/csvreader.h"

char CCsvReader::SeparatorOf(std::string_view text) {
    // The first record read with its quotes: a quote opens a field at the start of the text or
    // after either separator, and what it quotes counts for neither.
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool fieldStart = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && fieldStart) {
            at = text.find('"', at + 1);
            // A doubled quote is part of the field, so the search goes on behind the pair. In
            // "a"";b";c only the second semicolon is counted.
            while (at != std::string_view::npos && at + 1 < text.size() && text[at + 1] == '"') {
                at = text.find('"', at + 2);
            }
            // With the quote never closed, what was counted before it decides.
            if (at == std::string_view::npos) {
                break;
            }
            fieldStart = false;
            continue;
        }
        if (c == '\n' || c == '\r') {
            break;
        }
        commas += c == ',' ? 1 : 0;
        semicolons += c == ';' ? 1 : 0;
        // A quote in the middle of a field, as in 5" pipe, is plain text and opens nothing.
        fieldStart = c == ',' || c == ';';
    }
    // A comma wins when both occur and when neither does. For "a,b";c the comma is quoted, so the
    // semicolon is taken.
    return semicolons > 0 && commas == 0 ? ';' : ',';
}

int CCsvReader::CountLineEnds(std::string_view text) {
    int ends = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A CR followed by LF is left to the LF, so the pair counts once: "a\r\nb\rc" has two line
        // ends.
        const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        ends += (text[at] == '\n' || (text[at] == '\r' && !crlf)) ? 1 : 0;
    }
    return ends;
}

bool CCsvReader::ReadRecord(CsvRecord& record, CsvError& error) {
    record.fields.clear();
    record.end.clear();
    record.line = m_line;
    while (true) {
        const int place = static_cast<int>(record.fields.size());
        // The field is added before anything is read, so "a," gives two fields, the second empty,
        // and a call at the end of the text gives one empty field.
        CsvField& field = record.fields.emplace_back();
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            if (!ReadQuoted(field, place, error)) {
                return false;
            }
        } else {
            ReadUnquoted(field);
        }
        if (m_pos >= m_text.size()) {
            // Here end stays empty, which tells a last record without a line end from the others.
            record.given = record.fields.size();
            return true;
        }
        const char next = m_text[m_pos];
        if (next == m_separator) {
            ++m_pos;
            continue;
        }
        // What follows a field is the separator, a line end or the end of the text.
        if (m_text.compare(m_pos, 2, "\r\n") == 0) {
            record.end = "\r\n";
        } else if (next == '\n' || next == '\r') {
            record.end = std::string(1, next);
        } else {
            // Only a quoted field can lead here, as in "a"b, because an unquoted one runs on to a
            // separator, a line end or the end of the text.
            error = {m_line, place, RegisterProblem::TextAfterQuote};
            return false;
        }
        m_pos += record.end.size();
        ++m_line;
        record.given = record.fields.size();
        return true;
    }
}

bool CCsvReader::ReadQuoted(CsvField& field, int place, CsvError& error) {
    // Kept because m_line moves on through the quoted text, while an unclosed quote is reported
    // where it opened.
    const int opened = m_line;
    field.quoted = true;
    ++m_pos;
    while (m_pos < m_text.size()) {
        const std::size_t quote = m_text.find('"', m_pos);
        if (quote == std::string_view::npos) {
            break;
        }
        // A CR before the closing quote ends a line as one before the next text does.
        m_line += CountLineEnds(m_text.substr(m_pos, quote - m_pos));
        field.text.append(m_text, m_pos, quote - m_pos);
        m_pos = quote + 1;
        // A second quote right behind the first stands for one quote in the text: "a""b" is read
        // as a"b.
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            field.text += '"';
            ++m_pos;
        } else {
            return true;
        }
    }
    error = {opened, place, RegisterProblem::UnclosedQuote};
    return false;
}

void CCsvReader::ReadUnquoted(CsvField& field) {
    // The array has no terminating zero, so its size is passed along with it.
    const char stops[] = {m_separator, '\n', '\r'};
    std::size_t end = m_text.find_first_of(std::string_view(stops, sizeof stops), m_pos);
    if (end == std::string_view::npos) {
        end = m_text.size();
    }
    field.text.assign(m_text, m_pos, end - m_pos);
    m_pos = end;
}
