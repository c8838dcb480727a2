// Framing throughput of a 10 MB stream of protocol lines, received in socket-sized chunks,
// against a plain memchr line splitter over the same bytes. The "ratio" counter is framing
// throughput divided by memchr throughput (goal: at least 0.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "net/line_framer.h"

namespace {

// Built once, on the first call, and shared by every benchmark below. The four kinds of line come
// in turn, three ending in CR LF and one in a bare LF. Lines are added until the string reaches 10
// MiB (10,485,760 bytes), so it ends a little past that and always on a whole line.
const std::string& Stream()
{
    static const std::string stream = [] {
        std::string s;
        s.reserve(10u << 20);
        for (int i = 0; s.size() < (10u << 20); ++i) {
            switch (i % 4) {
            case 0: s += "PLAYER|ID=" + std::to_string(100000 + i) + "|NAME=Smith|POS=DF|AGE=27|VALUE=1250000\r\n"; break;
            case 1: s += "MATCHEVENT|MIN=" + std::to_string(i % 90) + "|TEXT=A fine save by the keeper\r\n"; break;
            case 2: s += "@PONG|TIME=" + std::to_string(i) + "\r\n"; break;
            default: s += "NEWS|TITLE=Transfer window opens|MSG=Clubs may now bid for players of other clubs\n"; break;
            }
        }
        return s;
    }();
    return stream;
}

// Copies the stream into the framer's own receive space, at most `room` bytes a round as one
// socket read would give. It takes every complete line out before the next fill, so a line split
// across two chunks is counted once, after its second part arrives. Returns the summed line
// lengths and adds to `lines`.
size_t FrameAll(const std::string& stream, size_t& lines)
{
    LineFramer framer;
    size_t bytes = 0;
    size_t done = 0;
    while (done < stream.size()) {
        size_t room = 0;
        char* space = framer.ReceiveSpace(room);
        const size_t n = std::min(room, stream.size() - done);
        std::memcpy(space, stream.data() + done, n); // what recv would do
        framer.Received(n);
        done += n;
        char* line;
        size_t length;
        while (framer.NextLine(false, line, length)) {
            bytes += length;
            ++lines;
        }
    }
    return bytes;
}

// Each length runs up to the LF, so a CR before it is counted in. Bytes after the last LF would be
// dropped, but the stream always ends in LF.
size_t SplitAll(const std::string& stream, size_t& lines)
{
    const char* p = stream.data();
    const char* end = p + stream.size();
    size_t bytes = 0;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (lf == nullptr) break;
        bytes += static_cast<size_t>(lf - p);
        ++lines;
        p = lf + 1;
    }
    return bytes;
}

void BM_Framing(benchmark::State& state)
{
    const std::string& stream = Stream();
    for (auto _ : state) {
        size_t lines = 0;
        benchmark::DoNotOptimize(FrameAll(stream, lines));
        benchmark::DoNotOptimize(lines);
    }
    // Bytes per second puts both splitters on the same scale as the ratio below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_Framing)->Unit(benchmark::kMillisecond);

void BM_MemchrSplitter(benchmark::State& state)
{
    const std::string& stream = Stream();
    for (auto _ : state) {
        size_t lines = 0;
        benchmark::DoNotOptimize(SplitAll(stream, lines));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemchrSplitter)->Unit(benchmark::kMillisecond);

// Both in turn on the same bytes; reports framing throughput / memchr throughput.
void BM_FramingVsMemchr(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& stream = Stream();
    Clock::duration framing{}, splitting{};
    for (auto _ : state) {
        size_t framedLines = 0, splitLines = 0;
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(FrameAll(stream, framedLines));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(SplitAll(stream, splitLines));
        const auto t2 = Clock::now();
        framing += t1 - t0;
        splitting += t2 - t1;
        // Only the line counts are compared, since the two splitters may report a line's length
        // differently.
        if (framedLines != splitLines) state.SkipWithError("the two splitters disagree");
    }
    // Splitting time over framing time is framing throughput over memchr throughput, because both
    // passes read the same bytes. For example, framing 20 ms and memchr 8 ms give 0.4, short of
    // the 0.5 goal.
    state.counters["ratio"] = std::chrono::duration<double>(splitting).count() /
                              std::chrono::duration<double>(framing).count();
}
BENCHMARK(BM_FramingVsMemchr)->Unit(benchmark::kMillisecond);

} // namespace
