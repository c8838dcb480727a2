#pragma once
// The lobby after a registry login: greets the manager from the meta server, shows the
// message of the day, searches the worlds for a club, joins one and moves the client on to
// that world's game server.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "data/rows.h"
#include "data/server_data.h"
#include "ui/screen.h"

class CListBox;
class CListButton;
class CPopUp;
class CSelectButton;
class CTextObject;
class CVideoObject;

extern std::map<std::string, std::string> g_LevelNames;    // level code -> name
extern std::map<std::string, std::string> g_DivisionNames; // division code -> name
// The meta server's last redirect: the game server's address and the token to present there.
extern std::string g_GameServerHost;
extern std::string g_GameServerPort;
extern std::string g_GameServerPass;

class CBootRoomScreen : public CScreen {
public:
    CBootRoomScreen();
    ~CBootRoomScreen() override;

    void OnChar(char c) override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    void ShowManagerStatus();
    void SendClubSearch();
    void Reconnect();

    int GetState() const { return m_state; }
    bool IsSearching() const { return m_searching; }
    int GetTeamId() const { return m_teamId; }
    const std::list<CMetaClubSearchResultRecord>& GetSearchResults() const { return m_searchResults; }

private:
    void BuildWidgets();
    // Message box.
    void FillMessageBox(const std::string& line);
    void AddMessageLine(const std::string& line);
    void ShowMessageBox();
    void TitleMessageBox(const std::string& title);
    // Reactions of Update; each returns true when it changed the screen.
    bool CheckRedirect();
    void CheckRedirectOverdue();
    void CheckManagerInfo();
    void CheckLevels();
    void CheckDivisions();
    void CheckCalendars();
    void CheckSearchRows();
    bool CheckHello();
    void CheckAckOrError();
    bool CheckGreeting();
    void CheckJoinResult();
    void CheckMessageOfTheDay();
    void LayOutResults();
    void SetPlayButtonLook();
    // Buttons.
    void StartSearch();
    void OpenClubInfo(const std::string& target);
    void JoinClub();
    void CloseMessageBox();
    void ShowStatusBox();
    void TeamNameEntered();
    void OpenHelp(const std::string& text);
    void LookUpTypedTeam();

    int m_state = -1;
    int m_teamId = -1;
    std::string m_selectedWorldId;
    std::string m_selectedClubId;
    std::string m_typedTeam;
    std::string m_nearestTeam;
    std::string m_levelCodes;
    std::string m_divisionCodes = "-1";
    std::string m_calendarCodes = "-1";
    std::string m_calendarNames;
    bool m_statusPending = false;
    bool m_searching = false;
    bool m_leaveForLogin = false;
    bool m_awaitingRedirect = false;  // "ACK" came; the box has no OK until the redirect ends
    bool m_awaitingHello = false;     // redirected; the box has no OK until the game server greets
    uint32_t m_ackTime = 0;
    CMetaManagerInfoRecord m_managerInfo;
    CMetaJoinClubResultRecord m_joinResult;
    std::list<CMetaClubSearchResultRecord> m_searchResults;

    CPopUp* m_SideScaff = nullptr;
    CVideoObject* m_FirstVid = nullptr;
    CSelectButton* m_PlayBut = nullptr;
    CSelectButton* m_FindBut = nullptr;
    CSelectButton* m_AccountBut = nullptr;
    CPopUp* m_LogoPopUp = nullptr;
    CPopUp* m_SearchPopUp = nullptr;
    CListButton* m_SLbut = nullptr;
    CTextObject* m_WorldTxt = nullptr;
    CListButton* m_STbut = nullptr;
    CListButton* m_SDbut = nullptr;
    CTextObject* m_SNearestTeamTxt = nullptr;
    CTextObject* m_STeamTxt = nullptr;
    CSelectButton* m_SearchBut = nullptr;
    CPopUp* m_ResultsPopUp = nullptr;
    CListBox* m_Available = nullptr;
    CPopUp* m_InfoPopUp = nullptr;
    CSelectButton* m_BackBut = nullptr;
    CPopUp* m_MotD = nullptr;
    CListBox* m_MotDList = nullptr;
    CSelectButton* m_MotDOkBut = nullptr;
    CPopUp* m_Help = nullptr;
    CListBox* m_HelpText = nullptr;
};

// Texts of a search row as the lobby shows them.
std::string BootRoomBudgetText(const std::string& budget);
std::string BootRoomPositionText(const std::string& position);
std::string BootRoomDivisionText(const std::string& division);
std::string BootRoomPopularityDigit(const std::string& popularity);
// Code n (from 0) of a comma list, empty codes skipped as the option lists skip them; "" past
// the end.
std::string BootRoomNthCode(const std::string& codes, int n);
// The option pairs of a code list: each code's name from the table, the code itself when the
// table has no name for it.
std::string BootRoomCodeOptions(const std::string& codes, const std::map<std::string, std::string>& names);
std::string BootRoomCalendarOptions(const std::string& codes, const std::string& names);
// The manager-status line for a status; "" when the status has none. deadline is EXDT.
std::string BootRoomStatusText(const std::string& status, const std::string& deadline);
// The "No clubs found" or "Searching..." row: one wide cell and four blank ones.
void AddBootRoomNoticeRow(CListBox* list, const std::string& text);

// An arrival flag looked at under its record's lock, which is released before anything else.
template <class Data>
bool BootRoomArrived(Data& record)
{
    CRecordLock hold(record);
    return record.Arrived;
}
