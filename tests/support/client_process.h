#pragma once
// The client binary of this build run as its own process on a test X display, its stdout and
// stderr going to a log file.
#include "support/wait_until.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Starts the client with its settings file at registry, and the argument as its command line
// when there is one; returns its process id.
inline pid_t StartClient(const std::string& display, const std::string& registry, const std::string& log,
                         const char* audioDriver = "dummy", const std::string& argument = {})
{
    pid_t child = ::fork();
    if (child != 0) return child;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
    ::unsetenv("TARNWICK_TRACE");
    ::setenv("TARNWICK_REGISTRY", registry.c_str(), 1);
    std::string lsan = std::string("suppressions=") + TARNWICK_SOURCE_DIR + "/tests/e2e/lsan.supp";
    ::setenv("LSAN_OPTIONS", lsan.c_str(), 1);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::string binary = std::string(TARNWICK_BINARY_DIR) + "/tarnwick";
    if (!argument.empty())
        ::execl(binary.c_str(), binary.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    else
        ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// Waits up to ms for the client to end and gives its wait status; a client still running
// then is killed, and false returned.
inline bool WaitForClientExit(pid_t child, int* status, int ms)
{
    const bool ended = WaitUntil([&] { return ::waitpid(child, status, WNOHANG) == child; }, ms, 50);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, status, 0);
    }
    return ended;
}
