#pragma once
// The statistics screen and the frame's statistics and ratings pop-ups on the shared game
// world: MATCHSTATS lines pushed by the scripted server or answered to GETMATCHSTATS.
#include "data/accessors.h"
#include "data/user_data.h"
#include "support/game_world.h"
#include "support/wait_until.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A MATCHSTATS line of match 77 between clubs 10 and 20; changes replace or add keys.
inline std::string StatsLine(const std::map<std::string, std::string>& changes = {})
{
    std::map<std::string, std::string> keys = {
        {"ID", "77"}, {"ATTENDANCE", "500"}, {"MOM", "105"}, {"BALANCE", "30 45 25"}, {"WINNER", "10"},
        {"TEAM1", "10"}, {"TEAM2", "20"}, {"MANAGERPOINTS1", "12"}, {"MANAGERPOINTS2", "4"},
        {"PLAYERS1", "101 102 103"}, {"PFORM1", "7 6 8"}, {"PGOALS1", "1 0 0"}, {"PCARDS1", "N N N"},
        {"PLAYERS2", "201 202"}, {"PFORM2", "5 6"}, {"PGOALS2", "0 0"}, {"PCARDS2", "N N"},
    };
    // The eleven statistics in order; side 1 gets 10 + i and side 2 gets 20 + i, so SHOTSON1=10,
    // OFFSIDES1=14 and SCORE2=30.
    const char* const stats[] = {"SHOTSON", "SHOTSOFF", "CORNERS", "FOULS", "OFFSIDES", "TACKLESWON",
                                 "TACKLESLOST", "YCARDS", "RCARDS", "SUBS", "SCORE"};
    for (int i = 0; i < 11; ++i) {
        keys[std::string(stats[i]) + "1"] = std::to_string(10 + i);
        keys[std::string(stats[i]) + "2"] = std::to_string(20 + i);
    }
    // Changes are applied last, so they overwrite defaults and can add keys.
    for (const auto& [key, value] : changes) keys[key] = value;
    std::string line = "MATCHSTATS";
    // std::map iterates in key order, so the line's keys come out alphabetically.
    for (const auto& [key, value] : keys) line += "|" + key + "=" + value;
    return line;
}

inline std::string TextIn(const std::string& parent, const std::string& name)
{
    CScreenObject* object = FindObject(parent)->FindChild(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

inline std::string PictureIn(const std::string& parent, const std::string& name)
{
    auto* picture = dynamic_cast<CStaticGraphic*>(FindObject(parent)->FindChild(name));
    return picture != nullptr ? picture->GetGraphicName() : "<none>";
}

struct StatsWorld : ::testing::Test {
    void TearDown() override { SetWaitLimitForTests(30000); }

    void LogIn(const testnet::TestScript& extra = {}) { ASSERT_TRUE(world.LogIn(extra)); }

    // Pushes a statistics line and waits until the store holds it.
    void PushStats(const std::string& line, const std::string& id = "77")
    {
        CMatchStatsData& stats = GetUserData()->MatchStats;
        {
            CRecordLock hold(stats);
            // Clearing Arrived under the lock before the push stops the wait from passing on a
            // record that came earlier; the ID check also skips a record of another match.
            stats.Arrived = false;
        }
        world.Server().Push(line);
        ASSERT_TRUE(WaitUntil([&] {
            CRecordLock hold(stats);
            return stats.Arrived && stats.Record.ID == id;
        }));
    }

    void Enter(const std::string& screen)
    {
        SwitchScreen(screen, "", "");
        ASSERT_TRUE(world.StepUntil([&] { return GetCurrentScreenName() == screen; }));
        // One more step after the switch lets the new screen build its contents.
        world.App().Step();
    }

    std::vector<std::string> Lines(size_t mark, const std::string& prefix)
    {
        std::vector<std::string> lines;
        for (const std::string& line : world.LinesSince(mark))
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }

    gameworld::GameWorld world;
};

} // namespace
