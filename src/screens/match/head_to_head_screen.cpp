/*
 * Provides the pre-match head-to-head screen with its man-marking pop-up, plus two time-formatting
 * helpers. The constructor lays out the match time and type texts, three previous-meeting rows,
 * two team list boxes with shirts and names, and a pop-up of ten rows per side. Show resets the
 * marking state and texts, requests the next match and empties both team IDs and panels.
 * HandleEvent stores the team IDs from "TEAM1" and "TEAM2" events and passes clicks on marking
 * rows to RowClicked. RowClicked moves the marking from step 0 through 1 to 2, and FillPlayerRows
 * rewrites every row with the chosen one marked.
 */
#include "screens/match/head_to_head_screen.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/match/match_fill.h"
#include "screens/shared/date_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Ten rows per side, one per player after the first in the team's list.
constexpr int kMarkingRows = 10;

CTextObject* Text(const std::string& name, const std::string& text)
{
    return new CTextObject(name, text, "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                           false, "");
}

CGraphicText* Label(const std::string& name, int justify, bool black)
{
    auto* label = new CGraphicText(name, " ", GetFont("mbRoman14"), 400, 300, justify);
    if (black) label->SetTextColour(CColour(0xFF000000u), false);
    return label;
}

CSelectButton* Button(const std::string& name, const std::string& caption)
{
    return new CSelectButton(name, caption, GetFont("mbRoman14"), 400, 300, "generic\\nographic");
}

// The row number in the two characters after the prefix; text that starts with no digit is 0.
int RowOf(const std::string& name, size_t prefixLength)
{
    // The start is clamped to the name's length, and at most two characters are read. "MyTeam7"
    // with prefix 6 gives "7", which is 7, while "MyTeamP3" gives "P3", which is 0.
    const std::string digits = name.substr(std::min(prefixLength, name.size()), 2);
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) return 0;
    int row = 0;
    for (char c : digits) {
        // Reading stops at the first non-digit, so "4x" gives 4.
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        row = row * 10 + (c - '0');
    }
    return row;
}

} // namespace

std::string FormatHourMinute(const std::tm& time)
{
    char text[16];
    // The hour and minute are zero-padded and followed by two spaces, so 9:05 becomes "09:05  ".
    std::snprintf(text, sizeof text, "%02d:%02d  ", time.tm_hour, time.tm_min);
    return text;
}

std::string FormatDayMonth(const std::tm& time, bool withMonth)
{
    // The modulo keeps the day and month indexes inside their name tables. The day number is
    // followed by DaySuffix of that number, so the 21st gives "21" plus DaySuffix(21).
    std::string text = std::string(g_DayNames[time.tm_wday % 7]) + " " + std::to_string(time.tm_mday) +
                       DaySuffix(time.tm_mday);
    if (withMonth) text += std::string(" ") + g_MonthNames[time.tm_mon % 12];
    return text;
}

