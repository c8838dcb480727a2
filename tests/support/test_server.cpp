/*
 * Implements a scripted, line-oriented test server and the builders that produce its scripts.
 * TestScript collects ordered steps (Expect, Send, Pause, Close, Stall) and Responders through
 * chained calls. The dialogue builders assemble registry and login exchanges from them, hashing
 * passwords with the build-supplied TARNWICK_PASSWORD_SALT. Each accepted connection runs the
 * whole script from its first step in its own thread: it splits incoming bytes into lines, matches
 * them against the current Expect or the Responders, and records lines, raw bytes, unexpected
 * lines and answered flags under m_Mutex. Every change notifies m_Changed, which the Wait methods
 * block on with a timeout.
 */
#include "support/test_server.h"

#include "support/sha1_hex.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <regex>
#include <utility>

#ifndef TARNWICK_PASSWORD_SALT
#error "TARNWICK_PASSWORD_SALT must come from the build, as for the client"
#endif

namespace testnet {

namespace {

std::string RegexEscape(const std::string& text)
{
    // A backslash goes before every ECMAScript special character, so user text inside a Pattern
    // matches literally: "v1.2" becomes "v1\.2".
    static const std::string kSpecial = "\\^$.|?*+()[]{}";
    std::string out;
    for (char c : text) {
        if (kSpecial.find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// ---- LineMatch ---------------------------------------------------------------------------

bool LineMatch::Matches(const std::string& line) const
{
    if (!pattern)
        return line == text;
    // The regex is compiled on every call, and regex_match must cover the whole line, not just
    // part of it.
    return std::regex_match(line, std::regex(text, std::regex::ECMAScript));
}

std::string LineMatch::Describe() const
{
    // Gives a readable form of the match, e.g. "pattern /USER .+/" or "\"PROTOCOL 0.1\"".
    return pattern ? "pattern /" + text + "/" : "\"" + text + "\"";
}

LineMatch Exact(std::string text)
{
    return LineMatch { std::move(text), false };
}

LineMatch Pattern(std::string regex)
{
    return LineMatch { std::move(regex), true };
}

// ---- TestScript --------------------------------------------------------------------------

std::string TestScript::Join(std::initializer_list<std::string> lines) const
{
    // Every line, the last included, gets the current line ending, so an empty list gives an empty
    // string.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + m_LineEnd;
    return bytes;
}

TestScript& TestScript::Expect(LineMatch match)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Expect;
    step.match = std::move(match);
    m_Steps.push_back(std::move(step));
    return *this;
}

TestScript& TestScript::OrElse(std::initializer_list<std::string> lines)
{
    // Applies to the most recent Expect only; with no Expect yet, the call changes nothing. A
    // strict Expect answers a mismatching line with `otherwise` and then stalls the script.
    for (auto it = m_Steps.rbegin(); it != m_Steps.rend(); ++it) {
        if (it->kind == ScriptStep::Kind::Expect) {
            it->strict = true;
            it->otherwise = Join(lines);
            break;
        }
    }
    return *this;
}

TestScript& TestScript::Send(const std::string& line)
{
    return SendRaw(line + m_LineEnd);
}

TestScript& TestScript::Send(std::initializer_list<std::string> lines)
{
    return SendRaw(Join(lines));
}

TestScript& TestScript::SendTable(const std::string& opening, const std::string& header,
                                  const std::vector<std::string>& rows)
{
    // An opening line, a header line, the rows, then a line holding only ".", all ended with the
    // current line ending.
    std::string bytes = opening + m_LineEnd + header + m_LineEnd;
    for (const std::string& row : rows)
        bytes += row + m_LineEnd;
    bytes += "." + m_LineEnd;
    return SendRaw(bytes);
}

TestScript& TestScript::SendRaw(const std::string& bytes)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Send;
    step.bytes = bytes;
    m_Steps.push_back(std::move(step));
    return *this;
}

TestScript& TestScript::Pause(Millis duration)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Pause;
    step.pause = duration;
    m_Steps.push_back(std::move(step));
    return *this;
}

TestScript& TestScript::Close()
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Close;
    m_Steps.push_back(std::move(step));
    return *this;
}

TestScript& TestScript::Stall()
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Stall;
    m_Steps.push_back(std::move(step));
    return *this;
}

