#include "register/csvreader.h"

char CCsvReader::SeparatorOf(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    const bool semicolons =
        first.find(';') != std::string_view::npos && first.find(',') == std::string_view::npos;
    return semicolons ? ';' : ',';
}

bool CCsvReader::ReadRecord(CsvRecord& record, CsvError& error) {
    record.fields.clear();
    record.end.clear();
    record.line = m_line;
    while (true) {
        const int place = static_cast<int>(record.fields.size());
        CsvField& field = record.fields.emplace_back();
        if (m_pos < m_text.size() && m_text[m_pos] == '"') {
            if (!ReadQuoted(field, place, error)) {
                return false;
            }
        } else {
            ReadUnquoted(field);
        }
        if (m_pos >= m_text.size()) {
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
        } else if (next == '\n') {
            record.end = "\n";
        } else {
            error = {m_line, place, RegisterProblem::TextAfterQuote};
            return false;
        }
        m_pos += record.end.size();
        ++m_line;
        return true;
    }
}

bool CCsvReader::ReadQuoted(CsvField& field, int place, CsvError& error) {
    const int opened = m_line;
    field.quoted = true;
    ++m_pos;
    while (m_pos < m_text.size()) {
        const std::size_t quote = m_text.find('"', m_pos);
        if (quote == std::string_view::npos) {
            break;
        }
        for (std::size_t i = m_pos; i < quote; ++i) {
            m_line += m_text[i] == '\n' ? 1 : 0;
        }
        field.text.append(m_text, m_pos, quote - m_pos);
        m_pos = quote + 1;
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
    const char stops[] = {m_separator, '\n'};
    std::size_t end = m_text.find_first_of(std::string_view(stops, sizeof stops), m_pos);
    if (end == std::string_view::npos) {
        end = m_text.size();
    }
    // The CR of a CR LF ends the record, not the field.
    const bool crlf =
        end < m_text.size() && m_text[end] == '\n' && end > m_pos && m_text[end - 1] == '\r';
    field.text.assign(m_text, m_pos, end - m_pos - (crlf ? 1 : 0));
    m_pos = crlf ? end - 1 : end;
}