CHeadToHeadScreen::CHeadToHeadScreen() : CScreen("HeadToHeadScr")
{
    for (const char* panel : {"Background", "TitleBox", "TimeBox", "MatchTypeBox"})
        AddChild(new CStaticGraphic(panel, "", 0, 0));
    // The last child added is "MatchTypeBox", so that is the object kept here.
    m_MatchTypeBox = GetChild(GetChildCount() - 1);
    AddChild(Text("Mtime", "00:00"));
    AddChild(Text("Dtime", ""));
    m_MatchType = Text("Ex", "");
    AddChild(m_MatchType);
    AddChild(Text("kotime", "Kick Off"));
    AddChild(new CStaticGraphic("TopBox", "", 0, 0));
    AddChild(Text("PrevMeet", "Three Previous Meetings"));
    // Each of the three meetings gets home-name, score and away-name labels, justified 0, 2 and 1,
    // plus three matching texts.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        m_PrevHomeNames[i] = Label("hTeam" + n, 0, true);
        AddChild(m_PrevHomeNames[i]);
        AddChild(Label("hScore" + n, 2, false));
        m_PrevAwayNames[i] = Label("aTeam" + n, 1, true);
        AddChild(m_PrevAwayNames[i]);
        AddChild(Text("HTeam" + n, " "));
        AddChild(Text("Score" + n, " "));
        AddChild(Text("ATeam" + n, " "));
    }
    AddChild(new CStaticGraphic("BotLBox", "", 0, 0));
    AddChild(new CStaticGraphic("BotLBar", "", 0, 0));
    m_HomePanel = new CListBox("LBL", "", 1, CColour(0u));
    AddChild(m_HomePanel);
    AddChild(new CScrollListBox("SLBL", m_HomePanel));
    AddChild(Label("gHomeTeam", 2, false));
    m_HomeShirt = new CStaticGraphic("HShirt", "", 0, 0);
    AddChild(m_HomeShirt);
    AddChild(new CStaticGraphic("BotRBox", "", 0, 0));
    AddChild(new CStaticGraphic("BotRBar", "", 0, 0));
    m_AwayPanel = new CListBox("LBR", "", 1, CColour(0u));
    AddChild(m_AwayPanel);
    AddChild(new CScrollListBox("SLBR", m_AwayPanel));
    AddChild(Label("gAwayTeam", 2, false));
    m_AwayShirt = new CStaticGraphic("AHShirt", "", 0, 0);
    AddChild(m_AwayShirt);
    m_HomeName = Text("HomeTeam", " ");
    AddChild(m_HomeName);
    m_AwayName = Text("AwayTeam", " ");
    AddChild(m_AwayName);

    m_Help = new CPopUp("Help");
    m_Help->AddChild(new CStaticGraphic("m2mbox", "", 0, 0));
    m_Help->AddChild(Text("status", "Select Man Marker"));
    m_Help->AddChild(Text("Players", "Starting 11"));
    m_Help->AddChild(Text("Opponents", "Expected Starting 11"));
    m_Help->AddChild(Button("Submit", "SUBMIT"));
    m_Help->AddChild(Button("Cancel", "CANCEL"));
    // Each row adds four texts that show their own names until filled, and one "Stopwatch"
    // graphic.
    for (int i = 0; i < kMarkingRows; ++i) {
        const std::string n = std::to_string(i);
        for (const char* prefix : {"MyTeam", "OtherTeam", "MyTeamP", "OtherTeamP"})
            m_Help->AddChild(Text(prefix + n, prefix + n));
        m_Help->AddChild(new CStaticGraphic("Stopwatch", "", 0, 0));
    }
    AddChild(m_Help);
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CHeadToHeadScreen::~CHeadToHeadScreen() = default;

void CHeadToHeadScreen::Show()
{
    // The marking step, the next-match flag and both row choices start fresh on every show.
    m_MarkingStep = 0;
    m_NextMatchTaken = false;
    m_HomeRowChoice = m_AwayRowChoice = -1;

    DisableRedraw();
    SendEvent("status", "ChangeText=Select Man Marker");
    for (const char* text : {"Mtime", "Dtime", "Ex"}) SendEvent(text, "ChangeText=");
    SendEvent("HomeTeam", "ChangeText=");
    // The command IDs are cleared with the texts, so the empty team names carry no command.
    m_HomeName->SetCommandId("");
    SendEvent("AwayTeam", "ChangeText=");
    m_AwayName->SetCommandId("");
    SendEvent("AHShirt", "ChangeGraphic=shirts\\invisible");
    SendEvent("HShirt", "ChangeGraphic=shirts\\invisible");
    EnableRedraw();

    CScreen::Show();
    SendEvent("TimeChangeScreen", "");
    // Only the request is sent here; the team IDs are set later, when "TEAM1" and "TEAM2" events
    // arrive in HandleEvent.
    SendToServer("GETNEXTMATCH");
    CTeamData* club = GetMyTeam();
    {
        CRecordLock hold(*club);
        m_HomeTeamId.clear();
    }
    m_AwayTeamId.clear();
    // Both panels are emptied and the marking pop-up hidden, so nothing from the previous match
    // stays shown.
    m_HomePanel->DeleteChildren();
    m_AwayPanel->DeleteChildren();
    m_Help->HideAndRedraw();
}

