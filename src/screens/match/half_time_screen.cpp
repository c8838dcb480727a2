/*
 * Builds the half-time screen's widgets and runs its per-frame match watch. The constructor lays
 * out the panels, the rating list with its scroll bar, the name, balance and score texts, four
 * shirt pictures and two buttons. It also adds the tactics pop-up and its three cyclers, the
 * substitutes pop-up and, when present, the shared "CommonScr" frame. Show blanks the texts and
 * shirts, hides both pop-ups, and sets the cyclers from the club's stored tactics. Update takes at
 * most one event per frame from the match-day queue. It leaves for "MatchDayScr" when the second
 * half starts or for "MatchStatsScr" at the final whistle.
 */
#include "screens/match/half_time_screen.h"

#include "data/accessors.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "screens/match/substitute_screen.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

// Every text made here uses white "mbRoman16" text; only the back colour varies.
CTextObject* Text(const std::string& name, const std::string& text, uint32_t backColour)
{
    return new CTextObject(name, text, "mbRoman16", CColour(backColour), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                           false, "");
}

CSelectButton* Button(const std::string& name, const std::string& caption, const std::string& help)
{
    // Each button gets hover help text and "generic\\nographic" as its picture.
    auto* button = new CSelectButton(name, caption, GetFont("mbRoman16"), 400, 300, "generic\\nographic");
    button->SetHelpText(help);
    return button;
}

} // namespace

CHalfTimeScreen::CHalfTimeScreen() : CScreen("HalfTimeScr")
{
    // This back colour is shared by the four team-name texts.
    constexpr uint32_t kNameBack = 0x864B55AFu;
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("Main_Box", "", 0, 0));
    AddChild(new CStaticGraphic("Score", "", 0, 0));
    // The rating list is kept as a member so FillStatistics can empty and refill it. The scroll
    // list box attached below scrolls it.
    m_RatingList = new CListBox("MainLB", "", 8, CColour(0u));
    AddChild(m_RatingList);
    AddChild(new CScrollListBox("ScrlLBox", m_RatingList));
    AddChild(Text("HomeName", "Home Team", kNameBack));
    AddChild(Text("AwayName", "Away Team", kNameBack));
    AddChild(new CStaticGraphic("Pitch", "", 0, 0));
    AddChild(Text("Balance", "24%\n\n\n50%\n\n\n26%", 0u));
    AddChild(Text("TheScore", "0 : 0", 0u));
    AddChild(Text("PHomeName", "Home Team", kNameBack));
    AddChild(Text("PAwayName", "Away Team", kNameBack));
    // The shirts come in two pairs, and FillStatistics gives each pair the same two pictures.
    for (const char* shirt : {"HomeShirt1", "AwayShirt1", "HomeShirt2", "AwayShirt2"})
        AddChild(new CStaticGraphic(shirt, "", 0, 0));
    AddChild(Button("SubstituteBut", "", "Select a player to replace during the match"));
    AddChild(Button("TacticsBut", "Change Tactics", "Alter your teams tactics during the match"));

    // Here the button named "TacticsCancel" is the one that sends.
    const CTacticsPopUpParts tactics = BuildTacticsPopUp("TacticsCancel", "TacticsSubmit");
    // Keeping the pop-up and its three cyclers as members lets Tactics() rebuild the bundle for
    // the shared tactics helpers.
    m_TacticsPopUp = tactics.popUp;
    m_FormationCycler = tactics.formation;
    m_StyleCycler = tactics.style;
    m_AggressionCycler = tactics.aggression;
    AddChild(m_TacticsPopUp);
    // The substitutes pop-up is a child of this screen; SubstitutesEvent shows, submits and hides
    // it.
    m_Substitutes = new CSubstituteScreen();
    AddChild(m_Substitutes);
    // The shared frame is added only when an object named "CommonScr" is found.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CHalfTimeScreen::~CHalfTimeScreen() = default;

CTacticsPopUpParts CHalfTimeScreen::Tactics() const
{
    // The bundle is built fresh on each call from the four members.
    return {m_TacticsPopUp, m_FormationCycler, m_StyleCycler, m_AggressionCycler};
}

void CHalfTimeScreen::Show()
{
    CScreen::Show();
    SendEvent("TimeChangeScreen", "");
    DisableRedraw();
    // Both pop-ups are closed on every show, so none stays open from the previous half time.
    m_Substitutes->HideAndRedraw();
    m_TacticsPopUp->HideAndRedraw();
    SendEvent("TheScore", "ChangeText=");
    // The balance gets a placeholder, different from the constructor's text, until FillStatistics
    // replaces it.
    SendEvent("Balance", "ChangeText=50%\n\n\n0%\n\n\n50%");
    for (const char* name : {"HomeName", "AwayName", "PHomeName", "PAwayName"}) SendEvent(name, "ChangeText=");
    for (const char* shirt : {"HomeShirt1", "AwayShirt1", "HomeShirt2", "AwayShirt2"})
        SendEvent(shirt, "ChangeGraphic=generic\\invisible");
    EnableRedraw();

    // The stored tactics are copied under the record's lock and then put into the cyclers. The
    // pop-up therefore opens on the club's current choices.
    CTeamData* club = GetMyTeam();
    club->Lock();
    m_FormationCode = club->FORMATION;
    m_StyleCode = club->STYLE;
    m_Aggression = club->AGGRESSION;
    club->Unlock();
    SelectStoredTactics(Tactics(), m_FormationCode, m_StyleCode, m_Aggression);
}

void CHalfTimeScreen::Update()
{
    CMatchDayData& match = GetUserData()->MatchDay;
    CMatchEventRecord event;
    bool taken = false;
    std::string recordId;
    {
        CRecordLock hold(match);
        // Only the front event is taken, and later events wait for later frames.
        if (!match.Events.empty()) {
            event = match.Events.front();
            match.Events.pop_front();
            taken = true;
        }
        // m_MatchId becomes empty when no match is in progress. recordId keeps MatchID either way
        // for the statistics request below.
        m_MatchId = match.InProgress != 0 ? match.MatchID : std::string();
        recordId = match.MatchID;
    }

    // Only a state change to "SECOND" moves back to the match-day screen, after PrematchFlag is
    // cleared under the lock.
    if (taken && event.Type == kMatchStateChange && event.State == "SECOND") {
        {
            CRecordLock hold(match);
            match.PrematchFlag = 0;
        }
        SwitchScreen("MatchDayScr", "MATCHID", m_MatchId);
    } else if (taken && event.Type == kMatchFinalWhistle) {
        // The match ended without a second half here: go on to the statistics as the match-day
        // screen would at full time, rather than wait for a state that never comes.
        {
            CRecordLock hold(match);
            // The countdown and in-progress flag are cleared before leaving, so the next update
            // here sets m_MatchId empty.
            match.Countdown = 0;
            match.InProgress = 0;
        }
        CMatchStatsData& stats = GetUserData()->MatchStats;
        {
            CRecordLock hold(stats);
            // Arrived is cleared before the request, so the flag reports only a reply that comes
            // after it.
            stats.Arrived = false;
        }
        SendToServer("GETMATCHSTATS|ID=" + recordId);
        SwitchScreen("MatchStatsScr", "", "");
    }
    CScreenObject::Update();
}
