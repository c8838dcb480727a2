#pragma once
// The client's copies of managers, clubs and players. Every value is the text received; a
// record made from an ID locks the mutex of that name, so equal IDs of any kind share a lock.
#include "data/server_data.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CTeamData;
class CPlayerData;

class CManagerData : public CServerData {
public:
    CManagerData() = default;
    explicit CManagerData(std::string id) : CServerData(id) {}

    std::string ID;
    std::string NAME;
    std::string TEAM;  // ID of the manager's club
    std::string RATING;
    std::string POINTS;
    std::string PLAYED;
    std::string WON;
    std::string LOST;
    std::string DRAWN;
    std::string FOR;
    std::string AGAINST;
    std::string LEAGUEWON;
    std::string CUPSWON;
    std::string MOMWON;
    std::string ChatState;  // "-" not in a conversation, "+" in one
    CTeamData* TeamPtr = nullptr;  // not owned
};

class CTeamData : public CServerData {
public:
    CTeamData() = default;
    explicit CTeamData(std::string id) : CServerData(id) {}

    std::string ID;
    std::string MANAGER;  // ID of the club's manager
    std::string NAME;
    int32_t SavedNumber = 0;  // carried only by the offline team file
    std::string STADIUM;
    std::string FORMATION;
    std::string FORM;
    std::string AGGRESSION;
    std::string CAPTAIN;
    std::string PENALTIES;
    std::string CORNERSL;
    std::string CORNERSR;
    std::string FREEKICKSD;
    std::string FREEKICKSM;
    std::string FREEKICKSF;
    std::string STYLE;
    std::string DIVISION;  // the competition's name, not its code
    std::string CHAIRMAN;
    std::string PLAYERS;  // squad IDs separated by blanks
    std::string PLAYER_STATUS;
    std::string TRANSFER_BUDGET;
    std::string INITIAL_BUDGET;
    std::string HIGHEST_IN;
    std::string HIGHEST_OUT;
    std::string URL;
    std::string NATIONALITY;
    std::string MARKING;
    std::string FREEROLE;
    CManagerData* ManagerPtr = nullptr;    // not owned
    std::vector<int32_t> PlayerIDs;        // PLAYERS as numbers, in text order
    std::map<int32_t, CPlayerData*> Players;  // player ID -> record, not owned
};

class CPlayerData : public CServerData {
public:
    explicit CPlayerData(std::string id) : CServerData(id) {}

    std::string ID;
    std::string CONTRACT_STATUS;
    std::string CONTRACT_EXPIRES;
    std::string TEAM;  // ID of the player's club
    std::string NAME;
    std::string POSITION;
    std::string POSITION2;  // always the same text as POSITION
    std::string NATIONALITY;
    std::string Flag;  // one character, code 1 from the server
    std::string SKILL;
    std::string CONDITION2;  // always the same text as CONDITION
    std::string FORM;
    std::string SQUAD_NUMBER;
    std::string CONDITION;
    std::string MORALE;
    std::string TRAINING;
    std::string SPEED;
    std::string AGE;
    std::string WEIGHT;
    std::string HEIGHT;
    std::string VALUE;
    std::string PRICE;
    std::string CONTRACT_MONTHS;
    std::string WAGE;
    std::string INJDAYS;
    std::string SUSPMATCHES;
    std::string SIDE;
    std::string PASSING;
    std::string SHOOTING;
    std::string TACKLING;
    std::string DRIBBLING;
    std::string HEADING;
    std::string STAMINA;
    std::string STRENGTH;
    std::string COMMITMENT;
    std::string INFLUENCE;
    std::string SETPLAYS;
    std::string SHOTSTOPPING;
    std::string POSITIONING;
    std::string CROSSES;
    std::string DATE_JOINED;
    std::string PREV_TEAM;
    std::string FEE_PAID;
    std::string APPEARANCES;
    std::string GOALS;
    std::string TGOALS;
    std::string YCARDS;
    std::string RCARDS;
    std::string SUSPCOUNT;
    std::string INJCOUNT;
    std::string EU_STATUS;
    CTeamData* TeamPtr = nullptr;  // not owned
};
