/*
 * Builds the live match screen and prepares it each time it is shown. The constructor creates the
 * score board, texts, events list, buttons, tactics pop-up and substitutes screen; on models other
 * than 2 it also adds the clip backdrop and the event and ball movies. Show resets the state of
 * each showing and keeps the board of a running match shown before, unless the match changed or is
 * being caught up. It also picks the crowd sound from the competition name, and in catch-up it
 * feeds the queued match events through CatchUp and ApplyClock.
 */
#include "screens/match/match_day_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/match/match_tactics_popup.h"
#include "screens/match/substitute_screen.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

// Picture names for the score digits 0 to 9, indexed by digit.
const char* const g_DigitNames[10] = {"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};
bool g_MatchMoviePlaying = false;
int g_CommentaryPauseMs = 0;
int g_CrowdChantSet = 0;
std::string g_MatchSquadOrder;

namespace {

constexpr uint32_t kBoardColour = 0xFFFFC873u;
constexpr uint32_t kBlack = 0xFF000000u;

CTextObject* BoardText(const std::string& name, const std::string& text, const std::string& font,
                       uint32_t colour)
{
    return new CTextObject(name, text, font, CColour(0u), CColour(colour), 100, 100, 100, 30, false, "");
}

CSelectButton* Button(const std::string& name, const std::string& caption, const std::string& font,
                      const std::string& help)
{
    auto* button = new CSelectButton(name, caption, GetFont(font), 100, 100, "generic\\nographic");
    if (!help.empty()) button->SetHelpText(help);
    return button;
}

struct Crowd {
    const char* contains;
    const char* folder;
    int chantSet;
};

// Searched in order, and the first entry whose text the competition name contains wins: "1ST"
// comes before "PREM", so a name containing both uses chant set 1.
const Crowd kCrowds[] = {
    {"1ST", "premiership\\", 1}, {"PREM", "premiership\\", 0}, {"3RD", "conference\\", 3},
    {"CON", "conference\\", 3},  {"CHAMP", "european\\", 2},   {"UEFA", "european\\", 2},
};

} // namespace

std::string ScoreDigitPicture(int score)
{
    // Scores 0 to 9 map to word pictures, so 3 gives "generic\\three"; any other score, negative
    // included, uses the number itself, so 12 gives "generic\\12".
    if (score >= 0 && score <= 9) return std::string("generic\\") + g_DigitNames[score];
    return "generic\\" + std::to_string(score);
}

CMatchDayScreen::CMatchDayScreen() : CScreen("MatchDayScr")
{
    // Model 2 gets no clip backdrop, event clips or ball; m_ClipBackdrop then stays null, which
    // Show checks.
    const bool movies = g_Model != 2;
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("ScoreBrd", "", 0, 0));
    AddChild(new CStaticGraphic("MatchPitch", "", 0, 0));
    AddChild(new CStaticGraphic("HmeScr", "", 0, 0));
    AddChild(new CStaticGraphic("AwyScr", "", 0, 0));
    AddChild(BoardText("Div", "Division", "DotMatrix20", kBoardColour));
    AddChild(BoardText("ScorerH", "NA", "DotMatrix18", kBoardColour));
    AddChild(BoardText("ScorerA", "NA", "DotMatrix18", kBoardColour));
    AddChild(BoardText("HomeTm", "Home Team", "DotMatrix20", kBoardColour));
    AddChild(BoardText("AwayTm", "Away Team", "DotMatrix20", kBoardColour));
    AddChild(BoardText("MatchTime", "00:00", "DotMatrix20", kBoardColour));
    AddChild(BoardText("Balance", "24%\n\n\n50%\n\n\n26%", "mbRoman16", kBlack));
    m_HomeShort = BoardText("HomeTm2", "Home Team", "mbRoman16", kBlack);
    AddChild(m_HomeShort);
    m_AwayShort = BoardText("AwayTm2", "Away Team", "mbRoman16", kBlack);
    AddChild(m_AwayShort);
    m_EventsList = new CListBox("MtchEvntsLB", "", 1, CColour(0u));
    AddChild(m_EventsList);
    m_TextFader = new CStaticGraphic("MatchTextFader", "", 0, 0);
    AddChild(m_TextFader);

    // The tactics pop-up is built before the buttons and added after the movies. The sending
    // button says so; the captions of the two were the wrong way round.
    const CTacticsPopUpParts tactics = BuildTacticsPopUp("TacticsSubmit", "TacticsCancel");
    m_TacticsPopUp = tactics.popUp;
    m_FormationCycler = tactics.formation;
    m_StyleCycler = tactics.style;
    m_AggressionCycler = tactics.aggression;

    AddChild(Button("SubstituteBut", "", "mbRoman16", "Select a player to replace during the match"));
    AddChild(Button("TacticsBut", "Change Tactics", "mbRoman16", "Alter your teams tactics during the match"));
    if (movies) {
        m_ClipBackdrop = new CStaticGraphic("ClipBackdrop", "", 0, 0);
        AddChild(m_ClipBackdrop);
        // Clips are stored in this order: index 2 holds Ref3 (red card) and index 3 holds Ref2
        // (yellow card), and the goal clips follow at indices 5 to 12.
        m_EventClips = {new CVideoObject("Ref0", "movies\\refhalf.bik", false, true, false),
                        new CVideoObject("Ref1", "movies\\refsubst.bik", false, true, false),
                        new CVideoObject("Ref3", "movies\\refred.bik", false, true, false),
                        new CVideoObject("Ref2", "movies\\refyell.bik", false, true, false),
                        new CVideoObject("Ref4", "movies\\stretcher.bik", false, true, false)};
        for (int n = 1; n <= 8; ++n)
            m_EventClips.push_back(new CVideoObject("Goal" + std::to_string(n),
                                                    "movies\\goal" + std::to_string(n) + ".bik", false, true, false));
        for (CVideoObject* clip : m_EventClips) AddChild(clip);
        AddChild(new CVideoObject("Ball", "movies\\kolpr.bik", true, true, false));
    }
    AddChild(m_TacticsPopUp);
    m_Substitutes = new CSubstituteScreen();
    AddChild(m_Substitutes);
    // The shared "CommonScr" frame is attached last, and only if FindObject finds it.
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
    g_MatchMoviePlaying = false;
}

