#pragma once
// The local copies of the own manager and club that working offline reads: "Data\MYMANAGER.TXT"
// and "Data\MYTEAM.TXT", each a run of fields, every field followed by "~". An empty field is
// nothing before its "~" and keeps its place. The writer (the home screen) and the readers
// here take the field order from the same lists below, so the two agree field for field.
#include "data/club_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The copies the offline accessors return; defined with the login screen, which sets both
// IDs to "-1" each time it is shown so that the next offline access reads the files again.
extern CManagerData g_MyManager;
extern CTeamData g_MyTeam;
// The server time of the last TIME reply; kept by the common frame, saved with the team.
extern int32_t g_TimeReply;

constexpr int kMyManagerFieldCount = 14;
constexpr int kMyTeamClubFieldCount = 26;  // the time, 24 club texts, the saved number
constexpr int kMyTeamPlayerFieldCount = 48;

// The fields of each part in file order, for the writer.
std::vector<std::string> MyManagerFields(const CManagerData& manager);
std::vector<std::string> MyTeamClubFields(int32_t timeReply, const CTeamData& team);
std::vector<std::string> MyTeamPlayerFields(const CPlayerData& player);
// The part of a squad player whose record has not arrived: the ID in its place and every
// other field empty, so that the reader stays in step.
std::vector<std::string> MyTeamMissingPlayerFields(const std::string& id);
// The player blocks of the team copy on disk, read once, for players whose records have not
// arrived: Block gives the block the copy holds for an ID, else the missing player's block.
class CKeptMyTeamPlayers {
public:
    std::vector<std::string> Block(const std::string& id);

private:
    bool m_Read = false;
    std::vector<std::string> m_Fields;
};
// The squad IDs of a PLAYERS text, in order, one player part each (runs of blanks are one
// separator).
std::vector<std::string> OfflineSquadIds(const std::string& players);
// The same IDs as numbers, as the club's list of player IDs holds them.
std::vector<int32_t> OfflineSquadNumbers(const std::string& players);

// Each field and "~". The format has no escape: a "~" or line break inside a value becomes
// a blank, so that no value can split or end a field.
std::string JoinOfflineFields(const std::vector<std::string>& fields);
// Cut at every "~"; the final "~" adds no field. Line ends after the last field are dropped.
std::vector<std::string> SplitOfflineFields(const std::string& text);

// Reading from a text already in memory. Fields that are missing read as "" and 0.
void ReadMyManagerText(const std::string& text, CManagerData& manager);
using PlayerMaker = std::function<CPlayerData*(const std::string& id)>;
// Makes one player (through make) per squad ID of the PLAYERS field read, and enters it in
// the club's player map by the ID as a number; the squad ID list is not touched.
void ReadMyTeamText(const std::string& text, CTeamData& team, int32_t& timeReply,
                    const PlayerMaker& make);

// Fill g_MyManager, and g_MyTeam and g_TimeReply, from their files; a missing or empty file
// leaves the copy as it was. Player records made here live until the process ends.
void LoadMyManagerFile();
void LoadMyTeamFile();
