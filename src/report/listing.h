#pragma once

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

private:
    std::vector<std::string> m_lines;
};
