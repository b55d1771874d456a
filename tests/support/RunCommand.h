/*
 * Runs shell commands for the tests and splits what they print into lines. RunCommand sends the
 * command through popen, reads everything until the pipe closes, then takes the exit status.
 * RunSim quotes the simulator's path and passes the command to RunCommand.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace qr::test {

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

enum class ErrorStream { Merged, Discarded };

// Runs a shell command and collects what it prints.
inline CommandResult RunCommand(const std::string& command, ErrorStream errors = ErrorStream::Merged) {
    CommandResult result;
    // The redirection is added after the whole command, so stderr either joins the captured text
    // or is thrown away.
    FILE* pipe = popen((command + (errors == ErrorStream::Merged ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    const int status = pclose(pipe);
    // A process killed by a signal has no exit status and reports -1, as does a failed popen
    // above.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

#ifdef QR_SIM_EXE
// The season simulator with the given arguments.
inline CommandResult RunSim(const std::string& arguments, ErrorStream errors = ErrorStream::Merged) {
    return RunCommand(std::string("'") + QR_SIM_EXE + "' " + arguments, errors);
}
#endif

// getline drops each '\n', so "a\nb\n" gives two lines and not a third empty one. A '\r' stays on
// its line.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace qr::test
