#pragma once
// The records of the data store other than the three record lists. Each has its own lock;
// list records hold their rows in arrival order, arrival records the last reply and a flag
// that the waiting screen clears before it asks.
#include "data/club_records.h"
#include "data/rows.h"
#include "data/server_data.h"

#include <list>
#include <string>

template <class Row>
class CRowsData : public CServerData {
public:
    explicit CRowsData(const std::string& name) : CServerData(name) {}
    std::list<Row> Rows;
};

// Copies the oldest row into row and removes it, in one hold of the lock, so that two readers
// never take the same row; false when the list is empty.
template <class Row>
bool TakeFirstRow(CRowsData<Row>& data, Row& row)
{
    CRecordLock hold(data);
    if (data.Rows.empty()) return false;
    row = data.Rows.front();
    data.Rows.pop_front();
    return true;
}

template <class Row>
class CArrivalData : public CServerData {
public:
    explicit CArrivalData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;
    Row Record;
};

#define TARNWICK_RECORD(Class, Base)                                     \
    class Class : public Base {                                          \
    public:                                                              \
        explicit Class(const std::string& name) : Base(name) {}          \
    };

TARNWICK_RECORD(CNewsFlashData, CRowsData<CNewsFlashRecord>)
TARNWICK_RECORD(CHistoryData, CRowsData<CHistoryRecord>)
TARNWICK_RECORD(CTransferHistoryData, CRowsData<CTransferHistoryRecord>)
TARNWICK_RECORD(CTransferBidData, CRowsData<CTransferBidRecord>)
TARNWICK_RECORD(CResultsData, CRowsData<CResultsRecord>)
TARNWICK_RECORD(CNewsData, CRowsData<CNewsEntry>)
TARNWICK_RECORD(CTOWData, CRowsData<CTowEntry>)
TARNWICK_RECORD(CFixturesData, CRowsData<CFixturesRecord>)
TARNWICK_RECORD(CMailData, CRowsData<CMailRecord>)
TARNWICK_RECORD(CMailTemplateData, CRowsData<CMailTemplateRecord>)
TARNWICK_RECORD(CChatData, CRowsData<CChatRecord>)
TARNWICK_RECORD(CTimeData, CRowsData<CTimeRecord>)
TARNWICK_RECORD(CTablesData, CRowsData<CTablesRecord>)
TARNWICK_RECORD(CTrainingData, CRowsData<CTrainingEntry>)
TARNWICK_RECORD(CDispData, CRowsData<CDisciplineEntry>)
TARNWICK_RECORD(CScoutData, CRowsData<std::string>)
TARNWICK_RECORD(CSearchData, CRowsData<std::string>)
TARNWICK_RECORD(CStadData, CRowsData<CStadiumRecord>)
TARNWICK_RECORD(CTournamentData, CRowsData<CTournamentRecord>)
TARNWICK_RECORD(CErrorData, CRowsData<CErrorRecord>)
TARNWICK_RECORD(CNextData, CRowsData<CNextRecord>)
TARNWICK_RECORD(CTransferData, CRowsData<CTransferListRecord>)
TARNWICK_RECORD(CMetaMessageOTDayData, CRowsData<std::string>)
TARNWICK_RECORD(CMetaClubSearchResultData, CRowsData<CMetaClubSearchResultRecord>)

TARNWICK_RECORD(CMatchStatsData, CArrivalData<CMatchStatsRecord>)
TARNWICK_RECORD(CGameInfoData, CArrivalData<CGameInfoRecord>)
TARNWICK_RECORD(CFixtureSlotData, CArrivalData<CFixtureSlotRecord>)
TARNWICK_RECORD(CMetaManagerInfoData, CArrivalData<CMetaManagerInfoRecord>)
TARNWICK_RECORD(CMetaAvailableLayersData, CArrivalData<CMetaAvailableLayersRecord>)
TARNWICK_RECORD(CMetaAvailableCalendarsData, CArrivalData<CMetaAvailableCalendarsRecord>)
TARNWICK_RECORD(CMetaManagerHistoryData, CArrivalData<CMetaManagerHistoryRecord>)
TARNWICK_RECORD(CMetaJoinClubResultData, CArrivalData<CMetaJoinClubResultRecord>)

#undef TARNWICK_RECORD

class CPrevMeetingsData : public CServerData {
public:
    explicit CPrevMeetingsData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;
    std::string Team;
    std::string Matches;
};

class CMetaAvailableDivisionsData : public CServerData {
public:
    explicit CMetaAvailableDivisionsData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;
    std::string Division;
};

class CMetaClubSearchEndData : public CServerData {
public:
    explicit CMetaClubSearchEndData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;
};

class CMetaRedirectData : public CServerData {
public:
    explicit CMetaRedirectData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;
    std::string Pass;
    std::string IP;
    std::string Port;
};

class CMetaClientMovementData : public CServerData {
public:
    explicit CMetaClientMovementData(const std::string& name) : CServerData(name) {}
    bool Arrived = false;  // an ACK or ERR arrived
    std::string Reply;     // "ACK" or "ERR"
    std::string Op;
    std::string Msg;
    bool GoodDay = false;
    bool Hello = false;
    bool Bye = false;
};

// Who is logged in, where, and who else is about.
class CGeneralData : public CServerData {
public:
    explicit CGeneralData(const std::string& name) : CServerData(name) {}
    CManagerData* MyManager = nullptr;  // in ManagerList, not owned
    CTeamData* MyTeam = nullptr;        // in TeamList, not owned
    std::string ManagerID;
    std::string TeamID;
    std::string World;
    std::string Time;
    std::string Version;
    std::list<std::string> OnlineManagers;
    std::list<std::string> AllManagers;
    bool WhoChanged = false;
    unsigned MyTeamReplies = 0;  // TEAM replies stored for the own club
};

// The current match and its queue of events, first in first out.
class CMatchDayData : public CServerData {
public:
    explicit CMatchDayData(const std::string& name) : CServerData(name) {}
    std::list<CMatchEventRecord> Events;
    std::string MatchID;
    unsigned char InProgress = 0;
    int DelaySeconds = 0;
    unsigned char Countdown = 0;
    unsigned char PrematchFlag = 0;
    std::string Division;
    CTeamData* Team1Data = nullptr;  // not owned
    CTeamData* Team2Data = nullptr;  // not owned
    std::string Team1;
    std::string Team2;
    std::string NextOpponent;
    std::string Stadium;
    std::string Attendance;
    std::string RefereeName;
    std::string Round;
    std::string SubsAllowed;
};
