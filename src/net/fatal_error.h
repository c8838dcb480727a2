#pragma once
// Ends the process with a message on the standard error stream (exit code 1).
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
