#include "shell/screen_table.h"

#include "screens/club/first_team_screen.h"
#include "screens/club/home_screen.h"
#include "screens/club/tactics_screen.h"
#include "screens/login/boot_room_screen.h"
#include "screens/match/match_day_screen.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <string>

// A screen whose own class has not been written yet is a plain CScreen of its name, so that
// switching to it, its layout and its events already work.
const char* const kScreenNames[27] = {
    "CommonScr",     "HomeScr",        "LoginScr",      "IntroScr",       "FirstTeamScr",
    "MatchDayScr",   "TeamOfWeekScr",  "PrematchAnimScr", "MatchStatsScr", "TablesScr",
    "TrainingScr",   "CupEnglishScr",  "CupEuroScr",    "CupLeagueScr",   "CupChampionScr",
    "FixtureScr",    "FriendlyScr",    "CharityScr",    "EmailScr",       "SquadScr",
    "TacticsScr",    "HalfTimeScr",    "FPlyrScr",      "DiaryScr",       "HeadToHeadScr",
    "NewsScr",       "BootRoomScr",
};

namespace {

CScreen* MakeScreen(const std::string& name)
{
    if (name == "BootRoomScr") return new CBootRoomScreen;
    if (name == "HomeScr") return new CHomeScreen;
    if (name == "FirstTeamScr") return new CFirstTeamScreen;
    if (name == "TacticsScr") return new CTacticsScreen;
    if (name == "MatchDayScr") return new CMatchDayScreen;
    return new CScreen(name);
}

} // namespace

void BuildScreens()
{
    for (const char* name : kScreenNames) RegisterScreen(MakeScreen(name));
}