CMatchDayScreen::~CMatchDayScreen() = default;

void CMatchDayScreen::Show()
{
    const bool sound = g_Model != 2;
    // These are reset first, so a movie still playing, a finished referee clip, a commentary pause
    // or an end phase does not carry over from a previous showing.
    g_MatchMoviePlaying = false;
    m_RefereeMovieFinished = false;
    g_CommentaryPauseMs = 0;
    m_EndPhase = 0;

    CTeamData* club = GetMyTeam();
    club->Lock();
    const std::string ownId = club->ID;
    club->Unlock();
    // The own club ID is copied under the lock, and the request is sent after unlocking.
    SendToServer("GETTEAM|ID=" + ownId);
    SendEvent("TimeChangeScreen", "");

    m_RequestPending = false;
    CScreen::Show();
    m_Substitutes->Hide();
    m_TacticsPopUp->Hide();
    if (m_ClipBackdrop != nullptr) m_ClipBackdrop->Hide();
    if (!sound) m_TextFader->Hide();

    CMatchDayData& match = GetUserData()->MatchDay;
    match.Lock();
    const bool started = match.InProgress != 0;
    const std::string division = match.Division;
    const std::string matchId = match.MatchID;
    m_CatchUp = match.PrematchFlag != 0;
    match.Unlock();
    // Example: coming back during match 42 while it runs and is not being caught up keeps the
    // balance, scorers and events; a different ID, an empty ID, a match not yet started or a
    // catch-up clears them.
    const bool sameMatch = started && !m_CatchUp && !matchId.empty() && matchId == m_BoardMatchId;
    // Stored on every showing, so the next showing compares against this one.
    m_BoardMatchId = matchId;

    m_LastClock = 0;
    m_NamesShown = false;
    for (const char* name : {"AwayTm", "AwayTm2", "HomeTm", "HomeTm2"}) SendEvent(name, "ChangeText= ");
    if (!sameMatch) {
        SendEvent("Balance", "ChangeText=50%\n\n\n0%\n\n\n50%");
        for (const char* name : {"ScorerH", "ScorerA"}) SendEvent(name, "ChangeText= ");
    }
    m_EventsList->Arrange(0, 0);
    m_EventsList->Arrange(100, 0);

    club->Lock();
    m_FormationCode = club->FORMATION;
    m_StyleCode = club->STYLE;
    m_Aggression = club->AGGRESSION;
    g_MatchSquadOrder = club->PLAYERS;
    club->Unlock();

    // Before kick-off both score pictures show zero; a running match keeps its current pictures.
    if (!started) {
        SendEvent("HmeScr", "ChangeGraphic=generic\\zero");
        SendEvent("AwyScr", "ChangeGraphic=generic\\zero");
    }

    if (!sameMatch) {
        m_EventsList->DeleteChildren();
        m_CurrentLine = nullptr;
        // A new list starts with a single line of three blank lines, and m_CurrentLine is cleared
        // together with the old children.
        AddEventLine("\n\n\n");
    }

    SelectStoredTactics({m_TacticsPopUp, m_FormationCycler, m_StyleCycler, m_AggressionCycler}, m_FormationCode,
                        m_StyleCode, m_Aggression);

    const std::string competition = GetUserData()->CompetitionName(division);
    // These defaults hold when no crowd entry matches and when sound is off.
    m_CrowdFolder = "division2\\";
    g_CrowdChantSet = 1;
    if (sound) {
        for (const Crowd& crowd : kCrowds) {
            if (competition.find(crowd.contains) != std::string::npos) {
                m_CrowdFolder = crowd.folder;
                g_CrowdChantSet = crowd.chantSet;
                break;
            }
        }
        const std::string loop = "sounds\\" + m_CrowdFolder + "loop.wav";
        PlaySoundFadeIn(LoadSound(loop.c_str(), true), true, 0, 100, 0);
    }

    if (sound) SendEvent("Ball", "START");

    if (!m_CatchUp) return;
    // Applies queued events while more than one remains, so the newest stays in the queue: with
    // five queued, four are applied. The lock is held only to pop an event, and CatchUp and
    // ApplyClock run without it.
    for (;;) {
        CMatchEventRecord event;
        {
            CRecordLock hold(match);
            if (match.Events.size() <= 1) break;
            event = match.Events.front();
            match.Events.pop_front();
        }
        m_Current = event;
        CatchUp(event);
        ApplyClock(event.Time);
    }
}
