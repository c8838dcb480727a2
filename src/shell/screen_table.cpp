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

// The in-game screens carry the common frame as their last child and let its clock catch up
// whenever they are shown.
const char* const kFramedScreens[22] = {
    "HomeScr",       "FirstTeamScr", "MatchDayScr",    "TeamOfWeekScr", "MatchStatsScr", "TablesScr",
    "TrainingScr",   "CupEnglishScr", "CupEuroScr",    "CupLeagueScr",  "CupChampionScr", "FixtureScr",
    "FriendlyScr",   "CharityScr",   "EmailScr",       "SquadScr",      "TacticsScr",    "HalfTimeScr",
    "FPlyrScr",      "DiaryScr",     "HeadToHeadScr",  "NewsScr",
};

bool CarriesFrame(const std::string& name)
{
    for (const char* framed : kFramedScreens)
        if (name == framed) return true;
    return false;
}

// Until its own class is written, an in-game screen is a plain screen with the frame.
class CFramedScaffold : public CScreen {
public:
    explicit CFramedScaffold(const std::string& name) : CScreen(name)
    {
        if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
    }
    void Show() override
    {
        CScreen::Show();
        SendEvent("TimeChangeScreen", "");
    }
};

// The seven layouts of the cups and fixtures screen.
bool IsCupsScreen(const std::string& name)
{
    for (const char* cups : {"CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr", "FixtureScr",
                             "FriendlyScr", "CharityScr"})
        if (name == cups) return true;
    return false;
}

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
    if (name == "PrematchAnimScr") return new CPrematchAnimScreen;
    if (name == "NewsScr") return new CNewsScreen;
    if (name == "SquadScr") return new CSquadScreen;
    if (name == "TablesScr") return new CTablesScreen;
    if (name == "TacticsScr") return new CTacticsScreen;
    if (name == "TeamOfWeekScr") return new CTeamOfWeekScreen;
    if (name == "TrainingScr") return new CTrainingScreen;
    if (IsCupsScreen(name)) return new CCupsScreen(name);
    if (CarriesFrame(name)) return new CFramedScaffold(name);
    return new CScreen(name);
}

} // namespace

void BuildScreens()
{
    // "CommonScr" comes first in the table: every in-game screen finds the frame by name.
    for (const char* name : kScreenNames) RegisterScreen(MakeScreen(name));
}
