#pragma once
// The two ways a handler hands its row to the store: append it to a list member, or replace
// an arrival member's record and raise its flag. Each takes the member's lock for the change
// only, so a reader never sees a row half written or a flag without its record.
#include "data/server_data.h"

template <class Data, class Row>
void AppendRow(Data& member, const Row& row)
{
    CRecordLock hold(member);
    member.Rows.push_back(row);
}

template <class Data, class Row>
void ReplaceRecord(Data& member, const Row& row)
{
    CRecordLock hold(member);
    member.Record = row;
    member.Arrived = true;
}