void CHeadToHeadScreen::HandleEvent(const std::string& target, const std::string& message)
{
    CScreen::HandleEvent(target, message);
    // The match is by substring, so "MyTeamP4" also lands here; RowOf then reads its row as 0.
    if (target.find("MyTeam") != std::string::npos) {
        // The 6 and 9 are the lengths of "MyTeam" and "OtherTeam", so the row digits follow the
        // prefix.
        if (message == "LUp") RowClicked(true, RowOf(target, 6));
    } else if (target.find("OtherTeam") != std::string::npos) {
        if (message == "LUp") RowClicked(false, RowOf(target, 9));
    } else if (target == "Cancel") {
        if (message != "LUp") return;
        // Cancel goes back to step 0 with no choices and rewrites the rows without marks.
        m_MarkingStep = 0;
        m_HomeRowChoice = m_AwayRowChoice = -1;
        SendEvent("status", "ChangeText=Select Man Marker");
        FillPlayerRows();
    } else if (target == "Submit") {
        if (message != "LUp") return;
        // Submit clears both choices and hides the pop-up, but leaves m_MarkingStep as it is until
        // the next Show.
        m_HomeRowChoice = m_AwayRowChoice = -1;
        m_Help->HideAndRedraw();
    } else if (target == "TEAM1") {
        m_HomeTeamId = message;
    } else if (target == "TEAM2") {
        m_AwayTeamId = message;
    }
}

// The marker is chosen among the own club's rows first, then the marked player among the others.
void CHeadToHeadScreen::RowClicked(bool homeRow, int row)
{
    // A row belongs to the own club when its side matches m_OwnClubAtHome. For example, with the
    // own club away, an "OtherTeam" row has homeRow false and so counts as its own.
    const bool ownRow = homeRow == m_OwnClubAtHome;
    if (m_MarkingStep == 0 && ownRow) {
        SendEvent("status", "ChangeText=Select Man To Mark");
        m_MarkingStep = 1;
    } else if (m_MarkingStep == 1 && !ownRow) {
        SendEvent("status", "ChangeText=Submit or Cancel");
        m_MarkingStep = 2;
    } else {
        // Clicks out of turn are ignored, and so is every click once step 2 is reached.
        return;
    }
    (homeRow ? m_HomeRowChoice : m_AwayRowChoice) = row;
    FillPlayerRows();
}

void CHeadToHeadScreen::FillPlayerRows()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    // Side holds a reference to the team-ID member, so each call sees the IDs as they are now.
    struct Side {
        const std::string& teamId;
        const char* heading;
        const char* rowPrefix;
        int choice;
    };
    const Side sides[2] = {{m_HomeTeamId, "Players", "MyTeam", m_HomeRowChoice},
                           {m_AwayTeamId, "Opponents", "OtherTeam", m_AwayRowChoice}};
    for (const Side& side : sides) {
        // A side with no ID yet is skipped, and its rows keep their previous text.
        if (side.teamId.empty()) continue;
        std::string name, players;
        {
            CTeamData* club = TeamToShow(side.teamId);
            CRecordLock hold(*club);
            name = club->NAME;
            players = club->PLAYERS;
        }
        SendEvent(side.heading, "ChangeText=" + name);
        const std::vector<std::string> ids = SplitAtBlanks(players);
        for (int i = 0; i < kMarkingRows; ++i) {
            // The goalkeeper's place is left out.
            const size_t index = static_cast<size_t>(i) + 1;
            std::string first, surname;
            GetPlayerName(index < ids.size() ? StringToInt(ids[index]) : 0, first, surname);
            // Only the chosen row is wrapped in "{B}" and "{N}". A choice of -1 marks no row.
            const std::string text = i == side.choice ? "{B}" + surname + "{N}" : surname;
            SendEvent(side.rowPrefix + std::to_string(i), "ChangeText=" + text);
        }
    }
}
