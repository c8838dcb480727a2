#pragma once
// The one data store, "UserData". Handlers write its records on the network thread and
// screens read them on the interface thread, each access under the record's own lock.
#include "data/club_records.h"
#include "data/server_list.h"
#include "data/store_records.h"

#include <map>
#include <string>

class CUserData : public CServerData {
public:
    CUserData();

    // The name of a competition code, "" for a code not in the table. Needs no lock.
    std::string CompetitionName(const std::string& code) const;

    std::map<std::string, std::string> CompetitionNames;  // code -> name, fixed at start
    CGeneralData General;
    CNewsFlashData NewsFlash;
    CHistoryData History;
    CTransferHistoryData TransferHistory;
    CTransferBidData TransferBid;
    CMatchDayData MatchDay;
    CResultsData Results;
    CNewsData News;
    CTOWData TOW;
    CMatchStatsData MatchStats;
    CPrevMeetingsData PrevMeetings;
    CFixturesData Fixtures;
    CMailData Mail;
    CMailTemplateData MailTemplate;
    CChatData Chat;
    CTimeData Time;
    CTablesData Tables;
    CTrainingData Training;
    CDispData Disp;      // shares the lock of Tables
    CScoutData Scout;    // shares the lock of Search
    CSearchData Search;
    CStadData Stadium;
    CTournamentData Tournament;
    CGameInfoData GameInfo;
    CFixtureSlotData FixtureSlot;
    CErrorData Error;
    CNextData Next;
    CTransferData Transfer;
    CMetaMessageOTDayData MetaMOTD;
    CMetaManagerInfoData MetaManagerInfo;
    CMetaAvailableLayersData MetaAvailableLayers;
    CMetaAvailableCalendarsData MetaAvailableCalendars;
    CMetaAvailableDivisionsData MetaAvailableDivisions;
    CMetaClubSearchResultData MetaClubSearchResult;
    CMetaClubSearchEndData MetaClubSearchEnd;
    CMetaManagerHistoryData MetaManagerHistory;
    CMetaJoinClubResultData MetaJoinClubResult;
    CMetaClientMovementData MetaClientMovement;
    CMetaRedirectData MetaRedirect;
    CServerList<CPlayerData> PlayerList;
    CServerList<CTeamData> TeamList;
    CServerList<CManagerData> ManagerList;
};

CUserData* GetUserData();
