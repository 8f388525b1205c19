/*
 * Keeps a percent on one terminal line by returning the cursor and erasing to the line's end.
 * Report checks the terminal and the delay before it writes, and m_shown lets Clear erase only a
 * line that was drawn.
 */
#include "cli/progressline.h"

#include <unistd.h>

CProgressLine::CProgressLine(std::string what, int fd, std::chrono::milliseconds delay)
    : m_what(std::move(what)), m_fd(fd), m_terminal(isatty(fd) == 1),
      m_start(std::chrono::steady_clock::now()), m_delay(delay) {
}

void CProgressLine::Write(const std::string& text) const {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t now = write(m_fd, text.data() + written, text.size() - written);
        if (now <= 0) {
            return;
        }
        written += static_cast<std::size_t>(now);
    }
}

void CProgressLine::Report(double share) {
    if (!m_terminal || std::chrono::steady_clock::now() - m_start < m_delay) {
        return;
    }
    const int percent = static_cast<int>(share * 100);
    // The share is truncated, so 0.421 and 0.429 both show 42 and the second writes nothing.
    if (percent == m_shown) {
        return;
    }
    m_shown = percent;
    Write("\rtamrik-cli: " + m_what + ": " + std::to_string(percent) + "%\033[K");
}

void CProgressLine::Clear() {
    if (m_shown >= 0) {
        Write("\r\033[K");
        m_shown = -1;
    }
}
