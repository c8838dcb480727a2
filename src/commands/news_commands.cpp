/*
 * Turns news-flash, news, chat, page and presence lines into rows, each appended under its list's
 * lock by AppendRow. Pages reuse the NewsFlash row type, and presence changes reuse the Chat row
 * type. As a result, the ticker and chat lists each hold two kinds of row.
 */
#include "commands/news_commands.h"

#include "commands/row_append.h"
#include "data/user_data.h"

void CNewsFlashCommand::execute()
{
    CNewsFlashRecord record;
    // The key is read as "Msg" in this casing, unlike the "MSG" key that the other handlers here
    // use.
    record.MSG = getField("Msg");
    record.TYPE = getField("TYPE");
    // Exact, case-sensitive words: anything else is a plain ticker text.
    if (record.TYPE == "CARD") {
        record.MATCH = getField("MATCH");
        record.TIME = getField("TIME");
        record.TEAM = getField("TEAM");
        record.PLAYER = getField("PLAYER");
        record.CARDTYPE = getField("CARDTYPE");
    } else if (record.TYPE == "MISSPENALTY" || record.TYPE == "GOAL") {
        record.MATCH = getField("MATCH");
        record.TIME = getField("TIME");
        record.TEAM = getField("TEAM1");
        record.TEAM2 = getField("TEAM2");
        record.PLAYER = getField("PLAYER");
        record.SCORE1 = getField("SCORE1");
        record.SCORE2 = getField("SCORE2");
        record.PEN1 = getField("PEN1");
        record.PEN2 = getField("PEN2");
        record.SIDE = getField("SIDE");
        record.GOALTYPE = getField("GOALTYPE");
    }
    AppendRow(GetUserData()->NewsFlash, record);
}

void CNewsCommand::execute()
{
    CNewsEntry entry;
    entry.CATEGORY = getField("CATEGORY");
    entry.DIVISION = getField("DIVISION");
    entry.MSG = getField("MSG");
    entry.PRIORITY = getField("PRIORITY");
    entry.TIME = getField("TIME");
    entry.TITLE = getField("TITLE");
    AppendRow(GetUserData()->News, entry);
}

void CChatCommand::execute()
{
    CChatRecord record;
    record.TO = getField("TO");
    record.FROM = getField("FROM");
    record.MSG = getField("MSG");
    AppendRow(GetUserData()->Chat, record);
}

void CPageCommand::execute()
{
    CNewsFlashRecord record;
    record.MSG = getField("MSG");
    record.FROM = getField("FROM");
    // TYPE is fixed to "TEXT", so the row has the plain ticker form with only MSG and FROM filled.
    record.TYPE = "TEXT";
    record.Origin = "Paged";  // the ticker hands it to the paging pop-up
    AppendRow(GetUserData()->NewsFlash, record);
}

void CChatWhoCommand::execute()
{
    // Presence changes share the chat line's slots: TYPE, ID, TEAM.
    CChatRecord record;
    record.TO = getField("TYPE");
    record.FROM = getField("ID");
    record.MSG = getField("TEAM");
    AppendRow(GetUserData()->Chat, record);
}
