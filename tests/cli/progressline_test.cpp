#include "cli/progressline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace {
// What was written to the reading end so far.
std::string Drain(int fd) {
    std::string text;
    char buffer[256];
    for (ssize_t got = 0; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

TEST(ProgressLine, IsRewrittenInPlaceOnATerminalOnlyAndClearedAtTheEnd) {
    int terminal = -1;
    int reader = -1;
    ASSERT_EQ(openpty(&reader, &terminal, nullptr, nullptr, nullptr), 0);
    fcntl(reader, F_SETFL, O_NONBLOCK);
    {
        CProgressLine line("working", terminal, std::chrono::milliseconds(0));
        line.Report(0.25);
        line.Report(0.251); // the same percent: nothing new
        line.Report(0.5);
    }
    const std::string shown = Drain(reader);
    EXPECT_NE(shown.find("\rtamrik-cli: working: 25%"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\rtamrik-cli: working: 50%"), std::string::npos);
    EXPECT_EQ(shown.find('\n'), std::string::npos); // one line, rewritten
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
    close(reader);
    close(terminal);

    int pipe_[2];
    ASSERT_EQ(pipe(pipe_), 0);
    fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    {
        CProgressLine line("working", pipe_[1], std::chrono::milliseconds(0));
        line.Report(0.5);
    }
    EXPECT_EQ(Drain(pipe_[0]), "");
    close(pipe_[0]);
    close(pipe_[1]);

    // On a terminal, work shorter than the delay shows nothing.
    ASSERT_EQ(openpty(&reader, &terminal, nullptr, nullptr, nullptr), 0);
    fcntl(reader, F_SETFL, O_NONBLOCK);
    {
        CProgressLine line("working", terminal, std::chrono::milliseconds(60000));
        line.Report(0.5);
    }
    EXPECT_EQ(Drain(reader), "");
    close(reader);
    close(terminal);
}
} // namespace