TestScript& TestScript::Respond(LineMatch match, std::initializer_list<std::string> lines)
{
    m_Responders.push_back(Responder { std::move(match), Join(lines) });
    return *this;
}

TestScript& TestScript::LineEnd(std::string end)
{
    m_LineEnd = std::move(end);
    return *this;
}

TestScript& TestScript::Append(const TestScript& more)
{
    // The other script's steps were already joined with its own line ending; this script's LineEnd
    // is not changed.
    m_Steps.insert(m_Steps.end(), more.m_Steps.begin(), more.m_Steps.end());
    m_Responders.insert(m_Responders.end(), more.m_Responders.begin(), more.m_Responders.end());
    return *this;
}

TestScript& TestScript::Truncate(std::size_t count)
{
    // Keeps the first `count` steps; a larger count changes nothing, and Responders are never
    // removed.
    if (count < m_Steps.size())
        m_Steps.resize(count);
    return *this;
}

// ---- Dialogues ---------------------------------------------------------------------------

std::string PreparedPassword(const std::string& typed)
{
    // The salt is prefixed to the typed password before SHA-1, matching what the client is
    // expected to send.
    return Sha1Hex(std::string(TARNWICK_PASSWORD_SALT) + typed);
}

std::string PassValue(const std::string& seed, const std::string& prepared)
{
    // The hash is cut to the seed's length rounded down to even, at most 40 characters. A
    // 7-character seed gives 6 characters, and a 50-character seed gives all 40.
    std::size_t length = std::min<std::size_t>(40, seed.size() / 2 * 2);
    return Sha1Hex(seed + prepared).substr(0, length);
}

TestScript RegistryDialogue::Build() const
{
    TestScript script;
    script.Send("REGISTRY");
    // An empty version tag or user matches anything; given values are escaped so they match
    // exactly.
    std::string tag = versionTag.empty() ? ".*" : RegexEscape(versionTag);
    std::string id = user.empty() ? ".*" : RegexEscape(user);
    // A wrong CLIENT line is answered with FAILURE and the script stalls, so no redirect follows.
    script.Expect(Pattern("CLIENT " + tag + " ID " + id)).OrElse({ "FAILURE Unknown client" });
    if (silent)
        script.Stall();
    else if (!failure.empty())
        script.Send("FAILURE " + failure);
    else
        script.Send("HOST " + redirectHost + " PORT " + std::to_string(redirectPort));
    return script;
}

TestScript LoginDialogue::Build() const
{
    // A given preparedPassword is used as is and skips the salted hash of `password`.
    std::string prepared = preparedPassword.empty() ? PreparedPassword(password) : preparedPassword;
    TestScript script;
    script.Send("LOGIN");
    // An empty OrElse makes the step strict with nothing to send: a wrong line just stalls the
    // dialogue.
    script.Expect("PROTOCOL 0.1").OrElse({});
    script.Send("PROTOCOL OK");
    script.Expect(user.empty() ? Pattern("USER .+") : Exact("USER " + user)).OrElse({});
    script.Send("SEED " + seed);
    // The expected PASS value is derived from this same seed, so a client that hashes differently
    // gets the wrongPassword refusal and then silence.
    script.Expect("PASS " + PassValue(seed, prepared)).OrElse({ "CONNECT FAIL|MSG=" + wrongPassword });
    switch (outcome) {
    case LoginOutcome::Accept:
        script.Send("CONNECT OK");
        break;
    case LoginOutcome::Refuse:
        script.Send("CONNECT FAIL|MSG=" + message);
        break;
    case LoginOutcome::AlreadyLoggedIn:
        script.Send("CONNECT FAIL|MSG=ID already exists!");
        break;
    case LoginOutcome::ErrorCode:
        script.Send("@ERR|MSG=" + message + "|CODE=" + code);
        break;
    case LoginOutcome::RefuseBare:
        script.Send("CONNECT FAIL");
        break;
    case LoginOutcome::Silent:
        script.Stall();
        break;
    }
    return script;
}

