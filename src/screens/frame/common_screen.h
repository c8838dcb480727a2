#pragma once
// The common frame "CommonScr": one object, built once at start-up, that every in-game screen
// adds as its last child. It carries the header, the clock, the frame buttons, the menus, the
// shared pop-ups and the boxes, and it polls the store for what the server says in between.
#include <cstdint>
#include <ctime>
#include <string>

#include "ui/screen.h"

class CChat;
class CDialogue;
class CFixtureMenu;
class CFriendlyPopup;
class CListBox;
class CMatchStatsPopUp;
class CMenuBut;
class CPopUp;
class CSelectButton;
class CShowPlayerScreen;
class CShowPlayerStats;
class CTextListBox;
class CViewClubScreen;

class CCommonScreen : public CScreen {
public:
    CCommonScreen();
    ~CCommonScreen() override;

    void OnMouseMove(int x, int y) override;
    void OnKeyDown(int vk) override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Prepare() override;
    void Show() override;

    // "hh:mm  Day Nth Month Year" of a local time.
    static std::string FormatClock(const std::tm& local);
    // The same of a server time in the machine's own time zone; empty for a time that the
    // conversion does not take (before 1970, as the server never sends).
    static std::string ClockText(int serverTime);

    // The clock and the mail flash run on the millisecond clock; tests move these back to
    // stand for time passed.
    uint32_t GetLastClockAdvance() const { return m_LastClockAdvance; }
    void SetLastClockAdvance(uint32_t ms) { m_LastClockAdvance = ms; }
    uint32_t GetMailFlashTime() const { return m_MailFlashTime; }
    void SetMailFlashTime(uint32_t ms) { m_MailFlashTime = ms; }
    int GetMailFlashPhase() const { return m_MailFlashPhase; }

private:
    void BuildHeader();
    void BuildButtons();
    void BuildBoxes();
    void SetButtonGreyed(CSelectButton* button, bool greyed);
    void ShowHeader();
    // An event to the frame's children whether or not the frame is shown.
    void TellChildren(const std::string& target, const std::string& message);

    // Per-frame steps.
    void RollMenuUnderBoxes();
    void CloseMenuAtOnce();
    void MatchStartedStep();
    void CountdownStep();
    void ErrorStep();
    void ConnectionStep();
    void NewMailStep();
    void ClockStep();
    void MailFlashStep();
    // Moves the server time on by the whole seconds since the last advance when there are
    // more than `threshold` of them, and shows it.
    void AdvanceClock(unsigned threshold);
    void SendClockText();

    // Event groups; each returns true when the event was its own.
    bool HandleClockEvent(const std::string& target, const std::string& message);
    bool HandleNavigation(const std::string& target, const std::string& message);
    bool HandleQuitting(const std::string& target, const std::string& message);
    bool HandleBoxes(const std::string& target, const std::string& message);
    bool HandlePopUps(const std::string& target, const std::string& message);
    void OnNewMail();
    void OnScreenChanging(const std::string& next);
    void OpenWait(const std::string& message);
    void CloseWait(const std::string& message);
    void OpenHelp(const std::string& text);
    void OnCommandId(const std::string& id);
    void QuitToBootRoom();

    // Filled in by the outbox and telepaging code (their own files).
    void RingFlashStep();
    void OutboxStep();
    bool HandleOutboxEvent(const std::string& target, const std::string& message);
    bool HandleTelepagingEvent(const std::string& target, const std::string& message);
    void AnswerCallOnScreenChange();

    uint32_t m_LastClockAdvance = 0;
    std::string m_OutboxRequest;
    CListBox* m_HelpText = nullptr;
    CListBox* m_WaitText = nullptr;
    CPopUp* m_HelpBox = nullptr;
    CTextListBox* m_OutText = nullptr;
    CMatchStatsPopUp* m_MatchStats = nullptr;
    CShowPlayerStats* m_PlayerStats = nullptr;
    CDialogue* m_ErrorBox = nullptr;
    CPopUp* m_OutboxBox = nullptr;
    CPopUp* m_QuitBox = nullptr;
    CPopUp* m_WaitBox = nullptr;
    CPopUp* m_StartBox = nullptr;
    CPopUp* m_StartedBox = nullptr;
    CSelectButton* m_HomeShirt = nullptr;
    CSelectButton* m_AwayShirt = nullptr;
    CPopUp* m_UnavailableBox = nullptr;
    CPopUp* m_NoDataBox = nullptr;
    CMenuBut* m_Menu = nullptr;
    CFixtureMenu* m_FixtureMenu = nullptr;
    CShowPlayerScreen* m_PlayerPopUp = nullptr;
    CViewClubScreen* m_ClubPopUp = nullptr;
    CFriendlyPopup* m_FriendlyPopUp = nullptr;
    uint32_t m_MailFlashTime = 0;
    int m_MailFlashPhase = 1;
    CSelectButton* m_MailButton = nullptr;
    CSelectButton* m_StadiumButton = nullptr;
    CSelectButton* m_HomeButton = nullptr;
    CSelectButton* m_ChatButton = nullptr;
    CChat* m_Chat = nullptr;
    bool m_LastMatchStarted = false;
    int m_LastCountdown = 0;
    bool m_ToldConnectionLost = false;
};
