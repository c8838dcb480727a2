/*
 * Builds every client screen at start-up. kScreenNames fixes the order, MakeScreen maps each name
 * to its screen class, and BuildScreens registers each object it gets back in table order. The
 * seven cup and fixture names all become CCupsScreen objects, each given its own name. Every other
 * name in the table has a class of its own, so every table entry builds one screen.
 */
#include "shell/screen_table.h"

#include "screens/club/find_player_screen.h"
#include "screens/club/first_team_screen.h"
#include "screens/club/home_screen.h"
#include "screens/club/squad_screen.h"
#include "screens/club/tactics_screen.h"
#include "screens/club/training_screen.h"
#include "screens/competition/cups_screen.h"
#include "screens/competition/diary_screen.h"
#include "screens/competition/mail_screen.h"
#include "screens/competition/news_screen.h"
#include "screens/competition/tables_screen.h"
#include "screens/competition/team_of_week_screen.h"
#include "screens/frame/common_screen.h"
#include "screens/login/boot_room_screen.h"
#include "screens/login/intro_screen.h"
#include "screens/login/login_screen.h"
#include "screens/match/half_time_screen.h"
#include "screens/match/head_to_head_screen.h"
#include "screens/match/match_day_screen.h"
#include "screens/match/match_stats_screen.h"
#include "screens/match/prematch_anim_screen.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <string>

// Every screen of the client, built once at start-up in this order.
const char* const kScreenNames[27] = {
    "CommonScr",     "HomeScr",        "LoginScr",      "IntroScr",       "FirstTeamScr",
    "MatchDayScr",   "TeamOfWeekScr",  "PrematchAnimScr", "MatchStatsScr", "TablesScr",
    "TrainingScr",   "CupEnglishScr",  "CupEuroScr",    "CupLeagueScr",   "CupChampionScr",
    "FixtureScr",    "FriendlyScr",    "CharityScr",    "EmailScr",       "SquadScr",
    "TacticsScr",    "HalfTimeScr",    "FPlyrScr",      "DiaryScr",       "HeadToHeadScr",
    "NewsScr",       "BootRoomScr",
};

namespace {

// The seven layouts of the cups and fixtures screen.
bool IsCupsScreen(const std::string& name)
{
    // A linear scan of the seven names using exact, case-sensitive string matches.
    for (const char* cups : {"CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr", "FixtureScr",
                             "FriendlyScr", "CharityScr"})
        if (name == cups) return true;
    return false;
}

// The names are distinct, so the order of these checks does not matter; a name that no branch
// knows gives nullptr.
CScreen* MakeScreen(const std::string& name)
{
    if (name == "BootRoomScr") return new CBootRoomScreen;
    if (name == "CommonScr") return new CCommonScreen;
    if (name == "DiaryScr") return new CShowDiary;
    if (name == "EmailScr") return new CEmailScreen;
    if (name == "FPlyrScr") return new CFindPScreen;
    if (name == "FirstTeamScr") return new CFirstTeamScreen;
    if (name == "HalfTimeScr") return new CHalfTimeScreen;
    if (name == "HeadToHeadScr") return new CHeadToHeadScreen;
    if (name == "HomeScr") return new CHomeScreen;
    if (name == "IntroScr") return new CIntroScreen;
    if (name == "LoginScr") return new CLoginScreen;
    if (name == "MatchDayScr") return new CMatchDayScreen;
    if (name == "MatchStatsScr") return new CMatchStatsScreen;
    if (name == "NewsScr") return new CNewsScreen;
    if (name == "PrematchAnimScr") return new CPrematchAnimScreen;
    if (name == "SquadScr") return new CSquadScreen;
    if (name == "TablesScr") return new CTablesScreen;
    if (name == "TacticsScr") return new CTacticsScreen;
    if (name == "TeamOfWeekScr") return new CTeamOfWeekScreen;
    if (name == "TrainingScr") return new CTrainingScreen;
    // Seven separate CCupsScreen objects, one per name, each built with the name it is registered
    // under.
    if (IsCupsScreen(name)) return new CCupsScreen(name);
    return nullptr;
}

} // namespace

// A name added to kScreenNames also needs a branch in MakeScreen, or it gets nullptr and is
// silently left out. The size of 27 in both declarations must grow with the table.
void BuildScreens()
{
    // "CommonScr" comes first in the table: every in-game screen finds the frame by name.
    for (const char* name : kScreenNames)
        if (CScreen* screen = MakeScreen(name)) RegisterScreen(screen);
}
