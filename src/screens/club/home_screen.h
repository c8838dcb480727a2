#pragma once
// The home screen "HomeScr": the manager's and club's panels, the stadium, the directory of
// managers (call, personal mail) and four pop-ups: the club history and the transfers in, out
// and pending. Built once at start-up; the offline copies are written when it is left online.
#include <list>
#include <string>
#include <unordered_set>

#include "ui/screen.h"

class CListBox;
class CManagerData;
class CTeamData;
class CPopUp;
class CSelectButton;
class CStaticGraphic;
class CTextObject;

class CHomeScreen : public CScreen {
public:
    CHomeScreen();
    ~CHomeScreen() override;

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Show() override;

    // "Data\MYTEAM.TXT" and "Data\MYMANAGER.TXT" from the own club and manager.
    void SaveMyTeamFile();
    void SaveMyManagerFile();

    // The five cells of a history row are these names followed by the row number 0 to 3:
    // league, FA Cup, League Cup, UEFA Cup, Champions League.
    static const char* const kHistoryColumns[5];

    int GetDirectoryMode() const { return m_DirectoryMode; }
    const std::list<std::string>& GetDirectoryIds() const { return m_DirectoryIds; }

private:
    // Per-frame steps.
    void RebuildDirectory();
    void TakeStadium();
    int TakeTransferHistory();
    void RefreshBids();
    void TakeBids(int row);
    void TakeHistory();
    void TakeNextMatch();
    void RefreshPanels();
    // The manager's results and the club's money, in panel order.
    void SendPanelNumbers(const CManagerData& manager, const CTeamData& team);
    void AddDirectoryRow(const std::string& id, const std::unordered_set<std::string>& online,
                         bool& waitRanOut);

    // Events.
    void StartCall(const std::string& id);
    void SendPersonalMail(const std::string& id);
    void SwitchDirectoryMode();
    void OpenHistory();
    void ShowWorldAndVersion(std::string& world);
    void SetWhoChanged();

    CListBox* m_OnlineList = nullptr;
    CListBox* m_TransInList = nullptr;
    CListBox* m_TransOutList = nullptr;
    CListBox* m_PendingInList = nullptr;
    CListBox* m_PendingOutList = nullptr;
    std::list<std::string> m_DirectoryIds;
    CPopUp* m_HistoryPopUp = nullptr;
    CTextObject* m_HistoryNote = nullptr; // over the history while no season has come
    CPopUp* m_TransInPopUp = nullptr;
    CPopUp* m_TransOutPopUp = nullptr;
    CPopUp* m_PendingPopUp = nullptr;
    CStaticGraphic* m_Top = nullptr;
    CStaticGraphic* m_LBoxBot = nullptr;
    CSelectButton* m_TopBut = nullptr;
    int m_DirectoryMode = 0;
    bool m_RefreshBids = false;
    CTextObject* m_Input = nullptr;
};
