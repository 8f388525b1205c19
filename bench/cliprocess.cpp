/*
 * Runs a program as a child process with posix_spawn, waits for that one child with wait4 and
 * turns its wait status and resource usage into an Exit.
 */
#include "cliprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <utility>

extern char** environ;

CCliProcess::CCliProcess(std::string program, Errors errors)
    : m_program(std::move(program)), m_errors(errors) {
}

CCliProcess::Exit CCliProcess::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> words = {m_program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay alive and unchanged until
    // posix_spawn returns.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (m_errors == Errors::Discarded) {
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // The order matters: after a failed spawn child names no process, and wait4 on 0 would wait
    // for other children.
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        return {};
    }
    return {WEXITSTATUS(status), usage.ru_maxrss};
}