// ---- TestServer --------------------------------------------------------------------------

struct TestServer::Session {
    std::thread thread;
    std::mutex sendMutex;           // guards fd against a Push while the session closes it
    int fd = -1;
    // Set by CloseConnections from a test thread; the session's own loop performs the close.
    std::atomic<bool> closeRequested { false };
    // Under the server's mutex:
    std::string bytes;
    std::vector<std::string> lines;
    // True once the session has run past its last step.
    bool finished = false;
    bool peerClosed = false;
    // Cleared after the socket is closed; PushRaw skips sessions no longer open.
    bool open = true;
};

TestServer::TestServer(TestScript script)
    : m_Script(std::move(script))
{
    // Adding the session under m_Mutex and notifying lets WaitForConnections see it at once.
    m_Listener.Start([this](int fd) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        StartSession(m_Sessions, fd, [this](Session* session) { RunSession(session); });
        m_Changed.notify_all();
    });
}

TestServer::~TestServer()
{
    // The flag is set before the joins, because session loops return only when they see m_Stop or
    // their connection ends.
    m_Stop = true;
    m_Listener.Join();
    JoinSessions(m_Mutex, m_Sessions);
}

bool TestServer::Answer(Session* session, const std::string& bytes)
{
    // The fd check under sendMutex stops a send after closeSession has closed the socket; the
    // result is false then or when sending fails.
    std::lock_guard<std::mutex> lock(session->sendMutex);
    return session->fd >= 0 && SendAll(session->fd, bytes, &m_Stop);
}

std::size_t TestServer::Record(Session* session, const std::string& line)
{
    // The line goes to both the per-connection list and the global list. m_Answered grows in step
    // with m_Lines, so the returned global index addresses both.
    std::lock_guard<std::mutex> lock(m_Mutex);
    session->lines.push_back(line);
    m_Lines.push_back(line);
    m_Answered.push_back(false);
    m_Changed.notify_all();
    return m_Lines.size() - 1;
}

void TestServer::MarkAnswered(std::size_t index)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answered[index] = true;
    m_Changed.notify_all();
}

