/*
 * Supplies the head-to-head tests with scripted server replies, extra player and club names,
 * lookups under the head-to-head screen, and a world that drives the screen on a controlled clock.
 * Replies answers previous-meeting questions for clubs 20 and 40 to 42, the statistics of each
 * meeting and of match 77, the squads of clubs 40 to 42, and their player rows. HeadToHeadOptions
 * adds names for those players, and HeadToHeadWorld builds the game world from these options.
 * Enter must run before Frame or Next: it pins the time zone and clock, logs in with Replies and
 * switches screen. The destructor clears the test time source again.
 */
#pragma once
// The head-to-head screen on the shared game world (club 10 with manager 12; club 20 with manager
// 34), with its meetings answered, and the clubs 40 to 42 whose squads show the panels' rules;
// kick-off times in UTC.
#include "data/match_day.h"
#include "match_day_fixture.h"
#include "screens/match/head_to_head_screen.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// Server times and kick-off texts at and past the ends of int, with the next-match alert time
// each must give.
struct KickOffAtLimit {
    int serverTime;
    const char* kickOff;
    int alert;
};
// Expected alerts: a kick-off of "2147483647" gives INT_MAX - 10800. Kick-offs at or below INT_MIN
// give INT_MIN. With a server time of INT_MAX, both "0" and the unreadable "soon" give INT_MAX. A
// server time of INT_MIN with kick-off "0" gives INT_MIN + 600000.
inline const KickOffAtLimit kKickOffsAtIntLimits[] = {
    {5000000, "2147483647", INT_MAX - 10800},
    {5000000, "-2147483648", INT_MIN},
    {5000000, "-99999999999", INT_MIN},
    {INT_MAX, "0", INT_MAX},
    {INT_MAX, "soon", INT_MAX},
    {INT_MIN, "0", INT_MIN + 600000},
};

// True once a next-match record is in the store (bounded).
inline bool NextMatchStored()
{
    // The lock is taken only inside the predicate, so it is released between the polls that
    // WaitUntil makes.
    CNextData& next = GetUserData()->Next;
    return WaitUntil([&] {
        CRecordLock hold(next);
        return !next.Rows.empty();
    });
}

// ID, skill, days injured, matches suspended.
struct Squad {
    const char* club;
    const char* players;
    std::vector<std::string> rows;
};

// Club 41's player list begins with "0", which has no row, and then twelve real players, of whom
// 421 and 422 are the most skilled. Player 405 is both injured and suspended, 431 is injured, and
// 432 is suspended for four matches.
inline const Squad kSquads[] = {
    {"40", "401 402 403 404 405",
     {"401|50|0|0", "402|90|0|2", "403|80|0|0", "404|80|0|0", "405|85|5|1"}},
    {"41", "0 411 412 413 414 415 416 417 418 419 420 421 422",
     {"411|50|0|0", "412|50|0|0", "413|50|0|0", "414|50|0|0", "415|50|0|0", "416|50|0|0", "417|50|0|0",
      "418|50|0|0", "419|50|0|0", "420|50|0|0", "421|95|0|0", "422|99|0|0"}},
    {"42", "431 432", {"431|70|3|0", "432|60|0|4"}},
};

// Puts a newline between lines but none after the last, so an empty vector gives an empty string.
inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

inline testnet::TestScript Replies()
{
    using testnet::Exact;
    using testnet::Pattern;
    testnet::TestScript script;
    // Clubs 40 to 42 all share meetings 503 to 506, and 506 is given no statistics reply.
    script.Respond(Exact("GETPREVMEETINGS|TEAM=20"), {"PREVMEETINGS|TEAM=20|MATCHES=501 502"});
    for (const char* club : {"40", "41", "42"})
        script.Respond(Exact(std::string("GETPREVMEETINGS|TEAM=") + club),
                       {std::string("PREVMEETINGS|TEAM=") + club + "|MATCHES=503 504 505 506"});
    script.Respond(Exact("GETMATCHSTATS|ID=503"), {"MATCHSTATS|ID=503|TEAM1=40|TEAM2=10|SCORE1=1|SCORE2=1"});
    script.Respond(Exact("GETMATCHSTATS|ID=504"), {"MATCHSTATS|ID=504|TEAM1=10|TEAM2=40|SCORE1=3|SCORE2=0"});
    script.Respond(Exact("GETMATCHSTATS|ID=505"), {"MATCHSTATS|ID=505|TEAM1=40|TEAM2=10|SCORE1=0|SCORE2=2"});
    script.Respond(Exact("GETMATCHSTATS|ID=501"), {"MATCHSTATS|ID=501|TEAM1=10|TEAM2=20|SCORE1=2|SCORE2=1"});
    script.Respond(Exact("GETMATCHSTATS|ID=77"),
                   {"MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=1|SCORE2=0|BALANCE=60 10 30|PLAYERS1=101 102|"
                    "PLAYERS2=201|PFORM1=7 8|PFORM2=6|PGOALS1=1 0|PGOALS2=0|PCARDS1=|PCARDS2=Y"});
    script.Respond(Exact("GETMATCHSTATS|ID=502"), {"MATCHSTATS|ID=502|TEAM1=20|TEAM2=10|SCORE1=0|SCORE2=3"});
    // A header row, then one row per player. For example, "401|50|0|0" of club 40 becomes
    // "401|40|Player 401|50|0|0|7", so the name is "Player 401" and the squad number is 7.
    std::vector<std::string> players{"PLAYER", "ID|TEAM|NAME|SKILL|INJDAYS|SUSPMATCHES|SQUAD_NUMBER"};
    for (const Squad& squad : kSquads) {
        script.Respond(Exact(std::string("GETTEAM|ID=") + squad.club),
                       {std::string("TEAM|ID=") + squad.club + "|MANAGER=0|NAME=Club " + squad.club +
                        "|FORMATION=442|NATIONALITY=EN|PLAYERS=" + squad.players});
        for (const std::string& row : squad.rows) {
            const std::string id = row.substr(0, row.find('|'));
            players.push_back(id + "|" + squad.club + "|Player " + row + "|7");
        }
    }
    // A lone "." closes the table.
    players.push_back(".");
    // Any GETPLAYER whose ID starts with 4 gets the whole table of all three squads.
    script.Respond(Pattern("GETPLAYER\\|ID=4.*"), {JoinLines(players)});
    return script;
}

