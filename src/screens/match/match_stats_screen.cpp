/*
 * Builds and fills the end-of-match statistics screen. The constructor places each label and data
 * text with a placeholder. Show waits for the statistics record, then looks up both clubs for
 * names, short names, shirts and team links. It then writes every value by sending ChangeText or
 * ChangeGraphic to the named objects. The eleven labels take their captions from g_MatchStatNames,
 * and Show fills the matching HomeStat and AwayStat texts by the same index.
 */
#include "screens/match/match_stats_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/shared/match_stats_wait.h"
#include "screens/shared/number_text.h"
#include "screens/shared/shirt_picture.h"
#include "ui/data_text.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <cstdio>

const char* const g_MatchStatNames[11] = {
    "shots on target",  "shots off target", "corners",      "fouls committed", "offsides",  "passing accuracy",
    "tackling success", "yellow cards",     "red cards",    "subs used",       "score",
};

namespace {

CTextData* Text(const std::string& name, const std::string& key, const std::string& initial)
{
    // Every data text uses the same font and colour. The key names the field and the initial text
    // stays shown until Show replaces it.
    return new CTextData(name, key, initial, "mbRoman14", CColour(0x00000000u));
}

CGraphicText* Label(const std::string& name, const std::string& text, const char* font, uint32_t colour)
{
    auto* label = new CGraphicText(name, text, GetFont(font), 400, 300, 2);
    label->SetTextColour(CColour(colour), false);
    return label;
}

void ChangeText(const std::string& name, const std::string& text)
{
    SendEvent(name, "ChangeText=" + text);
}

} // namespace

std::string AttendanceText(const std::string& attendance)
{
    // No count at all (a reply without one, or none yet) is no crowd of nought: show nothing.
    if (IsBlank(attendance)) return "";
    // Digits are grouped in thousands by ThousandGroupsText.
    return ThousandGroupsText(StringToInt(attendance));
}

std::string BalanceText(const std::string& balance)
{
    // Only the first three tokens are used; any missing one shows as a bare "%".
    CTokenizer pieces(balance, " ");
    const std::string first = pieces.FirstToken();
    const std::string second = pieces.NextToken();
    const std::string third = pieces.NextToken();
    return first + "%\n\n\n" + second + "%\n\n\n" + third + "%";
}

CMatchStatsScreen::CMatchStatsScreen() : CScreen("MatchStatsScr")
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(Label("ManPoints", "Manager Points", "mbRoman18", 0xFF000000u));
    AddChild(Text("HomePts", "HOMEPTS", "200"));
    AddChild(Text("AwayPts", "AWAYPTS", "150"));
    // Not "HomeShirt" and "AwayShirt": those are the frame's club pop-up's, whose pictures
    // would land here too.
    m_HomeShirt = new CStaticGraphic("HomeShirt1", "", 0, 0);
    AddChild(m_HomeShirt);
    m_AwayShirt = new CStaticGraphic("AwayShirt1", "", 0, 0);
    AddChild(m_AwayShirt);
    AddChild(new CStaticGraphic("LHBoxHeader", "", 0, 0));
    m_HomeName = Text("HomeName", "HOMENAME", "Home Club");
    AddChild(m_HomeName);
    m_AwayName = Text("AwayName", "AWAYNAME", "Away Club");
    AddChild(m_AwayName);
    // The InfoBox, HomeStat and AwayStat names carry the index 0 to 10 that Show uses when it
    // fills them.
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        AddChild(Label("InfoBox" + n, g_MatchStatNames[i], "mbRoman14", 0xFFFFFFFFu));
        AddChild(Text("HomeStat" + n, "HOMESTAT" + n, "10" + n));
        AddChild(Text("AwayStat" + n, "AWAYSTAT" + n, "20" + n));
    }
    AddChild(new CStaticGraphic("Attendance", "", 0, 0));
    AddChild(Text("AttendanceText", "ATTENDANCE", "Match Attendance"));
    AddChild(Text("AttendanceVal", "ATTENDANCEVAL", "50,000"));
    AddChild(new CStaticGraphic("Pitch", "", 0, 0));
    AddChild(new CStaticGraphic("HomeShirt2", "", 0, 0));
    AddChild(new CStaticGraphic("AwayShirt2", "", 0, 0));
    AddChild(Text("HomeTeam", "HOMETEAM", "Home"));
    AddChild(Text("AwayTeam", "AWAYTEAM", "Away"));
    AddChild(Text("Balance", "BALANCE", "24%\n\n\n50%\n\n\n26%"));
    auto* ratings = new CSelectButton("PlayerStats", "player stats", GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    ratings->SetHelpText("Check on how the players performed in the match");
    AddChild(ratings);
    // The shared frame is added last, and only when an object named "CommonScr" exists.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CMatchStatsScreen::~CMatchStatsScreen() = default;

void CMatchStatsScreen::Show()
{
    SendEvent("TimeChangeScreen", "");
    CScreen::Show();

    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CMatchStatsRecord record;
    WaitForMatchStats(record);

    struct Side {
        const CMatchStatsSide& stats;
        CStaticGraphic* shirt;
        CTextData* name;
        std::string fullName, shortName, shirtPicture;
    };
    // Names start as a single blank and shirts as empty, which is what shows for a side whose team
    // or club record never arrives.
    Side sides[2] = {{record.Side1, m_HomeShirt, m_HomeName, " ", " ", ""},
                     {record.Side2, m_AwayShirt, m_AwayName, " ", " ", ""}};
    for (Side& side : sides) {
        const std::string& team = side.stats.TEAM;
        // Team links are cleared first, so a side that cannot be looked up keeps no link left from
        // an earlier match.
        side.shirt->SetCommandId("");
        side.name->SetCommandId("");
        // A record that never came names no club to ask for.
        if (team.empty()) continue;
        GetTeamName(StringToInt(team), side.fullName);
        GetShortTeamName(StringToInt(team), side.shortName);
        SendToServer("GETTEAM|ID=" + team);
        CTeamData* club = nullptr;
        // The club is asked for and then waited on; if the wait ends without it, that side keeps
        // no shirt and no link.
        if (!WaitForArrival("TEAM " + team, [&] { return (club = FindTeam(team)) != nullptr; })) continue;
        CRecordLock hold(*club);
        side.shirtPicture = ShirtPictureName(club->NATIONALITY, side.fullName, "_home");
        side.shirt->SetCommandId("TEAM=" + club->ID);
        side.name->SetCommandId("TEAM=" + club->ID);
    }

    // The same shirt picture goes to both the header shirt and the pitch shirt of each side.
    SendEvent("HomeShirt1", "ChangeGraphic=" + sides[0].shirtPicture);
    SendEvent("AwayShirt1", "ChangeGraphic=" + sides[1].shirtPicture);
    SendEvent("HomeShirt2", "ChangeGraphic=" + sides[0].shirtPicture);
    SendEvent("AwayShirt2", "ChangeGraphic=" + sides[1].shirtPicture);
    ChangeText("HomePts", record.Side1.MANAGERPOINTS);
    ChangeText("AwayPts", record.Side2.MANAGERPOINTS);
    ChangeText("HomeName", sides[0].fullName);
    ChangeText("AwayName", sides[1].fullName);
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        ChangeText("HomeStat" + n, StatisticText(record.Side1, i));
        ChangeText("AwayStat" + n, StatisticText(record.Side2, i));
    }
    ChangeText("AttendanceVal", AttendanceText(record.ATTENDANCE));
    ChangeText("HomeTeam", sides[0].shortName);
    ChangeText("AwayTeam", sides[1].shortName);
    ChangeText("Balance", BalanceText(record.BALANCE));
}
