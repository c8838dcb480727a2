#pragma once
// Trace output of the platform layer. Failures are silent to the user; developers can send
// them to stderr with TARNWICK_TRACE=1, and tests can watch them through a sink.
#include <functional>
#include <string>

enum class TraceKind { Error, Debug, Text };

void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// A problem the user must hear of even without the trace (a start that cannot go as it should):
// one line "tarnwick: ..." on stderr, and an error on the trace.
void TellUser(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every formatted trace text (cut at 255 characters, 1023 for TellUser). Pass an empty
// function to remove it. Used by tests to see what was reported.
using TraceSink = std::function<void(TraceKind, const std::string&)>;
void SetTraceSink(TraceSink sink);
