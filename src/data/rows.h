#pragma once
// Plain value rows that the command handlers build and the store's lists hold as copies.
// Every string is the text received under the key of the same name.
#include <string>

struct CNewsFlashRecord {
    std::string TYPE, MATCH, TIME, TEAM, TEAM2, PLAYER, SCORE1, SCORE2, SIDE, GOALTYPE, MSG,
        PEN1, PEN2;
    std::string Origin;  // "" for a news flash, "Paged" for a page
    std::string FROM, CARDTYPE;
};

// SAY and WHISPER fill TO, FROM, MSG; CHATWHO puts TYPE, ID and TEAM in the same slots.
struct CChatRecord {
    std::string TO, FROM, MSG;
};

struct CNewsEntry {
    std::string TIME, PRIORITY, TITLE, MSG, CATEGORY, DIVISION;
};

struct CTowEntry {
    std::string DIVISION, PLAYERS, TEAMS;
};

struct CMailRecord {
    std::string TO, FROM, TIME, MSG, ID;
    std::string SenderShown;  // FROM until the e-mail screen puts the sender's name here
    std::string SUBJECT;
    std::string AcceptID, DeclineID, CounterID;  // resource IDs of the reply items, "-1" for none
    std::string DataNames, DataValues;           // each item followed by "|"
    int ListNumber = 0;
    int Selected = 0;
    int Opened = 0;
};

struct CMailTemplateRecord {
    std::string ID, TYPE, DATA, URL;
};

struct CStadiumRecord {
    std::string ID, NAME, CAPACITY;
};

struct CHistoryRecord {
    std::string CL, DIVISION, EN, LC, SEASON, POSITION, EU;
};

struct CTransferHistoryRecord {
    std::string PLAYER, TEAM, TYPE, VALUE;
};

struct CTransferBidRecord {
    std::string PLAYER, TEAM, TYPE, VALUE, ID, STATUS;
};

struct CNextRecord {
    std::string SUBMITTED, TEAM, VENUE, TIME, DIVISION, ROUND;
};

struct CResultsRecord {
    std::string ID, DIVISION, ROUND, TIME, TEAM1, TEAM2, STATUS, WINNER, SCORERS1, SCORERS2,
        SCORETIME1, SCORETIME2, SCORETYPE1, SCORETYPE2, SCORE1, SCORE2, PEN1, PEN2, AGG1, AGG2;
};

struct CFixturesRecord {
    std::string ID, DIVISION, ROUND, TIME, TEAM1, TEAM2, STATUS, MSG;
};

struct CTablesRecord {
    std::string PLAYED, POS, WON, DRAW, LOST, FOR, AGAINST, POINTS, FORM, HFORM, AFORM, ID,
        DIVISION, ROUND, TIME;
    std::string ID2;  // ID once more
    std::string PPOS, GROUP, LEAGUESTATUS;
};

struct CTimeRecord {
    std::string TIME;
};

struct CDisciplineEntry {
    std::string DIVISION, BEST, WORST;
};

struct CTournamentRecord {
    std::string ID, NAME, NROUNDS, ROUNDS, NTEAMS, NLEAGUES, ROUND_NAMES, ROUND_TIMES, ROUND_TIMES2;
};

struct CGameInfoRecord {
    std::string NSEASONS, SEASON_TIMES, PRE_SEASON_TIMES, CLOSE_SEASON_TIMES, LEVEL, SPEED;
};

struct CFixtureSlotRecord {
    std::string TIME, VENUE, TEAM, FIXTUREID;
};

struct CTrainingEntry {
    std::string PLAYERS, TRAINING;
};

struct CTransferListRecord {
    std::string PLAYERS;
};

struct CErrorRecord {
    std::string MSG, DEBUG;
};

// One side of the match statistics; n is 1 or 2 in the keys.
struct CMatchStatsSide {
    std::string TEAM, SCORE;
    // SHOTSON, SHOTSOFF, CORNERS, FOULS, OFFSIDES, TACKLESWON, TACKLESLOST, YCARDS, RCARDS,
    // SUBS, SCORE: shown row by row in this order
    std::string Stats[11];
    std::string MANAGERPOINTS, PLAYERS, PFORM, PGOALS, PCARDS;
    std::string PFORM2;  // PFORM once more; the half-time screen reads this one
    std::string PINJ;
};

struct CMatchStatsRecord {
    std::string ID, ATTENDANCE, MOM, BALANCE, WINNER;
    CMatchStatsSide Side1, Side2;
};

struct CMetaManagerInfoRecord {
    std::string ID, NAME, STAT, CLID, WDNM, WDST, CLPR, EXDT;
};

struct CMetaAvailableLayersRecord {
    std::string PYRA, PYRN;
};

struct CMetaAvailableCalendarsRecord {
    std::string CAL, CAN;
};

struct CMetaClubSearchResultRecord {
    std::string CLID, WDID, WDNO, WDNM, PYRA;
    std::string Division;  // LGID followed by DIV
    std::string Position;  // LPOS followed by DPOS
    std::string CAL, POP, BUDG;
};

struct CMetaJoinClubResultRecord {
    std::string RSLT, CLID, WDID;
};

struct CMetaManagerHistoryRecord {
    std::string ID, PRCL, PRWD, DTCL, GMST, CUMP, HIMP, LOMP, BERT, WORT, HITR, PLMG, PLTW, D1MG,
        D1TW, D2MG, D2TW, D3MG, D3TW, CNMG, CNTW, ECTW, LCTW, CLTW, EUTW;
};

// One queued live-match event; Type is one of the match event codes.
struct CMatchEventRecord {
    int Type = 0;
    unsigned char NewGoal = 0;
    unsigned char HomeSide = 0;
    int Score1 = 0;
    int Score2 = 0;
    std::string Scorer, ScoreType, Team, Player, Delay, Time, InjuryTeam, Balance, Text, Add,
        Players, Remove, Formation, Style, State;
};
