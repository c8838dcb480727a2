/*
 * Formats trace messages and passes each to an optional sink and to stderr. The four printf-style
 * entry points all go through Emit, which holds one mutex while calling the sink and writing, so
 * lines from different threads do not interleave. g_HasSink mirrors whether a sink is set, letting
 * Emit drop unheard messages without taking the lock.
 */
#include "platform/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_TraceMutex;
TraceSink g_TraceSink;
std::atomic<bool> g_HasSink{false};

bool TraceToStderr()
{
    // The variable is read once, at the first trace; setting it later has no effect.
    static const bool on = [] {
        const char* v = std::getenv("TARNWICK_TRACE");
        return v != nullptr && v[0] == '1';
    }();
    return on;
}

void Emit(TraceKind kind, const char* format, va_list args, bool toUser = false)
{
    // Nobody is listening: no formatting at all (callers trace inside loops over rows).
    if (!toUser && !TraceToStderr() && !g_HasSink.load(std::memory_order_relaxed)) return;
    char buffer[1024];
    // Ordinary traces are cut to 255 characters; TellUser keeps up to 1023.
    std::vsnprintf(buffer, toUser ? sizeof buffer : 256, format, args);
    std::lock_guard<std::mutex> hold(g_TraceMutex);
    if (g_TraceSink) g_TraceSink(kind, buffer);
    if (toUser) {
        std::fprintf(stderr, "tarnwick: %s\n", buffer);
    } else if (TraceToStderr()) {
        static const char* const tags[] = {"error", "debug", "text"};
        // The tags follow the order of TraceKind: Error, Debug, Text.
        std::fprintf(stderr, "[%s] %s\n", tags[static_cast<int>(kind)], buffer);
    }
}

} // namespace

void ReportError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(TraceKind::Error, format, args);
    va_end(args);
}

void TellUser(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(TraceKind::Error, format, args, true);
    va_end(args);
}

void DebugOut(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(TraceKind::Debug, format, args);
    va_end(args);
}

void DebugText(int, int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Emit(TraceKind::Text, format, args);
    va_end(args);
}

void SetTraceSink(TraceSink sink)
{
    std::lock_guard<std::mutex> hold(g_TraceMutex);
    // Set under the mutex together with the sink.
    g_HasSink = static_cast<bool>(sink);
    g_TraceSink = std::move(sink);
}
