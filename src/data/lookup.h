#pragma once
// Names of players, teams and nationalities by ID, from the one-line files of the Data
// folder. Filled once at start-up on the interface thread, then only read (from any thread);
// a look-up never changes a table.
#include <map>
#include <string>
#include <utility>

// Orders names byte by byte with the letters A to Z taken as a to z.
struct CNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using CTeamNameIndex = std::map<std::string, int, CNoCaseLess>;

extern std::map<int, std::pair<std::string, std::string>> g_PlayerNames;  // {first, surname}
extern std::map<int, std::string> g_TeamNames;
extern std::map<int, std::string> g_ShortTeamNames;
extern std::map<int, CTeamNameIndex> g_TeamsByNationality;  // only nationality 51 is filled
extern std::map<int, std::string> g_NationalityCodes;       // by NationalityCodeKey

// 256 x the first character + the second, each as a signed byte; a missing one counts 0.
int NationalityCodeKey(const std::string& code);

// Each reads the first line of its file(s); a missing file leaves its table as it was.
void LoadPlayerNames();       // "Data\PLAYERID.TXT"
void LoadTeamTables();        // "Data\TEAMID.TXT", then "Data\TeamNationalityId.txt"
void LoadShortTeamNames();    // "Data\shortteam.TXT"
void LoadNationalityCodes();  // "Data\NationailtyCodes.txt"

// The same from a line already read (line ends are dropped first).
void ParsePlayerNames(const std::string& line);
void ParseTeamNames(const std::string& line);
void ParseTeamNationalities(const std::string& line);
void ParseShortTeamNames(const std::string& line);
void ParseNationalityCodes(const std::string& line);
// Empties every table; for tests and fuzzing.
void ClearLookupTables();

// 0, or -1 with first "" and surname "Unknown" for an ID without a name.
int GetPlayerName(int id, std::string& firstName, std::string& surname);
// 0, or -1 with "Unknown".
int GetTeamName(int id, std::string& name);
// The short name, else the full name (as GetTeamName).
int GetShortTeamName(int id, std::string& name);

// Team look-ups by name in the index of a nationality (0 means 51), letter case ignored.
// With an empty index: foundName "" and -1.
// The first team not before the name (the last one when all are), its name in capitals.
int FindTeamByName(const char* name, std::string& foundName, int nationality);
// The team after / before that one, wrapping round; its name as stored.
int NextTeamByName(const char* name, std::string& foundName, int nationality);
int PrevTeamByName(const char* name, std::string& foundName, int nationality);
