/*
 * Writes a formatted message to standard error and exits with code 1; only the first call runs the
 * clean-up step, and any later call prints an abnormal-termination line instead.
 */
#include "net/fatal_error.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<int> g_FatalCalls{0};

void CleanUpBeforeExit() {}
} // namespace

void fatal_error(const char* format, ...)
{
    if (g_FatalCalls.fetch_add(1) == 0)
        CleanUpBeforeExit();
    else
        std::fputs("Abnormal termination\n", stderr);
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::fprintf(stderr, "\nERROR: %s\n", message);
    std::exit(1);
}
