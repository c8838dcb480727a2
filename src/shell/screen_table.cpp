#include "shell/screen_table.h"

#include "screens/club/home_screen.h"
#include "screens/club/squad_screen.h"
#include "screens/club/training_screen.h"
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

void BuildScreens()
{
    for (const char* name : kScreenNames) {
        if (std::string(name) == "HomeScr") RegisterScreen(new CHomeScreen);
        else if (std::string(name) == "SquadScr") RegisterScreen(new CSquadScreen);
        else if (std::string(name) == "TrainingScr") RegisterScreen(new CTrainingScreen);
        else RegisterScreen(new CScreen(name));
    }
}
