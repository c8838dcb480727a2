#include "shell/screen_table.h"

#include "screens/club/first_team_screen.h"
#include "screens/club/tactics_screen.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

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

void BuildScreens()
{
    for (const char* name : kScreenNames) {
        const std::string screen = name;
        if (screen == "FirstTeamScr") RegisterScreen(new CFirstTeamScreen());
        else if (screen == "TacticsScr") RegisterScreen(new CTacticsScreen());
        else RegisterScreen(new CScreen(name));
    }
}
