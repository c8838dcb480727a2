/*
 * Lets the player propose a friendly: a date and time that start at the next whole hour and step
 * by a day or by 15 minutes, an opponent picked by name, and a home or away venue. Submitting
 * sends GETFIXTURESLOT. Update polls the FixtureSlot record on each pass and, once a reply has
 * arrived, lists up to three offered times, each with an accept button. Accepting sends
 * FRIENDLYOFFER for that row's time and shows a confirmation dialogue. Offline, submit reports
 * itself unavailable and the arrows only redraw the texts.
 */
#include "screens/competition/friendly_popup.h"

#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_time.h"
#include "screens/shared/number_text.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <vector>

namespace {

constexpr int32_t kDay = 86400;
// 900 seconds is the time selector's 15-minute step.
constexpr int32_t kTimeStep = 900;

CTextObject* Caption(const char* name, const char* text)
{
    return new CTextObject(name, text, "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                           false, "");
}

CListButton* Selector(const char* name, const char* options, const char* help)
{
    CListButton* selector = new CListButton(name, options, "training");
    selector->SetHelpText(help);
    return selector;
}

// Justify is passed on unchanged: the team cell uses 0, and the date and time cells use 2.
CGraphicText* OfferCell(const std::string& name, const std::string& text, int justify, const char* picture)
{
    CGraphicText* cell = new CGraphicText(name, text, GetFont("mbRoman14"), 100, 100, justify);
    cell->SetGraphic(picture);
    cell->SetTextColour(CColour(0xFF000000u), false);
    return cell;
}

} // namespace

CFriendlyPopup::CFriendlyPopup() : CPopUp("FriendlyPopup")
{
    AddChild(new CStaticGraphic("LeftBottomBox", "", 0, 0));
    CSelectButton* submit = new CSelectButton("SubmitBox", "submit", GetFont("mbRoman16"), 0, 0, "generic\\nographic");
    submit->SetHelpText("Send your friendly offer to the other team");
    AddChild(submit);
    AddChild(Caption("FriendlyArrangeName", "Arrange Friendly"));
    AddChild(Caption("FriendlyDateName", "Date"));
    AddChild(Caption("FriendlyTimeName", "Time"));
    AddChild(Caption("FriendlyTeamName", "Team"));
    AddChild(Caption("FriendlyVenueName", "Venue"));
    // The date, time and team selectors start with a single blank option; their texts are set by
    // ShowDateTimeSelection and ShowTeamSelection instead.
    m_DateSelect = Selector("DateSelect", " ,b1", "Choose a date for a friendly fixture");
    m_TimeSelect = Selector("TimeSelect", " ,b1", "Choose a time for a friendly fixture");
    m_TeamSelect = Selector("TeamSelect", " ,b1", "Choose the team that you want to play a friendly against");
    m_VenueSelect =
        Selector("VenueSelect", "Home,V1,Away,V2", "Decide whether you want to play a friendly at home or away");
    AddChild(m_DateSelect);
    AddChild(m_TimeSelect);
    AddChild(m_TeamSelect);
    AddChild(m_VenueSelect);
    AddChild(new CSelectButton("ClosePopupBut", "", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    m_OfferList = new CListBox("FriendlyListBox", "", 5, CColour(0u));
    AddChild(m_OfferList);
    m_Dialogue = new CDialogue("FriendlyPopupDialogue", "", "ButOk=OK");
    AddChild(m_Dialogue);

    // The slot flag is cleared when the popup is built, so a reply that arrived earlier is not
    // listed by the first Update.
    CFixtureSlotData& slot = GetUserData()->FixtureSlot;
    slot.Lock();
    slot.Arrived = false;
    slot.Unlock();
}

CFriendlyPopup::~CFriendlyPopup() = default;

std::string CFriendlyPopup::Venue() const
{
    // Index 1 is Away; any other selection sends HOME.
    return m_VenueSelect->GetSelection() == 1 ? "AWAY" : "HOME";
}

void CFriendlyPopup::Show()
{
    CPopUp::Show();
    if (!g_OfflineMode) ShowTeamSelection(true);

    // The first offer is the next whole hour: at 14:37:20 it is 15:00:00. That time is also the
    // earliest one, below which the selectors cannot move.
    std::tm next = LocalTime(CurrentTime());
    next.tm_min = 0;
    next.tm_sec = 0;
    next.tm_hour += 1;
    m_OfferTime = ClampToInt(MakeLocalTime(next));
    m_EarliestTime = m_OfferTime;

    m_OfferList->DeleteChildren();
    ShowDateTimeSelection();
}

void CFriendlyPopup::ShowTeamSelection(bool pick)
{
    // With no opponent yet, the current name is looked up and then stepped on to the next team by
    // name before the texts are set.
    if (pick && m_OpponentId < 1) {
        const std::string current = m_OpponentName;
        m_OpponentId = FindTeamByName(current.c_str(), m_OpponentName, 0);
        const std::string found = m_OpponentName;
        m_OpponentId = NextTeamByName(found.c_str(), m_OpponentName, 0);
    }
    SendEvent("TeamSelectTxt", "ChangeText=" + m_OpponentName);
    // The command id is set only for a positive team id.
    if (CScreenObject* text = m_TeamSelect->FindChild("TeamSelectTxt"); text != nullptr && m_OpponentId > 0)
        text->SetCommandId("TEAM=" + std::to_string(m_OpponentId));
}

void CFriendlyPopup::ShowDateTimeSelection()
{
    SendEvent("DateSelectTxt", "ChangeText=" + ShortDateText(m_OfferTime));
    SendEvent("TimeSelectTxt", "ChangeText=" + ClockText(m_OfferTime));
}

void CFriendlyPopup::HandleEvent(const std::string& target, const std::string& message)
{
    CPopUp::HandleEvent(target, message);

    if (message.rfind("Setteam", 0) == 0) {
        // The id is whatever follows the eighth character, so "Setteam=42" gives 42; a shorter
        // message passes an empty string.
        m_OpponentId = StringToInt(message.size() > 8 ? message.substr(8) : "");
        GetTeamName(m_OpponentId, m_OpponentName);
        ShowTeamSelection(false);
        return;
    }
    if (message != "LUp") return;
    // Offline, every press is handled here, and nothing reaches OnPress or the server.
    if (g_OfflineMode) {
        if (target == "SubmitBox") {
            SendEvent("WorkingOffline", "Unavailable");
        } else if (target == "ClosePopupBut") {
            HideAndRedraw(); // closing needs no server
        } else if (target.rfind("DateSelect", 0) == 0 || target.rfind("TimeSelect", 0) == 0) {
            // The arrows stay inert offline; the selector's own step blanked its text.
            ShowDateTimeSelection();
        } else if (target.rfind("TeamSelect", 0) == 0) {
            ShowTeamSelection(false);
        }
        return;
    }
    OnPress(target);
}

void CFriendlyPopup::MoveOfferTime(int32_t seconds)
{
    // Near the end of 32-bit time the sum stops at the end instead of wrapping.
    const long long moved = static_cast<long long>(m_OfferTime) + seconds;
    // Forward steps are always taken; a backward step is taken only if it lands at or after
    // m_EarliestTime. From 15:15 with an earliest time of 15:00, a 15-minute step back lands on
    // 15:00, but a day back is refused and the time stays. The texts are redrawn either way.
    if (seconds > 0 || moved >= m_EarliestTime) m_OfferTime = ClampToInt(moved);
    ShowDateTimeSelection();
}

void CFriendlyPopup::OnPress(const std::string& target)
{
    if (target == "SubmitBox") {
        // Without a chosen opponent, submit does nothing.
        if (m_OpponentId > 0) {
            SendToServer("GETFIXTURESLOT|TEAM=" + std::to_string(m_OpponentId) + "|TIME=" + std::to_string(m_OfferTime) +
                         "|VENUE=" + Venue());
            SendEvent("OpenWait", "test");
        }
    } else if (target.find("FriendlyAccept") != std::string::npos) {
        // The row number comes from the target's last character, so "FriendlyAccept2" gives 2;
        // only 0 to 2, the rows that Update can make, are accepted.
        const int n = target.back() - '0';
        if (n < 0 || n > 2) return;
        SendToServer("FRIENDLYOFFER|TEAM=" + std::to_string(m_OpponentId) + "|TIME=" + std::to_string(m_SlotTimes[n]) +
                     "|GROUND=" + Venue());
        CGeneralData& general = GetUserData()->General;
        general.Lock();
        const std::string ownTeam = general.TeamID;
        general.Unlock();
        // The dialogue is shown only when the opponent is not the player's own team, compared as
        // team id strings.
        if (ownTeam != std::to_string(m_OpponentId)) {
            CScreen* screen = dynamic_cast<CScreen*>(GetCurrentScreen());
            // Redrawing of the screen is held off while the dialogue is shown and its text is set;
            // then the dialogue is redrawn once.
            if (screen != nullptr) screen->DisableRedraw();
            m_Dialogue->ShowAndRedraw();
            SendEvent("FriendlyPopupDialogue", "ChangeText=Friendly request submitted to server");
            if (screen != nullptr) screen->EnableRedraw();
            m_Dialogue->Redraw();
        }
    } else if (target == "DateSelectLft") {
        MoveOfferTime(-kDay);
    } else if (target == "DateSelectRht") {
        MoveOfferTime(kDay);
    } else if (target == "TimeSelectLft") {
        MoveOfferTime(-kTimeStep);
    } else if (target == "TimeSelectRht") {
        MoveOfferTime(kTimeStep);
    } else if (target == "TeamSelectLft" || target == "TeamSelectRht") {
        const std::string current = m_OpponentName;
        m_OpponentId = target == "TeamSelectLft" ? PrevTeamByName(current.c_str(), m_OpponentName, 0)
                                                 : NextTeamByName(current.c_str(), m_OpponentName, 0);
        ShowTeamSelection(false);
    } else if (target == "ClosePopupBut") {
        HideAndRedraw();
    }
}

void CFriendlyPopup::Update()
{
    CPopUp::Update();
    CFixtureSlotData& slot = GetUserData()->FixtureSlot;
    slot.Lock();
    // The flag is read and cleared and the record is copied under the lock, so each reply is
    // listed once and the rest of the pass works on the copy.
    const bool arrived = slot.Arrived;
    const CFixtureSlotRecord reply = slot.Record;
    slot.Arrived = false;
    slot.Unlock();
    if (!arrived) return;

    m_OfferList->DeleteChildren();
    // An empty or single-space TIME means no slots: one message row and four blank ones fill the
    // list.
    if (reply.TIME.empty() || reply.TIME == " ") {
        m_OfferList->AddChild(new CTextObject("BLAH", "NO TIMES AVAILABLE", "mbRoman14", CColour(0u), CColour(0u), 0, 0,
                                              200, 20, false, ""));
        for (int i = 0; i < 4; ++i)
            m_OfferList->AddChild(new CTextObject("BLAH", "", "mbRoman14", CColour(0u), CColour(0u), 0, 0, 10, 20, false, ""));
    } else {
        // Only the times the server sent make rows; a missing time is never offered.
        CTokenizer times(reply.TIME, " ");
        // Each token makes five cells: an accept button, a spacer, the team, the date and the
        // time. At most three tokens are read, and an empty token ends the rows, so "1000 2000"
        // makes rows 0 and 1 only.
        for (int i = 0; i < 3; ++i) {
            const std::string token = times.NextToken();
            if (token.empty()) break;
            m_SlotTimes[i] = StringToInt(token);
            const std::string n = std::to_string(i);
            m_OfferList->AddChild(new CSelectButton("FriendlyAccept" + n, "ACCEPT", GetFont("mbRoman14"), 100, 100,
                                                    "generic\\mainmenubutton"));
            m_OfferList->AddChild(new CTextObject("BLAH", "", "mbRoman14", CColour(0u), CColour(0u), 100, 100, 10, 0, false, ""));
            CGraphicText* team = OfferCell("FriendlyTeam" + n, m_OpponentName, 0, "friendly\\team");
            team->SetCommandId("TEAM=" + std::to_string(m_OpponentId));
            m_OfferList->AddChild(team);
            m_OfferList->AddChild(OfferCell("FriendlyDate" + n, ShortDateText(m_SlotTimes[i]), 2, "cupleague\\rdate"));
            m_OfferList->AddChild(OfferCell("FriendlyTime" + n, ClockText(m_SlotTimes[i]), 2, "cupleague\\rtime"));
        }
    }
    // The wait overlay that submit opened is closed once the list has been rebuilt.
    SendEvent("CloseWait", "test");
    m_OfferList->Arrange(0, 0);
    m_OfferList->Redraw();
}