// Each connection walks the steps with its own `position`. Pauses do not block, so the socket
// keeps being read and recorded during a pause. Lines that arrive meanwhile queue in `waiting` and
// are handled one at a time once the pause ends.
void TestServer::RunSession(Session* session)
{
    const std::vector<ScriptStep>& steps = m_Script.Steps();
    std::size_t position = 0;
    bool stalled = false;
    // True while a Pause step is in progress; pauseEnd is fixed when the step is first reached.
    bool pausing = false;
    std::chrono::steady_clock::time_point pauseEnd;
    std::string partial;
    // Lines not handled yet (they wait out a Pause), with their place in m_Lines.
    std::deque<std::pair<std::string, std::size_t>> waiting;

    auto markFinished = [&] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        session->finished = true;
        m_Changed.notify_all();
    };
    auto closeSession = [&](bool byPeer) {
        {
            std::lock_guard<std::mutex> lock(session->sendMutex);
            // sendMutex keeps a concurrent Push from writing to the socket while it is closed.
            CloseSocket(session->fd);
        }
        std::lock_guard<std::mutex> lock(m_Mutex);
        session->open = false;
        session->peerClosed = byPeer;
        m_Changed.notify_all();
    };
    auto unexpected = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Unexpected.push_back(line);
        m_Changed.notify_all();
    };
    auto respond = [&](const std::string& line) {
        // Responders are tried in the order they were added, and the first match answers.
        for (const TestScript::Responder& responder : m_Script.Responders()) {
            if (responder.match.Matches(line)) {
                Answer(session, responder.bytes);
                return true;
            }
        }
        return false;
    };
    // Runs steps until one needs a line; false when the script closed the connection.
    auto runSteps = [&] {
        while (!stalled && position < steps.size()) {
            const ScriptStep& step = steps[position];
            switch (step.kind) {
            case ScriptStep::Kind::Expect:
                return true;
            case ScriptStep::Kind::Send:
                Answer(session, step.bytes);
                ++position;
                break;
            case ScriptStep::Kind::Pause:
                if (!pausing) {
                    pausing = true;
                    pauseEnd = std::chrono::steady_clock::now() + step.pause;
                }
                // Returning here keeps the Pause step current; later calls resume it until
                // pauseEnd passes.
                if (std::chrono::steady_clock::now() < pauseEnd)
                    return true;
                pausing = false;
                ++position;
                break;
            case ScriptStep::Kind::Close:
                ++position;
                // A Close that is the last step also counts as finishing the script.
                if (position == steps.size())
                    markFinished();
                closeSession(false);
                return false;
            case ScriptStep::Kind::Stall:
                stalled = true;
                ++position;
                break;
            }
        }
        // Reached on each call once all steps are done, so `finished` is set repeatedly. A stall
        // with steps left never sets it.
        if (position == steps.size())
            markFinished();
        return true;
    };
    // Lines handled whose answer may still wait out a Pause; they count as answered once the
    // steps after them have run.
    std::vector<std::size_t> taken;
    // Example: Expect A, Pause 100 ms, Send B. Line A is taken, and runSteps stops in the pause,
    // so nothing is marked. Once the pause ends and B is sent, A is marked answered.
    auto settle = [&] {
        if (pausing)
            return;
        for (std::size_t index : taken)
            MarkAnswered(index);
        taken.clear();
    };
    auto handleLine = [&](const std::string& line) {
        // After a stall, lines are recorded by Record but neither answered nor listed as
        // unexpected.
        if (stalled)
            return;
        if (position < steps.size() && steps[position].kind == ScriptStep::Kind::Expect) {
            const ScriptStep& step = steps[position];
            if (step.match.Matches(line)) {
                ++position;
                return;
            }
            if (respond(line))
                return;
            unexpected(line);
            // In strict mode the failed line is still listed as unexpected before `otherwise` is
            // sent.
            if (step.strict) {
                Answer(session, step.otherwise);
                stalled = true;
            }
            return;
        }
        // With no Expect current, for example after the script ended, only Responders can answer.
        if (!respond(line))
            unexpected(line);
    };

    // Steps run before anything is read, so a script that begins with Send speaks first.
    if (!runSteps())
        return;
    while (!m_Stop) {
        // Checked once per pass, so a close request takes effect within about one 20 ms wait.
        if (session->closeRequested) {
            closeSession(false);
            return;
        }
        // runSteps runs after each queued line, so the next line meets the steps that the previous
        // one unlocked. Draining stops as soon as a Pause begins.
        while (!pausing && !waiting.empty()) {
            const auto [line, index] = std::move(waiting.front());
            waiting.pop_front();
            handleLine(line);
            taken.push_back(index);
            const bool open = runSteps();
            settle();
            if (!open)
                return;
        }
        // Shorter waits during a pause let it end close to pauseEnd. A timeout still runs the
        // steps, which is how pauses finish on a quiet connection.
        if (!WaitReadable(session->fd, Millis(pausing ? 2 : 20))) {
            const bool open = runSteps();
            settle();
            if (!open)
                return;
            continue;
        }
        char chunk[4096];
        ssize_t n = ::recv(session->fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            // A last line without a newline is still recorded, and it is marked answered at once
            // because no step runs after it.
            if (!partial.empty())
                MarkAnswered(Record(session, partial));
            closeSession(true);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            session->bytes.append(chunk, static_cast<std::size_t>(n));
        }
        partial.append(chunk, static_cast<std::size_t>(n));
        std::size_t lf;
        while ((lf = partial.find('\n')) != std::string::npos) {
            // Only LF ends a line, and one CR before it is dropped: "USER x\r\n" and "USER x\n"
            // both give "USER x".
            std::size_t end = (lf > 0 && partial[lf - 1] == '\r') ? lf - 1 : lf;
            std::string line = partial.substr(0, end);
            partial.erase(0, lf + 1);
            const std::size_t index = Record(session, line);
            waiting.emplace_back(std::move(line), index);
        }
        const bool open = runSteps();
        settle();
        if (!open)
            return;
    }
    // Reached only when m_Stop is set.
    closeSession(false);
}

