/*
 * Keeps club, stadium and player records up to date from server rows. A TEAM row updates or
 * creates the club and rebuilds its squad ID list. It links club and manager in both directions
 * and puts the club into the own-team and match-day slots whose ID it matches, asking for the
 * squad when any slot matches. A PLAYER row updates or creates the player and moves it between the
 * Players maps of its old and new club. Locks are taken one record at a time and released before
 * the next is taken.
 */
#include "commands/team_commands.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"

void CTeamCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string players = getField("PLAYERS");
    const std::string id = getField("ID");
    const std::string managerId = getField("MANAGER");

    // The manager may not be known yet; then ManagerPtr stays null until a later TEAM row for this
    // club.
    CManagerData* manager = store->ManagerList.Find(managerId);
    CTeamData* club = store->TeamList.Find(id);
    const bool isNew = club == nullptr;
    if (isNew) club = MakeRecord<CTeamData>(id);

    club->Lock();
    club->ID = id;
    // PlayerIDs is cleared and rebuilt from PLAYERS on every row: "12 40 7" gives 12, 40, 7.
    club->PlayerIDs.clear();
    CTokenizer squad(players, " ");
    while (squad.HasMoreTokens()) club->PlayerIDs.push_back(StringToInt(squad.NextToken()));
    club->NAME = getField("NAME");
    club->MANAGER = managerId;
    club->STADIUM = getField("STADIUM");
    // DIVISION is stored as the name that CompetitionName returns for the field, not as the field
    // itself.
    club->DIVISION = store->CompetitionName(getField("DIVISION"));
    club->CHAIRMAN = getField("CHAIRMAN");
    club->FORMATION = getField("FORMATION");
    club->FORM = getField("FORM");
    club->AGGRESSION = getField("AGGRESSION");
    club->CAPTAIN = getField("CAPTAIN");
    club->PENALTIES = getField("PENALTIES");
    club->CORNERSL = getField("CORNERSL");
    club->CORNERSR = getField("CORNERSR");
    club->FREEKICKSD = getField("FREEKICKSD");
    club->FREEKICKSM = getField("FREEKICKSM");
    club->FREEKICKSF = getField("FREEKICKSF");
    club->STYLE = getField("STYLE");
    club->PLAYERS = getField("PLAYERS");
    club->PLAYER_STATUS = getField("PLAYER_STATUS");
    club->URL = getField("URL");
    club->INITIAL_BUDGET = getField("INITIAL_BUDGET");
    club->TRANSFER_BUDGET = getField("TRANSFER_BUDGET");
    club->HIGHEST_IN = getField("HIGHEST_IN");
    club->HIGHEST_OUT = getField("HIGHEST_OUT");
    club->MARKING = getField("MARKING");
    club->FREEROLE = getField("FREEROLE");
    club->ManagerPtr = manager;
    club->NATIONALITY = getField("NATIONALITY");
    club->Unlock();

    if (isNew) store->TeamList.Add(club, id);

    if (manager != nullptr) {
        manager->Lock();
        // The manager's TeamPtr moves to this club even when the MANAGER row had left it null.
        if (manager->TeamPtr != club) manager->TeamPtr = club;
        manager->Unlock();
    }

    // The squad is wanted for the own club and the clubs of the current and next match.
    bool squadWanted = false;
    store->General.Lock();
    if (id == store->General.TeamID) {
        store->General.MyTeam = club;
        // The count goes up by one for each TEAM row naming the own club, repeats included.
        ++store->General.MyTeamReplies;
        squadWanted = true;
    }
    store->General.Unlock();

    // A club can fill more than one slot, for example Team1 and NextOpponent, and each check runs
    // separately.
    store->MatchDay.Lock();
    if (id == store->MatchDay.Team1) {
        store->MatchDay.Team1Data = club;
        squadWanted = true;
    }
    if (id == store->MatchDay.Team2) {
        store->MatchDay.Team2Data = club;
        squadWanted = true;
    }
    if (id == store->MatchDay.NextOpponent) squadWanted = true;
    store->MatchDay.Unlock();

    // This is called outside every lock, with the raw PLAYERS text.
    if (squadWanted) RequestPlayers(players);

    store->TeamList.Lock();
    // Raised after every TEAM row, whether the club is new or not.
    store->TeamList.NewTeam = true;
    store->TeamList.Unlock();
}

void CStadiumCommand::execute()
{
    CStadiumRecord row;
    row.ID = getField("ID");
    row.NAME = getField("NAME");
    row.CAPACITY = getField("CAPACITY");
    CStadData& stadium = GetUserData()->Stadium;
    CRecordLock hold(stadium);
    stadium.Rows.push_back(row);
}

void CPlayerCommand::execute()
{
    CUserData* store = GetUserData();
    const std::string id = getField("ID");
    const std::string team = getField("TEAM");

    // The club is null when the team is not in TeamList; the player is then linked to no club and
    // added to no Players map.
    CTeamData* club = store->TeamList.Find(team);
    CPlayerData* player = store->PlayerList.Find(id);
    const bool isNew = player == nullptr;
    if (isNew) player = MakeRecord<CPlayerData>(id);

    player->Lock();
    // The old club and team are read under the player's lock before being overwritten, so the move
    // below can be detected.
    CTeamData* const previousClub = player->TeamPtr;
    const std::string previousTeam = player->TEAM;
    player->ID = id;
    player->TEAM = team;
    player->NAME = getField("NAME");
    player->CONDITION = getField("CONDITION");
    player->MORALE = getField("MORALE");
    player->CONTRACT_STATUS = getField("CONTRACT_STATUS");
    player->CONTRACT_EXPIRES = getField("CONTRACT_EXPIRES");
    player->TRAINING = getField("TRAINING");
    player->POSITION = getField("POSITION");
    // POSITION2 copies POSITION, and CONDITION2 further down copies CONDITION.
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
    // A player whose row names another club leaves the old club's squad.
    if (previousClub != nullptr && previousClub != club && previousTeam != team) {
        previousClub->Lock();
        const auto it = previousClub->Players.find(key);
        // The entry is erased only while the old club's map still points at this very player under
        // this ID.
        if (it != previousClub->Players.end() && it->second == player) previousClub->Players.erase(it);
        previousClub->Unlock();
    }
    if (club != nullptr) {
        club->Lock();
        // Any entry already under this ID is overwritten, so the map keeps a single pointer per
        // player ID.
        club->Players[key] = player;
        club->Unlock();
    }

    store->PlayerList.Lock();
    // Raised after every PLAYER row, whether the player is new or not.
    store->PlayerList.NewPlayer = true;
    store->PlayerList.Unlock();
}
