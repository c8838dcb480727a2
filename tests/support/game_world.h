#pragma once
// A scripted game world for screen tests: the login chain of manager 12 "Mara Tolvey" and
// club 10 "Tarnwick Rovers" (players 101 to 117), manager 34 with club 20 and its squad,
// manager 56 with club 30, responders for every GETTEAM, GETPLAYER and GETMANAGER of what
// it knows, and lookup files that name the same players and clubs. The client is the headless
// application with the game directory that the build assembles (pictures, fonts, layouts).
#include "support/app_harness.h"
#include "support/test_server.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gameworld {

constexpr const char* kUser = "mara";
constexpr const char* kPassword = "pw";
constexpr const char* kWorld = "Kelvor Vale";
constexpr const char* kVersion = "FOOTBALL 2.1";

// "101 102 ... 117": the own club's PLAYERS.
std::string OwnSquad();
// The MANAGER, TEAM and PLAYER lines of the world, as the server sends them.
std::string ManagerLine(const std::string& id);
std::string TeamLine(const std::string& id);
// The PLAYER table (opening, header, rows, ".") for a club's squad.
std::vector<std::string> PlayerTable(const std::string& clubId);

// The game directory's archives and layouts, the world's lookup files, and the given extras.
AppOptions WorldOptions();
// Login, INIT, and the responders; GETSTADIUM of the own stadium is answered too.
testnet::TestScript WorldScript();

// The application, the server and the login, for one test.
class GameWorld {
public:
    explicit GameWorld(const AppOptions& options = WorldOptions());
    ~GameWorld();

    // Connects and logs in; true once the own club holds all 17 players. `more` adds to the
    // world's script (responders of the test's own).
    bool LogIn(const std::function<void(testnet::TestScript&)>& more = {});
    // The same with a prepared script whose responders answer beside the world's.
    bool LogIn(const testnet::TestScript& extra);
    // Main-loop passes until done() holds (bounded); true when it did.
    bool StepUntil(const std::function<bool()>& done);
    // Lines the server received since the mark.
    std::vector<std::string> LinesSince(size_t mark) const;
    size_t Mark() const;
    // Waits until the server has answered every request the client sent before the call, so
    // that a line the test pushes next reaches the client after those replies and no late
    // reply undoes it. Asks for a club of its own to know when that is.
    bool WaitForReplies();

    AppHarness& App() { return *m_App; }
    testnet::TestServer& Server() { return *m_Server; }

private:
    std::unique_ptr<AppHarness> m_App;
    std::unique_ptr<testnet::TestServer> m_Server;
};

} // namespace gameworld
