/*
 * Five handlers that each turn one server line into a row of the user data store: named fields are
 * copied with getField, and the row goes to its list through AppendRow. Search and Scout append
 * the bare PLAYERS text rather than a record.
 */
#include "commands/club_commands.h"

#include "commands/row_append.h"
#include "data/user_data.h"

void CTrainingCommand::execute()
{
    CTrainingEntry entry;
    entry.PLAYERS = getField("PLAYERS");
    entry.TRAINING = getField("TRAINING");
    AppendRow(GetUserData()->Training, entry);
}

void CTransferCommand::execute()
{
    CTransferListRecord record;
    record.PLAYERS = getField("PLAYERS");
    AppendRow(GetUserData()->Transfer, record);
}

void CSearchCommand::execute()
{
    AppendRow(GetUserData()->Search, getField("PLAYERS"));
}

void CScoutCommand::execute()
{
    AppendRow(GetUserData()->Scout, getField("PLAYERS"));
}

void CErrorCommand::execute()
{
    CErrorRecord record;
    record.MSG = getField("MSG");
    record.DEBUG = getField("DEBUG");
    AppendRow(GetUserData()->Error, record);
}
