#pragma once
// "MatchDayScr": the live match of the own club, replayed from the match-day queue one event a
// frame: score board, scorers, clock, balance of play, a commentary ticker with sound cues,
// crowd and chants, referee and goal movies, and the in-match tactics and substitutes pop-ups.
#include "data/rows.h"
#include "ui/screen.h"

#include <cstdint>
#include <string>
#include <vector>

class CListBox;
class CListButton;
class CPopUp;
class CStaticGraphic;
class CSubstituteScreen;
class CTextObject;
class CVideoObject;

extern const char* const g_DigitNames[10];
extern bool g_MatchMoviePlaying;
extern int g_CommentaryPauseMs;
extern int g_CrowdChantSet;
extern std::string g_MatchSquadOrder;

// "generic\" + the digit's name; a score outside 0 to 9 names "generic\" + its decimal text.
std::string ScoreDigitPicture(int score);

class CMatchDayScreen : public CScreen {
public:
    CMatchDayScreen();
    ~CMatchDayScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void AddEventLine(const std::string& text);
    void UpdateBalance(const std::string& balance);
    void SetPlayerStatus(const std::string& player, const std::string& letter, const std::string& club);
    void ApplySubstitution(const std::string& in, const std::string& out, const std::string& club);
    void ApplyTactics(const std::string& previousOrder);
    // Cuts a bracket at the reveal position out of text and plays it when it is a sound cue;
    // false when the window holds none.
    bool PlaySoundCue(std::string& text, unsigned& revealed, unsigned& step);

    bool IsRequestPending() const { return m_RequestPending; }
    bool IsTickerIdle() const { return m_TickerText.empty(); }
    const std::string& GetMatchId() const { return m_MatchId; }
    CSubstituteScreen* GetSubstitutes() const { return m_Substitutes; }
    CPopUp* GetTacticsPopUp() const { return m_TacticsPopUp; }

    // A request the server never answers no longer holds the pop-ups after this long.
    static constexpr uint32_t kRequestTimeoutMs = 30000;

private:
    void TickerStep();
    void ChantChance(int volume);
    void ActOn(const CMatchEventRecord& event, const std::string& ownClub);
    void CatchUp(const CMatchEventRecord& event);
    void ApplyClock(const std::string& time);
    void ShowNames();
    void ShowScore(const CMatchEventRecord& event, bool catchUp);
    void StopAllChannels();
    void SetRequestPending();
    void OpenTacticsPopUp();
    void SendTactics();
    void StartMovie(const std::string& name);
    void StartRefereeMovie();
    // The backdrop stays while any event clip is open, and its going redraws the commentary.
    void HideClipBackdropAfterClips();
    std::string MinuteLine(const CMatchEventRecord& event) const;

    CListBox* m_EventsList = nullptr;
    bool m_NamesShown = false;
    CPopUp* m_TacticsPopUp = nullptr;
    CTextObject* m_HomeShort = nullptr;
    CTextObject* m_AwayShort = nullptr;
    CStaticGraphic* m_TextFader = nullptr;
    // Covers the commentary box behind an event clip, so no line shows cut beside it.
    CStaticGraphic* m_ClipBackdrop = nullptr;
    std::vector<CVideoObject*> m_EventClips;
    bool m_RefereeMovieFinished = false;
    int m_EndPhase = 0;
    bool m_RequestPending = false;
    uint32_t m_RequestSentAt = 0;
    uint32_t m_LastRevealTime = 0;
    uint32_t m_LineStartTime = 0;
    std::string m_CrowdFolder;
    std::string m_MatchId;
    // The match whose lines the board holds: coming back to it (after half time) keeps them.
    std::string m_BoardMatchId;
    std::string m_FormationCode;
    std::string m_Aggression;
    std::string m_StyleCode;
    CTextObject* m_CurrentLine = nullptr;
    CListButton* m_FormationCycler = nullptr;
    CListButton* m_StyleCycler = nullptr;
    CListButton* m_AggressionCycler = nullptr;
    CSubstituteScreen* m_Substitutes = nullptr;
    unsigned m_Revealed = 0;
    std::string m_TickerText;
    std::string m_LineName;
    bool m_CatchUp = false;
    int m_LastClock = 0;
    CMatchEventRecord m_Current;
};
