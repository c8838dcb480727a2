#pragma once
// A scripted line server for tests: a real TCP server on 127.0.0.1 with an ephemeral port and
// its own threads. Every connection it accepts runs its own copy of one script: usually the
// registry or login dialogue, then expected lines and answers. It records every line and
// every byte it receives. Several servers can run at once (registry, lobby, game server).
#include "support/test_sockets.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testnet {

// A line to wait for: the exact text, or an ECMAScript pattern that must match the whole line.
struct LineMatch {
    std::string text {};
    bool pattern = false;

    bool Matches(const std::string& line) const;
    std::string Describe() const;
};
LineMatch Exact(std::string text);
LineMatch Pattern(std::string regex);

struct ScriptStep {
    enum class Kind { Expect, Send, Pause, Close, Stall };
    Kind kind = Kind::Send;
    LineMatch match;                  // Expect
    bool strict = false;              // Expect: a different line sends `otherwise` and stalls
    std::string otherwise {};            // Expect: bytes sent before stalling
    std::string bytes {};                // Send: exact bytes
    Millis pause { 0 };               // Pause
};

// The steps each connection runs in order. Send steps run as soon as they are reached; an
// Expect step waits for a matching line. A line that neither matches the waiting Expect step
// nor a responder is recorded as unexpected and the step keeps waiting, unless the step is
// strict. Once stalled (Stall, or a strict step missed) the server answers nothing more but
// keeps recording.
class TestScript {
public:
    TestScript& Expect(const std::string& exact) { return Expect(Exact(exact)); }
    TestScript& Expect(LineMatch match);
    TestScript& ExpectPattern(const std::string& regex) { return Expect(Pattern(regex)); }
    // Makes the last Expect strict: any other line gets these lines and stalls the script.
    TestScript& OrElse(std::initializer_list<std::string> lines);

    // Lines are sent with the script's line end ("\n" unless changed).
    TestScript& Send(const std::string& line);
    TestScript& Send(std::initializer_list<std::string> lines);
    // A tabular reply: the opening line, the header, the rows, then ".".
    TestScript& SendTable(const std::string& opening, const std::string& header,
                          const std::vector<std::string>& rows);
    // Exact bytes: garbage, lines split over several chunks (with Pause), odd line ends.
    TestScript& SendRaw(const std::string& bytes);
    TestScript& Pause(Millis duration);
    TestScript& Close();
    TestScript& Stall();

    // At any step (and after the last), a line that the waiting step does not take but that
    // matches gets these lines, e.g. the keep-alive's answer.
    TestScript& Respond(LineMatch match, std::initializer_list<std::string> lines);
    TestScript& LineEnd(std::string end);
    TestScript& Append(const TestScript& more);
    // Keeps the first `count` steps, so a dialogue can be cut short and another ending
    // appended (garbage, Close, Stall, an odd line).
    TestScript& Truncate(std::size_t count);

    struct Responder {
        LineMatch match;
        std::string bytes {};
    };
    const std::vector<ScriptStep>& Steps() const { return m_Steps; }
    const std::vector<Responder>& Responders() const { return m_Responders; }

private:
    std::string Join(std::initializer_list<std::string> lines) const;
    std::vector<ScriptStep> m_Steps;
    std::vector<Responder> m_Responders;
    std::string m_LineEnd = "\n";
};

// The client's prepared password: lowercase hex SHA-1 of the build's salt and the typed text.
std::string PreparedPassword(const std::string& typed);
// The PASS answer to a seed: the first 2*floor(L/2) hex characters (at most 40) of the SHA-1
// of the seed followed by the prepared password.
std::string PassValue(const std::string& seed, const std::string& prepared);

// The registry server's side: "REGISTRY", then the client's "CLIENT <tag> ID <user>" and the
// answer. A CLIENT line that does not fit gets "FAILURE Unknown client" and the script stalls.
// Steps: 0 send REGISTRY, 1 expect CLIENT, 2 the answer.
struct RegistryDialogue {
    std::string versionTag {};               // expected tag; empty accepts any
    std::string user {};                     // expected ID (lower case); empty accepts any
    std::string redirectHost = "127.0.0.1";
    uint16_t redirectPort = 0;
    std::string failure {};                  // when not empty: "FAILURE <failure>" instead of HOST
    bool silent = false;                  // takes the CLIENT line and answers nothing

    TestScript Build() const;
};

