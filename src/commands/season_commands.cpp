/*
 * Handles the login data, the season change, manager rows and the manager directory, all kept in
 * the shared user data. Init and Season clear MyManager and MyTeam, then ask for the own manager
 * again. A MANAGER reply updates or creates that manager's record, asks for its club if it is
 * unknown, and sets MyManager again when the ID is the player's own. WHO lines update
 * OnlineManagers or AllManagers and ask for each manager they list. NewManager is lowered by Init
 * and Season and raised after each manager row.
 */
#include "commands/season_commands.h"

#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"

#include <functional>

namespace {

// The ManagerList lock is held only while the flag changes.
void SetNewManager(bool value)
{
    CUserData* store = GetUserData();
    CRecordLock hold(store->ManagerList);
    store->ManagerList.NewManager = value;
}

// The first token whatever it is, then every further one.
void ForEachToken(const std::string& text, const char* delimiters,
                  const std::function<void(const std::string&)>& take)
{
    CTokenizer tokens(text, delimiters);
    take(tokens.FirstToken());
    while (tokens.HasMoreTokens()) take(tokens.NextToken());
}

} // namespace

void CSeasonCommand::execute()
{
    CUserData* store = GetUserData();
    // Lowered here and raised again by the manager reply that the request below leads to.
    SetNewManager(false);

    std::string managerId;
    store->General.Lock();
    managerId = store->General.ManagerID;
    store->General.MyManager = nullptr;
    store->General.MyTeam = nullptr;
    store->General.Unlock();

    // The clubs are asked for again; players and managers stay.
    store->TeamList.Clear();
    SendToServer("GETMANAGER|ID=" + managerId);
}

void CInitCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string manager = getField("MANAGER");
    const std::string team = getField("TEAM");
    SetNewManager(false);

    store->General.Lock();
    store->General.ManagerID = manager;
    store->General.TeamID = team;
    store->General.World = getField("WORLD");
    store->General.Time = getField("TIME");
    store->General.MyManager = nullptr;
    store->General.MyTeam = nullptr;
    // NewInit is raised and WhoChanged lowered; the WHO replies to the requests below raise
    // WhoChanged again.
    store->General.NewInit = true;
    store->General.WhoChanged = false;
    store->General.Version = getField("VERSION");
    store->General.Unlock();

    // Three requests go out: the own manager first, then the online and full directories.
    // CWhoCommand refills AllManagers for type "ALL" and OnlineManagers for any other type.
    SendToServer("GETMANAGER|ID=" + manager);
    SendToServer("WHO|TYPE=ONLINE");
    SendToServer("WHO|TYPE=ALL");
}

void CManagerCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string team = getField("TEAM");
    const std::string id = getField("ID");

    CTeamData* club = store->TeamList.Find(team);
    // An unknown club is only requested; club stays null, so this manager's TeamPtr is null until
    // the TEAM reply names this manager and sets it.
    if (club == nullptr) SendToServer("GETTEAM|ID=" + team);

    CManagerData* manager = store->ManagerList.Find(id);
    const bool isNew = manager == nullptr;
    // A new record is filled under its lock before Add puts it in the list. An existing record is
    // updated in place.
    if (isNew) manager = MakeRecord<CManagerData>(id);

    manager->Lock();
    manager->ID = id;
    manager->NAME = getField("NAME");
    manager->TEAM = getField("TEAM");
    manager->RATING = getField("RATING");
    manager->POINTS = getField("POINTS");
    manager->PLAYED = getField("PLAYED");
    manager->WON = getField("WON");
    manager->LOST = getField("LOST");
    manager->DRAWN = getField("DRAWN");
    manager->FOR = getField("FOR");
    manager->AGAINST = getField("AGAINST");
    manager->LEAGUEWON = getField("LEAGUEWON");
    manager->CUPSWON = getField("CUPSWON");
    manager->MOMWON = getField("MOMWON");
    manager->TeamPtr = club;
    manager->ChatState.assign(1, '-');  // not in a conversation
    manager->Unlock();

    if (isNew) store->ManagerList.Add(manager, id);

    store->General.Lock();
    // MyManager is set only for the own manager; other rows leave it as it is.
    if (id == store->General.ManagerID) store->General.MyManager = manager;
    store->General.Unlock();

    SetNewManager(true);
}

void CWhoCommand::execute()
{
    CGeneralData& general = GetUserData()->General;
    const std::string ids = getField("ID");
    const std::string type = getField("TYPE");
    std::string request;

    general.Lock();
    // "-" removes each "|"-separated ID from OnlineManagers, and list remove drops every copy of
    // that ID. Removal asks the server for nothing.
    if (type == "-") {
        ForEachToken(ids, "|", [&](const std::string& id) { general.OnlineManagers.remove(id); });
    } else if (type == "+") {
        ForEachToken(ids, "|", [&](const std::string& id) {
            general.OnlineManagers.push_back(id);
            // IDs "4|9" under "+" build the request "4 9 ", which is sent as "GETMANAGER|ID=4 9 ".
            request += id + " ";
        });
    } else {
        // "ALL" refills the whole directory; any other type ("ONLINE") the online list.
        std::list<std::string>& list = type == "ALL" ? general.AllManagers : general.OnlineManagers;
        list.clear();
        ForEachToken(ids, " ", [&](const std::string& id) {
            list.push_back(id);
            request += id + " ";
        });
    }
    general.WhoChanged = true;
    general.Unlock();

    // This is sent after unlocking, and only when at least one ID was listed.
    if (!request.empty()) SendToServer("GETMANAGER|ID=" + request);
}