void TestServer::Push(const std::string& line)
{
    // Always ends with "\n", whatever line ending the script uses.
    PushRaw(line + "\n");
}

void TestServer::PushRaw(const std::string& bytes)
{
    Session* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Picks the most recently added session that is still open; with none open, the bytes are
        // dropped.
        for (auto it = m_Sessions.rbegin(); it != m_Sessions.rend(); ++it) {
            if ((*it)->open) {
                target = it->get();
                break;
            }
        }
    }
    if (target != nullptr)
        Answer(target, bytes);
}

void TestServer::CloseConnections()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Only sets flags and returns without waiting; each session closes itself on its next loop
    // pass.
    for (auto& session : m_Sessions)
        session->closeRequested = true;
}

std::vector<std::string> TestServer::Lines() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // All connections' lines in the order they were recorded.
    return m_Lines;
}

std::vector<std::string> TestServer::LinesOf(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return connection < m_Sessions.size() ? m_Sessions[connection]->lines : std::vector<std::string> {};
}

std::string TestServer::Bytes(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return connection < m_Sessions.size() ? m_Sessions[connection]->bytes : std::string {};
}

std::vector<std::string> TestServer::Unexpected() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unexpected;
}

std::size_t TestServer::Connections() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Sessions.size();
}

bool TestServer::ScriptFinished(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return connection < m_Sessions.size() && m_Sessions[connection]->finished;
}

bool TestServer::PeerClosed(std::size_t connection) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return connection < m_Sessions.size() && m_Sessions[connection]->peerClosed;
}

template <class Predicate>
bool TestServer::WaitUntil(Predicate predicate, Millis timeout) const
{
    // Every state change in the sessions notifies m_Changed, and the predicate runs under m_Mutex
    // each time it wakes.
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, timeout, predicate);
}

bool TestServer::WaitForLine(const LineMatch& match, Millis timeout) const
{
    // Lines recorded before the call count too; use Mark with WaitForLineAfter to see only new
    // ones.
    return WaitUntil([&] {
        return std::any_of(m_Lines.begin(), m_Lines.end(),
                           [&](const std::string& line) { return match.Matches(line); });
    }, timeout);
}

std::size_t TestServer::Mark() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The index the next recorded line will get, for the *After waits.
    return m_Lines.size();
}

bool TestServer::WaitForLineAfter(std::size_t mark, const LineMatch& match, Millis timeout) const
{
    return WaitUntil([&] {
        return mark < m_Lines.size() &&
               std::any_of(m_Lines.begin() + static_cast<std::ptrdiff_t>(mark), m_Lines.end(),
                           [&](const std::string& line) { return match.Matches(line); });
    }, timeout);
}

bool TestServer::WaitForAnswerAfter(std::size_t mark, const LineMatch& match, Millis timeout) const
{
    return WaitUntil([&] {
        // A line counts only once settle has marked it answered, meaning the script's sends that
        // follow it have gone out.
        for (std::size_t i = mark; i < m_Lines.size(); ++i)
            if (m_Answered[i] && match.Matches(m_Lines[i])) return true;
        return false;
    }, timeout);
}

bool TestServer::WaitForConnections(std::size_t count, Millis timeout) const
{
    // Counts every session ever accepted, including those already closed.
    return WaitUntil([&] { return m_Sessions.size() >= count; }, timeout);
}

bool TestServer::WaitForScriptEnd(std::size_t connection, Millis timeout) const
{
    return WaitUntil([&] { return connection < m_Sessions.size() && m_Sessions[connection]->finished; },
                     timeout);
}

bool TestServer::WaitForPeerClose(std::size_t connection, Millis timeout) const
{
    return WaitUntil([&] { return connection < m_Sessions.size() && m_Sessions[connection]->peerClosed; },
                     timeout);
}

} // namespace testnet
