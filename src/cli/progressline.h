#pragma once

#include <chrono>
#include <string>

// The share of a long piece of work done, on a line of standard error rewritten in place: only
// when that is a terminal (a pipe or a file gets nothing), and only once the work has taken
// longer than the delay. The line is cleared when the work ends.
class CProgressLine {
public:
    explicit CProgressLine(std::string what, int fd = 2,
                           std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;
    ~CProgressLine() { Clear(); }

    void Report(double share);
    void Clear();

private:
    void Write(const std::string& text) const;

    std::string m_what;
    int m_fd;
    bool m_terminal;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::milliseconds m_delay;
    int m_shown = -1; // the percent on the line, -1 for none
};
