/*
 * Handlers for lobby lines: manager info, available layers, calendars and divisions, club search
 * results, join results, manager history, redirects and the client movement replies. Single
 * records go through ReplaceRecord; the rest write into their store entry under a CRecordLock and
 * set an Arrived flag on entries that have one. Fields are read before the lock is taken, so each
 * lock covers only the stores.
 */
#include "commands/lobby_commands.h"

#include "commands/row_append.h"
#include "data/user_data.h"

void CAtErrorCommand::execute()
{
    // The code means nothing to this client; read and dropped.
    (void)getField("CODE");
}

void CMetaMessageOTDayCommand::execute()
{
    const std::string msg = getField("MSG");
    CMetaMessageOTDayData& motd = GetUserData()->MetaMOTD;
    CRecordLock hold(motd);
    // Each MOTD line is appended, so a message spread over several lines builds up as rows in the
    // order the handlers run.
    motd.Rows.push_back(msg);
}

void CMetaManagerInfoCommand::execute()
{
    CMetaManagerInfoRecord record;
    record.ID = getField("ID");
    record.NAME = getField("NAME");
    record.STAT = getField("STAT");
    record.CLID = getField("CLID");
    record.WDNM = getField("WDNM");
    record.WDST = getField("WDST");
    record.CLPR = getField("CLPR");
    record.EXDT = getField("EXDT");
    // An unemployed manager has no world to enter, whatever the lobby says of it.
    if (record.STAT == "UNEM") record.WDST = "DOWN";

    ReplaceRecord(GetUserData()->MetaManagerInfo, record);
}

void CMetaAvailableLayersCommand::execute()
{
    CMetaAvailableLayersRecord record;
    record.PYRA = getField("PYRA");
    record.PYRN = getField("PYRN");

    ReplaceRecord(GetUserData()->MetaAvailableLayers, record);
}

void CMetaAvailableCalendarsCommand::execute()
{
    CMetaAvailableCalendarsRecord record;
    record.CAL = getField("CAL");
    record.CAN = getField("CAN");

    ReplaceRecord(GetUserData()->MetaAvailableCalendars, record);
}

void CMetaAvailableDivisionsCommand::execute()
{
    const std::string division = getField("DIV");

    CMetaAvailableDivisionsData& divisions = GetUserData()->MetaAvailableDivisions;
    CRecordLock hold(divisions);
    // Only the latest division is kept: a second AD line overwrites the first, and Arrived stays
    // true.
    divisions.Division = division;
    divisions.Arrived = true;
}

void CMetaClubSearchResultCommand::execute()
{
    CMetaClubSearchResultRecord record;
    record.CLID = getField("CLID");
    record.WDID = getField("WDID");
    record.WDNO = getField("WDNO");
    record.WDNM = getField("WDNM");
    record.PYRA = getField("PYRA");
    const std::string div = getField("DIV");
    // LGID and DIV are joined with nothing between them, as are LPOS and DPOS below; for example,
    // LGID 3 and DIV A give the Division "3A".
    record.Division = getField("LGID") + div;
    const std::string dpos = getField("DPOS");
    record.Position = getField("LPOS") + dpos;
    record.CAL = getField("CAL");
    record.POP = getField("POP");
    record.BUDG = getField("BUDG");

    CMetaClubSearchResultData& results = GetUserData()->MetaClubSearchResult;
    CRecordLock hold(results);
    results.Rows.push_back(record);
}

void CMetaClubSearchEndCommand::execute()
{
    CMetaClubSearchEndData& end = GetUserData()->MetaClubSearchEnd;
    CRecordLock hold(end);
    // The end line carries no fields; its only effect is setting Arrived on the search end entry,
    // which is kept apart from the result rows.
    end.Arrived = true;
}

void CMetaJoinClubResultCommand::execute()
{
    CMetaJoinClubResultRecord record;
    record.RSLT = getField("RSLT");
    record.CLID = getField("CLID");
    record.WDID = getField("WDID");

    ReplaceRecord(GetUserData()->MetaJoinClubResult, record);
}

void CMetaManagerHistoryCommand::execute()
{
    CMetaManagerHistoryRecord record;
    record.ID = getField("ID");
    record.PRCL = getField("PRCL");
    record.PRWD = getField("PRWD");
    record.DTCL = getField("DTCL");
    record.GMST = getField("GMST");
    record.CUMP = getField("CUMP");
    record.HIMP = getField("HIMP");
    record.LOMP = getField("LOMP");
    record.BERT = getField("BERT");
    record.WORT = getField("WORT");
    record.HITR = getField("HITR");
    record.PLMG = getField("PLMG");
    record.PLTW = getField("PLTW");
    record.D1MG = getField("D1MG");
    record.D1TW = getField("D1TW");
    record.D2MG = getField("D2MG");
    record.D2TW = getField("D2TW");
    record.D3MG = getField("D3MG");
    record.D3TW = getField("D3TW");
    record.CNMG = getField("CNMG");
    record.CNTW = getField("CNTW");
    record.ECTW = getField("ECTW");
    record.LCTW = getField("LCTW");
    record.CLTW = getField("CLTW");
    record.EUTW = getField("EUTW");

    ReplaceRecord(GetUserData()->MetaManagerHistory, record);
}

void CMetaClientMovementACKCommand::execute()
{
    const std::string op = getField("OP");

    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    CRecordLock hold(movement);
    // ACK and ERR share one entry: whichever came last sets Reply and Op, so Reply has to be
    // checked before Msg is trusted.
    movement.Reply = "ACK";
    movement.Op = op;
    movement.Arrived = true;  // Msg keeps the last ERR's text
}

void CMetaClientMovementERRCommand::execute()
{
    const std::string op = getField("OP");
    const std::string msg = getField("MSG");

    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    CRecordLock hold(movement);
    movement.Reply = "ERR";
    movement.Op = op;
    movement.Msg = msg;
    movement.Arrived = true;
}

void CMetaRedirectCommand::execute()
{
    const std::string pass = getField("PASS");
    const std::string ip = getField("IP");
    const std::string port = getField("PORT");

    // The three fields are copied together under one lock with Arrived, so a reader holding the
    // same lock sees all three from the same line.
    CMetaRedirectData& redirect = GetUserData()->MetaRedirect;
    CRecordLock hold(redirect);
    redirect.Pass = pass;
    redirect.IP = ip;
    redirect.Port = port;
    redirect.Arrived = true;
}

void CMetaClientMovementGDAYCommand::execute()
{
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    CRecordLock hold(movement);
    // Sets GoodDay alone; Hello, Bye and Arrived are left as they were.
    movement.GoodDay = true;
}

void CMetaClientMovementHELLOCommand::execute()
{
    CUserData* store = GetUserData();
    {
        // Arriving on a game server ends whatever match was being followed; the two locks
        // are taken one after the other, never together.
        CRecordLock hold(store->MatchDay);
        // Both counters reach zero before Hello is raised, so once Hello reads true the old match
        // already has InProgress at zero.
        store->MatchDay.Countdown = 0;
        store->MatchDay.InProgress = 0;
    }
    CRecordLock hold(store->MetaClientMovement);
    store->MetaClientMovement.Hello = true;
    // HELLO and BYE each set one flag and clear the other, so after either handler the two are
    // opposite.
    store->MetaClientMovement.Bye = false;
}

void CMetaClientMovementBYECommand::execute()
{
    CMetaClientMovementData& movement = GetUserData()->MetaClientMovement;
    CRecordLock hold(movement);
    movement.Bye = true;
    movement.Hello = false;
}

void CPongCommand::execute() {}
