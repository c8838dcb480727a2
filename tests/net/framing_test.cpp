// Line framing over arbitrary chunks, without sockets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/line_framer.h"

namespace {

// Feeds the chunks one by one, cutting every whole line after each.
std::vector<std::string> Cut(const std::vector<std::string>& chunks, bool http)
{
    LineFramer framer;
    std::vector<std::string> lines;
    for (const std::string& chunk : chunks) {
        size_t done = 0;
        while (done < chunk.size()) {
            size_t room = 0;
            // ReceiveSpace reports in room how much can be written. It returns null once the
            // framer holds its cap, which is recorded as "<full>" and ends the feed.
            char* space = framer.ReceiveSpace(room);
            if (space == nullptr) {
                lines.push_back("<full>");
                return lines;
            }
            // At most room bytes go in per pass, so a chunk larger than the free space is fed in
            // several passes.
            const size_t n = std::min(room, chunk.size() - done);
            std::copy(chunk.begin() + done, chunk.begin() + done + n, space);
            framer.Received(n);
            done += n;
            char* line;
            size_t length;
            // Every complete line is drained after each write, so lines come out in the order they
            // arrived whatever the chunking.
            while (framer.NextLine(http, line, length)) {
                // The framer terminates each line it hands out with a NUL inside its own buffer.
                EXPECT_EQ(line[length], '\0');
                lines.emplace_back(line, length);
            }
        }
    }
    return lines;
}

struct FramingCase {
    const char* name;
    std::vector<std::string> chunks;
    bool http;
    std::vector<std::string> lines;
};

const std::string kLong(100000, 'x');

std::vector<FramingCase> Cases()
{
    // Outside HTTP any run of CR and LF ends one line and yields no empty line. In HTTP each CRLF,
    // LF or lone CR is a terminator of its own. For example, "A\r\r\n" gives "A" and then "". The
    // trailing "REST" has no terminator and stays held.
    return {
        {"lf", {"A\nB\n"}, false, {"A", "B"}},
        {"cr", {"A\rB\r"}, false, {"A", "B"}},
        {"crlf", {"A\r\nB\n"}, false, {"A", "B"}},
        {"run of terminators gives no empty line", {"A\r\n\r\nB\n"}, false, {"A", "B"}},
        {"mixed run", {"A\n\r\r\n\nB\r\n"}, false, {"A", "B"}},
        {"leading terminators", {"\r\n\nA\n"}, false, {"A"}},
        {"line split over chunks", {"AB", "C", "D\r\n"}, false, {"ABCD"}},
        {"cr and lf split over chunks", {"A\r", "\nB\n"}, false, {"A", "B"}},
        {"no terminator yet", {"ABC"}, false, {}},
        {"terminator arrives later", {"ABC", "\n"}, false, {"ABC"}},
        {"one byte at a time", {"L", "O", "G", "I", "N", "\r", "\n", "X", "\n"}, false, {"LOGIN", "X"}},
        {"long line", {kLong.substr(0, 5000), kLong.substr(5000), "\n"}, false, {kLong}},
        {"long line in one chunk", {kLong + "\r\nB\n"}, false, {kLong, "B"}},
        {"http status and empty line", {"HTTP/1.0 200 OK\r\n\r\n"}, true, {"HTTP/1.0 200 OK", ""}},
        {"http lf only", {"HTTP/1.0 200 OK\n\n"}, true, {"HTTP/1.0 200 OK", ""}},
        {"http crlf split over chunks", {"HTTP/1.0 200 OK\r", "\n\r", "\n"}, true, {"HTTP/1.0 200 OK", ""}},
        {"http lone cr then crlf", {"A\r\r\n"}, true, {"A", ""}},
        {"http headers", {"HTTP/1.1 200 OK\r\nVia: p\r\n\r\nREST"}, true,
         {"HTTP/1.1 200 OK", "Via: p", ""}},
    };
}

TEST(LineFraming, TableOfCases)
{
    for (const FramingCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cut(c.chunks, c.http), c.lines);
    }
}

TEST(LineFraming, EveryChunkingGivesTheSameLines)
{
    const std::string stream = "LOGIN\r\nPROTOCOL OK\r\n\r\nSEED 1234\nCONNECT OK\r\r\nX|A=1\n";
    const std::vector<std::string> expected = {"LOGIN", "PROTOCOL OK", "SEED 1234", "CONNECT OK", "X|A=1"};
    // Every pair of cut points a ≤ b gives a three-chunk split, some chunks empty. A stream of
    // length n has (n+1)(n+2)/2 such splits.
    for (size_t a = 0; a <= stream.size(); ++a) {
        for (size_t b = a; b <= stream.size(); ++b) {
            EXPECT_EQ(Cut({stream.substr(0, a), stream.substr(a, b - a), stream.substr(b)}, false), expected)
                << "split at " << a << " and " << b;
        }
    }
}

TEST(LineFraming, HeldBytesStopAtTheCap)
{
    // Exactly kMaxHeld bytes with no terminator still fit, but one more byte finds no space.
    const std::string megabyte(LineFramer::kMaxHeld, 'y');
    EXPECT_EQ(Cut({megabyte}, false), std::vector<std::string>{});
    EXPECT_EQ(Cut({megabyte, "z"}, false), std::vector<std::string>{"<full>"});
    // Just under the cap a line still goes through.
    const std::string almost(LineFramer::kMaxHeld - 1, 'y');
    // The line plus its "\n" fill the cap exactly, and the line is released whole.
    EXPECT_EQ(Cut({almost, "\n"}, false), std::vector<std::string>{almost});
}

} // namespace
