#pragma once

#include <string>
#include <vector>

// A command-line program run as a whole process with its output thrown away, as the
// benchmarks time it, and how the run ended.
class CCliProcess {
public:
    struct Exit {
        // The exit status, or -1 when the program could not start or was killed.
        int status = -1;
        // The process's peak resident memory.
        long peakKiB = 0;
    };

    // Shown: the program's standard error stays the benchmark's, so that a failing run says
    // why. Discarded: a run that is expected to refuse says nothing.
    enum class Errors { Shown, Discarded };

    CCliProcess(std::string program, Errors errors);

    // Waits for the program's end.
    Exit Run(const std::vector<std::string>& arguments) const;

private:
    std::string m_program;
    Errors m_errors;
};
