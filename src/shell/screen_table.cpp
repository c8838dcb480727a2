#include "shell/screen_table.h"

#include "screens/competition/cups_screen.h"
#include "screens/frame/common_screen.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <cstring>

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

bool CarriesFrame(const char* name)
{
    for (const char* framed : kFramedScreens)
        if (std::strcmp(name, framed) == 0) return true;
    return false;
}

class CFramedScaffold : public CScreen {
public:
    explicit CFramedScaffold(const char* name) : CScreen(name)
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
bool IsCupsScreen(const char* name)
{
    for (const char* cups : {"CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr", "FixtureScr",
                             "FriendlyScr", "CharityScr"})
        if (std::strcmp(name, cups) == 0) return true;
    return false;
}

} // namespace

void BuildScreens()
{
    // The frame first: every in-game screen finds it by name.
    RegisterScreen(new CCommonScreen());
    for (const char* name : kScreenNames) {
        if (std::strcmp(name, "CommonScr") == 0) continue;
        if (IsCupsScreen(name)) RegisterScreen(new CCupsScreen(name));
        else if (CarriesFrame(name)) RegisterScreen(new CFramedScaffold(name));
        else RegisterScreen(new CScreen(name));
    }
}
