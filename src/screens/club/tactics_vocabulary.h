#pragma once
// The words every tactics control speaks: formation, style, aggression and marking codes, the
// option lists of their value cyclers, and one complete set of tactical choices of the own club.
#include <string>

class CTeamData;

// Option lists alternate label and code ("label,code,label,code"); the codes are only what the
// cycler reports. Requests carry the values below, derived from the menu index.
extern const char* const g_FormationCodes[10];
extern const char* const g_FormationMenu;
extern const char* const g_StyleCodes[5];
extern const char* const g_StyleMenu;
extern const char* const g_AggressionMenu;
extern const char* const g_MarkingMenu;

// Menu index -> value sent. An index outside the table gives "" for the formation and "BA"
// (Neutral) for the style; aggression and marking are the index + 1 in decimal.
std::string FormationForIndex(int index);
std::string StyleForIndex(int index);
std::string AggressionForIndex(int index);
std::string MarkingForIndex(int index);
// Stored value -> menu index, or -1 when no entry matches exactly.
int FormationIndexOf(const std::string& code);
int StyleIndexOf(const std::string& code);
int AggressionIndexOf(const std::string& value);
int MarkingIndexOf(const std::string& value);

// The tactics of the own club as the club record and SETTEAM name them. The club ID and the
// line-up ride along but are no tactical choice: equality leaves them out.
struct CTeamSelection {
    std::string ID;          // never sent
    std::string PLAYERS;     // line-up, blank-separated, goalkeeper first
    std::string CAPTAIN;
    std::string PENALTIES;   // five IDs, each followed by one blank
    std::string FREEKICKSF;  // attacking third
    std::string FREEKICKSM;  // midfield
    std::string FREEKICKSD;  // defensive
    std::string CORNERSL;
    std::string CORNERSR;
    std::string STYLE;
    std::string AGGRESSION;
    std::string FORMATION;
    std::string FREEROLE;    // empty: nobody
    std::string MARKING;

    bool operator==(const CTeamSelection& other) const;
    // Copies the same-named keys of the club record, as stored, under the record's lock.
    void LoadFrom(CTeamData& club);
};
