#pragma once
// Runs a shell command line of a test (a game program with its arguments and redirections) and
// reads what it prints.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace td::test {

/// Runs `command` through the shell; returns its standard output and sets `status` to its exit
/// status (-1 when it did not exit, or could not be started).
inline std::string RunCommand(const std::string& command, int& status) {
    status = -1;
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) status = WEXITSTATUS(raw);
    return out;
}

} // namespace td::test
