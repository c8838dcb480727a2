#include "commands/team_commands.h"

#include "data/user_data.h"
#include "platform/tokenizer.h"

void CTeamCommand::execute() {}

void CStadiumCommand::execute() {}

void CPlayerCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string id = getField("ID");
    const std::string team = getField("TEAM");

    CTeamData* club = store->TeamList.Find(team);
    CPlayerData* player = store->PlayerList.Find(id);
    const bool isNew = player == nullptr;
    if (isNew) player = MakeRecord<CPlayerData>(id);

    player->Lock();
    CTeamData* const previousClub = player->TeamPtr;
    player->ID = id;
    player->TEAM = team;
    player->NAME = getField("NAME");
    player->CONDITION = getField("CONDITION");
    player->MORALE = getField("MORALE");
    player->CONTRACT_STATUS = getField("CONTRACT_STATUS");
    player->CONTRACT_EXPIRES = getField("CONTRACT_EXPIRES");
    player->TRAINING = getField("TRAINING");
    player->POSITION = getField("POSITION");
    player->POSITION2 = getField("POSITION");
    player->NATIONALITY = getField("NATIONALITY");
    player->SKILL = getField("SKILL");
    player->SPEED = getField("SPEED");
    player->CONDITION2 = getField("CONDITION");
    player->FORM = getField("FORM");
    player->SQUAD_NUMBER = getField("SQUAD_NUMBER");
    player->AGE = getField("AGE");
    player->WEIGHT = getField("WEIGHT");
    player->HEIGHT = getField("HEIGHT");
    player->VALUE = getField("VALUE");
    player->PRICE = getField("PRICE");
    player->CONTRACT_MONTHS = getField("CONTRACT_MONTHS");
    player->WAGE = getField("WAGE");
    player->INJDAYS = getField("INJDAYS");
    player->SUSPMATCHES = getField("SUSPMATCHES");
    player->SIDE = getField("SIDE");
    player->PASSING = getField("PASSING");
    player->SHOOTING = getField("SHOOTING");
    player->TACKLING = getField("TACKLING");
    player->DRIBBLING = getField("DRIBBLING");
    player->HEADING = getField("HEADING");
    player->STAMINA = getField("STAMINA");
    player->STRENGTH = getField("STRENGTH");
    player->COMMITMENT = getField("COMMITMENT");
    player->INFLUENCE = getField("INFLUENCE");
    player->SETPLAYS = getField("SETPLAYS");
    player->SHOTSTOPPING = getField("SHOTSTOPPING");
    player->POSITIONING = getField("POSITIONING");
    player->CROSSES = getField("CROSSES");
    player->DATE_JOINED = getField("DATE_JOINED");
    player->PREV_TEAM = getField("PREV_TEAM");
    player->FEE_PAID = getField("FEE_PAID");
    player->APPEARANCES = getField("APPEARANCES");
    player->GOALS = getField("GOALS");
    player->TGOALS = getField("TGOALS");
    player->YCARDS = getField("YCARDS");
    player->RCARDS = getField("RCARDS");
    player->SUSPCOUNT = getField("SUSPCOUNT");
    player->INJCOUNT = getField("INJCOUNT");
    player->EU_STATUS = getField("EU_STATUS");
    player->Flag = std::string(1, '\x01');
    player->TeamPtr = club;
    player->Unlock();

    if (isNew) store->PlayerList.Add(player, id);

    const int key = StringToInt(id);
    // A player who changed clubs leaves the old club's squad.
    if (previousClub != nullptr && previousClub != club) {
        previousClub->Lock();
        const auto it = previousClub->Players.find(key);
        if (it != previousClub->Players.end() && it->second == player) previousClub->Players.erase(it);
        previousClub->Unlock();
    }
    if (club != nullptr) {
        club->Lock();
        club->Players[key] = player;
        club->Unlock();
    }

    store->PlayerList.Lock();
    store->PlayerList.NewPlayer = true;
    store->PlayerList.Unlock();
}