// The world's names, and names for the squads of clubs 40 to 42.
inline AppOptions HeadToHeadOptions(const std::string& model)
{
    AppOptions options = Options(model);
    // Drops the last character of the world's name file, appends id, Last and First triples, then
    // closes the file with a newline.
    std::string& names = options.files["Data/PLAYERID.TXT"];
    names.pop_back();
    for (const Squad& squad : kSquads)
        for (const std::string& row : squad.rows) {
            const std::string id = row.substr(0, row.find('|'));
            // Player 432 is left without a name.
            if (id != "432") names += "," + id + ",Last" + id + ",First" + id;
        }
    names += "\n";
    // Only club 40 of the added clubs gets a name; 41 and 42 have none in this file.
    options.files["Data/TEAMID.TXT"] = "10,Tarnwick Rovers,20,Hollin Bridge United,30,Marrowgate Athletic,40,Club 40\n";
    return options;
}

inline CScreenObject* Own(const std::string& name)
{
    CScreenObject* screen = FindObject("HeadToHeadScr");
    return screen != nullptr ? screen->FindChild(name) : nullptr;
}

inline std::string Text(const std::string& name)
{
    CScreenObject* object = Own(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

inline bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    // Each wanted line is searched from the last match onward, so it matches the lines in order
    // but not necessarily next to each other. A repeated wanted line can match the same line
    // again: with lines {a, b}, wanted {a, a} gives true.
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
    }
    return true;
}

class HeadToHeadWorld {
public:
    explicit HeadToHeadWorld(const std::string& model) : world(HeadToHeadOptions(model)) {}
    // Later tests then stop reading time from this fixture's clock.
    ~HeadToHeadWorld() { SetTimeSourceForTests(nullptr); }

    // Logs in and shows the first screen (the stadium button's switch unless told otherwise).
    bool Enter(const std::string& first = "HeadToHeadScr")
    {
        // Kick-off texts are then read as UTC, whatever the machine's time zone is.
        setenv("TZ", "UTC", 1);
        tzset();
        // The test clock starts at offset zero and moves only when Frame advances it.
        g_ClockOffset = 0;
        SetTimeSourceForTests(&TestClock);
        // Sets the width of the common screen to 0.
        FindObject("CommonScr")->SetWidth(0);
        if (!world.LogIn(Replies())) return false;
        screen = dynamic_cast<CHeadToHeadScreen*>(FindObject("HeadToHeadScr"));
        // The mark is taken after login, so Sent holds only what the first screen and later steps
        // send.
        mark = world.Mark();
        SwitchScreen(first, "", "");
        return screen != nullptr && world.StepUntil([&] { return GetCurrentScreenName() == first; });
    }

    void Frame(uint32_t ms = 20)
    {
        // Advances the test clock before the step, so each frame sees time move on by ms, 20 by
        // default.
        g_ClockOffset += ms;
        world.App().Step();
    }

    // Pushes a next-match line and runs frames until the screen has taken it.
    bool Next(const std::string& fields)
    {
        // The screen has taken the record once it has emptied the rows. Waiting first for them to
        // fill keeps the step loop from ending before the line has even been stored.
        CNextData& next = GetUserData()->Next;
        world.Server().Push("NEXTMATCH|" + fields);
        if (!NextMatchStored()) return false;
        return world.StepUntil([&] {
            CRecordLock hold(next);
            return next.Rows.empty();
        });
    }

    std::vector<std::string> Sent() const { return world.LinesSince(mark); }

    gameworld::GameWorld world;
    CHeadToHeadScreen* screen = nullptr;
    size_t mark = 0;
};

} // namespace
