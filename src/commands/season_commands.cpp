#include "commands/season_commands.h"

#include "data/user_data.h"
#include "net/server_comms.h"

void CSeasonCommand::execute() {}

void CInitCommand::execute() {}

void CManagerCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string team = getField("TEAM");
    const std::string id = getField("ID");

    CTeamData* club = store->TeamList.Find(team);
    if (club == nullptr) SendToServer("GETTEAM|ID=" + team);

    CManagerData* manager = store->ManagerList.Find(id);
    const bool isNew = manager == nullptr;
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
    if (id == store->General.ManagerID) store->General.MyManager = manager;
    store->General.Unlock();

    store->ManagerList.Lock();
    store->ManagerList.NewManager = true;
    store->ManagerList.Unlock();
}

void CWhoCommand::execute() {}
