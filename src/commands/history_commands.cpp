/*
 * Handlers for club history, transfer and next-match lines: each builds a row from named fields
 * and appends it to its list in the user data under that list's lock. The next-match handler also
 * asks the server for the opponent's team and records the opponent on the match-day data.
 */
#include "commands/history_commands.h"

#include "data/user_data.h"
#include "net/server_comms.h"

namespace {

// Row and List are deduced from the arguments; the push happens while hold, a CRecordLock on the
// list, is in scope.
template <class Row, class List>
void Append(List& list, const Row& row)
{
    CRecordLock hold(list);
    list.Rows.push_back(row);
}

} // namespace

void CHistoryCommand::execute()
{
    CHistoryRecord row;
    row.CL = getField("CL");
    row.DIVISION = getField("DIVISION");
    row.EN = getField("EN");
    row.LC = getField("LC");
    row.SEASON = getField("SEASON");
    row.POSITION = getField("POSITION");
    row.EU = getField("EU");
    Append(GetUserData()->History, row);
}

void CTransferHistoryCommand::execute()
{
    CTransferHistoryRecord row;
    row.PLAYER = getField("PLAYER");
    row.TEAM = getField("TEAM");
    row.TYPE = getField("TYPE");
    row.VALUE = getField("VALUE");
    Append(GetUserData()->TransferHistory, row);
}

void CTransferBidCommand::execute()
{
    CTransferBidRecord row;
    row.PLAYER = getField("PLAYER");
    row.TEAM = getField("TEAM");
    row.TYPE = getField("TYPE");
    row.VALUE = getField("VALUE");
    row.ID = getField("ID");
    row.STATUS = getField("STATUS");
    Append(GetUserData()->TransferBid, row);
}

void CNextMatchCommand::execute()
{
    CUserData* store = GetUserData();
    CNextRecord row;
    row.TEAM = getField("TEAM");
    row.SUBMITTED = getField("SUBMITTED");
    row.VENUE = getField("VENUE");
    row.TIME = getField("TIME");
    row.DIVISION = getField("DIVISION");
    row.ROUND = getField("ROUND");

    // Asked for before the opponent is noted: this thread handles the reply only after this
    // line, so the TEAM reply always finds the opponent set and requests its squad.
    if (row.TEAM != "0") SendToServer("GETTEAM|ID=" + row.TEAM);
    Append(store->Next, row);

    // The match-day data is guarded here by explicit Lock and Unlock rather than a CRecordLock,
    // and only after the lock taken inside Append on the Next list has been released on return.
    store->MatchDay.Lock();
    store->MatchDay.NextOpponent = getField("TEAM");
    store->MatchDay.Unlock();
}
