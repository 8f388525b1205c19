#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// The single store of output lines between every text producer and every consumer.
// Lines are UTF-8 here and never empty: a blank line is " ".
class CListing {
public:
    CListing();

    void Clear();
    void AddLine(std::string text);
    void AddBlankLines(int count);
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    const std::string& GetLine(int index) const { return m_lines[index]; }

    // The saved form: every line in Windows-1252 followed by CR LF, nothing else. The result
    // is how many characters had no Windows-1252 form and were written as "?".
    int WriteTo(std::ostream& out) const;
    // Replaces the file with the saved form, whole or not at all. False with a message when
    // it failed; true with a warning in message when characters had to be replaced.
    bool Save(const std::filesystem::path& path, std::string& message) const;

private:
    std::vector<std::string> m_lines;
};