enum class LoginOutcome {
    Accept,            // "CONNECT OK"
    Refuse,            // "CONNECT FAIL|MSG=<message>"
    AlreadyLoggedIn,   // "CONNECT FAIL|MSG=ID already exists!"
    ErrorCode,         // "@ERR|MSG=<message>|CODE=<code>"
    RefuseBare,        // "CONNECT FAIL"
    Silent,            // no answer to PASS
};

// The login server's side: LOGIN; PROTOCOL 0.1 -> PROTOCOL OK; USER -> SEED; PASS -> outcome.
// A wrong PASS gets "CONNECT FAIL|MSG=<wrongPassword>"; a wrong PROTOCOL or USER line stalls.
// Steps: 0 send LOGIN, 1 expect PROTOCOL 0.1, 2 send PROTOCOL OK, 3 expect USER, 4 send SEED,
// 5 expect PASS, 6 the outcome.
struct LoginDialogue {
    std::string user {};                     // expected user name (lower case); empty accepts any
    std::string password {};                 // typed password; hashed with the salt
    std::string preparedPassword {};         // used instead when not empty
    std::string seed = "7c1e5a9b3d0f24681ace13579bdf02468ace1357";
    LoginOutcome outcome = LoginOutcome::Accept;
    std::string message = "Login refused";
    std::string code = "12";
    std::string wrongPassword = "Wrong user name or password";

    TestScript Build() const;
};

class TestServer {
public:
    explicit TestServer(TestScript script = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    static constexpr const char* kHost = "127.0.0.1";
    uint16_t Port() const { return m_Listener.Port(); }

    // Sends to the newest open connection now, whatever its script is doing.
    void Push(const std::string& line);
    void PushRaw(const std::string& bytes);
    // Closes every open connection from the server's side.
    void CloseConnections();

    // Every line received on every connection in arrival order, without its line end.
    std::vector<std::string> Lines() const;
    std::vector<std::string> LinesOf(std::size_t connection) const;
    // The exact bytes received on one connection.
    std::string Bytes(std::size_t connection) const;
    // Lines that no step or responder took, and strict steps missed.
    std::vector<std::string> Unexpected() const;
    std::size_t Connections() const;
    bool ScriptFinished(std::size_t connection) const;
    bool PeerClosed(std::size_t connection) const;

    // A point in the received lines: a wait from a mark sees only lines that came after it.
    std::size_t Mark() const;

    // Each waits until the condition holds or the timeout passes; false on timeout.
    // WaitForLine looks at every line ever received; WaitForLineAfter only at lines after `mark`,
    // which is what a test that waits for a request sent again needs.
    bool WaitForLine(const LineMatch& match, Millis timeout = Millis(10000)) const;
    bool WaitForLineAfter(std::size_t mark, const LineMatch& match,
                          Millis timeout = Millis(10000)) const;
    bool WaitForLineAfter(std::size_t mark, const std::string& exact,
                          Millis timeout = Millis(10000)) const
    {
        return WaitForLineAfter(mark, Exact(exact), timeout);
    }
    bool WaitForLine(const std::string& exact, Millis timeout = Millis(10000)) const
    {
        return WaitForLine(Exact(exact), timeout);
    }
    // Waits until a line after `mark` that matches has been taken by its connection's script
    // and the steps it set going have run (its answer sent, or nothing to send); a Push made
    // after that follows the answer on the wire, so the client reads them in that order.
    bool WaitForAnswerAfter(std::size_t mark, const LineMatch& match, Millis timeout = Millis(10000)) const;
    bool WaitForAnswerAfter(std::size_t mark, const std::string& exact, Millis timeout = Millis(10000)) const
    {
        return WaitForAnswerAfter(mark, Exact(exact), timeout);
    }
    bool WaitForConnections(std::size_t count, Millis timeout = Millis(10000)) const;
    bool WaitForScriptEnd(std::size_t connection = 0, Millis timeout = Millis(10000)) const;
    bool WaitForPeerClose(std::size_t connection = 0, Millis timeout = Millis(10000)) const;

private:
    struct Session;
    void RunSession(Session* session);
    std::size_t Record(Session* session, const std::string& line);
    void MarkAnswered(std::size_t index);
    bool Answer(Session* session, const std::string& bytes);
    template <class Predicate> bool WaitUntil(Predicate predicate, Millis timeout) const;

    TestScript m_Script;
    std::atomic<bool> m_Stop { false };
    LoopbackListener m_Listener { m_Stop };

    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    std::vector<std::unique_ptr<Session>> m_Sessions;
    std::vector<std::string> m_Lines;
    std::vector<bool> m_Answered;    // beside m_Lines: the script has taken the line
    std::vector<std::string> m_Unexpected;
};

} // namespace testnet
