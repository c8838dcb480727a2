/*
 * Turns the own manager and club into rows of "~"-ended fields and back, with the three member
 * tables below as the one field order for both directions. Writers take the My*Fields vectors and
 * join them; readers split a file's first line and hand out fields in table order through
 * CFieldReader, so a short line leaves later members empty. CKeptMyTeamPlayers reads the team copy
 * once and then serves its saved player blocks for squad members whose records are absent.
 */
#include "data/offline_copies.h"

#include "platform/files.h"
#include "platform/tokenizer.h"
#include "platform/words.h"

#include <cstdio>
#include <iterator>

namespace {

using ManagerText = std::string CManagerData::*;
using TeamText = std::string CTeamData::*;
using PlayerText = std::string CPlayerData::*;

// Each table's order is the file order: moving, adding or removing an entry shifts every later
// field, and existing copies would then read into the wrong members.
const ManagerText kManagerFields[kMyManagerFieldCount] = {
    &CManagerData::NAME,      &CManagerData::AGAINST, &CManagerData::CUPSWON, &CManagerData::DRAWN,
    &CManagerData::FOR,       &CManagerData::ID,      &CManagerData::LEAGUEWON, &CManagerData::LOST,
    &CManagerData::MOMWON,    &CManagerData::PLAYED,  &CManagerData::POINTS,  &CManagerData::RATING,
    &CManagerData::TEAM,      &CManagerData::WON,
};

// Between the time and the saved number.
const TeamText kClubFields[kMyTeamClubFieldCount - 2] = {
    &CTeamData::ID,          &CTeamData::AGGRESSION,     &CTeamData::CAPTAIN,
    &CTeamData::CHAIRMAN,    &CTeamData::CORNERSL,       &CTeamData::CORNERSR,
    &CTeamData::DIVISION,    &CTeamData::FORMATION,      &CTeamData::FREEKICKSD,
    &CTeamData::FREEKICKSF,  &CTeamData::FREEKICKSM,     &CTeamData::HIGHEST_IN,
    &CTeamData::HIGHEST_OUT, &CTeamData::INITIAL_BUDGET, &CTeamData::MANAGER,
    &CTeamData::NAME,        &CTeamData::NATIONALITY,    &CTeamData::PENALTIES,
    &CTeamData::PLAYER_STATUS, &CTeamData::PLAYERS,      &CTeamData::STADIUM,
    &CTeamData::STYLE,       &CTeamData::TRANSFER_BUDGET, &CTeamData::URL,
};

// Followed by the flag's character code.
const PlayerText kPlayerFields[kMyTeamPlayerFieldCount - 1] = {
    &CPlayerData::AGE,         &CPlayerData::APPEARANCES,  &CPlayerData::COMMITMENT,
    &CPlayerData::CONDITION,   &CPlayerData::CONTRACT_MONTHS, &CPlayerData::CROSSES,
    &CPlayerData::DATE_JOINED, &CPlayerData::DRIBBLING,    &CPlayerData::FEE_PAID,
    &CPlayerData::CONDITION2,  &CPlayerData::FORM,         &CPlayerData::GOALS,
    &CPlayerData::HEADING,     &CPlayerData::HEIGHT,       &CPlayerData::ID,
    &CPlayerData::INFLUENCE,   &CPlayerData::INJCOUNT,     &CPlayerData::INJDAYS,
    &CPlayerData::MORALE,      &CPlayerData::NAME,         &CPlayerData::NATIONALITY,
    &CPlayerData::PASSING,     &CPlayerData::POSITION,     &CPlayerData::POSITIONING,
    &CPlayerData::POSITION2,   &CPlayerData::PREV_TEAM,    &CPlayerData::RCARDS,
    &CPlayerData::SETPLAYS,    &CPlayerData::SHOOTING,     &CPlayerData::SHOTSTOPPING,
    &CPlayerData::SIDE,        &CPlayerData::SKILL,        &CPlayerData::SPEED,
    &CPlayerData::SQUAD_NUMBER, &CPlayerData::STAMINA,     &CPlayerData::CONTRACT_STATUS,
    &CPlayerData::STRENGTH,    &CPlayerData::SUSPMATCHES,  &CPlayerData::SUSPCOUNT,
    &CPlayerData::TACKLING,    &CPlayerData::TEAM,         &CPlayerData::TGOALS,
    &CPlayerData::TRAINING,    &CPlayerData::VALUE,        &CPlayerData::WAGE,
    &CPlayerData::WEIGHT,      &CPlayerData::YCARDS,
};

// The position of a member in the player part, found by a walk from the front; ID gives 14 and
// NAME 19.
size_t PlayerFieldIndex(PlayerText member)
{
    size_t at = 0;
    while (kPlayerFields[at] != member) ++at;
    return at;
}

// The place of a club text in the team copy, after the time that comes first.
size_t ClubFieldIndex(TeamText member)
{
    size_t at = 0;
    while (kClubFields[at] != member) ++at;
    // The 1 skips the leading time, so PLAYERS, entry 19 of the table, is field 20 of the file.
    return 1 + at;
}

// Hands out the fields in order; past the end every field is "".
class CFieldReader {
public:
    explicit CFieldReader(std::vector<std::string> fields) : m_Fields(std::move(fields)) {}
    // Each call moves on by one, so readers must ask in exactly the writers' order.
    std::string Next() { return m_Next < m_Fields.size() ? m_Fields[m_Next++] : std::string(); }

private:
    std::vector<std::string> m_Fields;
    size_t m_Next = 0;
};

// The file's first line, up to its first line break; "" when it is missing or empty. A copy
// is one line: whatever follows was not written by the home screen.
std::string ReadFirstLine(const char* name)
{
    std::string text;
    if (!ReadDataFileText(name, text)) return {};
    // With no line break, find gives npos and the whole text is kept; a trailing "\r" stays here
    // and SplitOfflineFields drops it.
    return text.substr(0, text.find('\n'));
}

} // namespace

std::vector<std::string> MyManagerFields(const CManagerData& manager)
{
    std::vector<std::string> fields;
    for (ManagerText member : kManagerFields) fields.push_back(manager.*member);
    return fields;
}

std::vector<std::string> MyTeamClubFields(int32_t timeReply, const CTeamData& team)
{
    // The time comes first and the saved number last: 1 + 24 + 1 = 26 fields.
    std::vector<std::string> fields{IntToString(timeReply)};
    for (TeamText member : kClubFields) fields.push_back(team.*member);
    fields.push_back(IntToString(team.SavedNumber));
    return fields;
}

std::vector<std::string> MyTeamPlayerFields(const CPlayerData& player)
{
    std::vector<std::string> fields;
    for (PlayerText member : kPlayerFields) fields.push_back(player.*member);
    // The first byte is read as unsigned, so the code lies in 0 to 255; an empty Flag writes 0.
    const int code = player.Flag.empty() ? 0 : static_cast<unsigned char>(player.Flag[0]);
    fields.push_back(IntToString(code));
    return fields;
}

std::vector<std::string> MyTeamMissingPlayerFields(const std::string& id)
{
    // All 48 fields start empty, and only the ID slot is filled.
    std::vector<std::string> fields(kMyTeamPlayerFieldCount);
    fields[PlayerFieldIndex(&CPlayerData::ID)] = id;
    return fields;
}

std::vector<std::string> CKeptMyTeamPlayers::Block(const std::string& id)
{
    // The file is read on the first call only; a missing file leaves m_Fields empty, and every
    // later call then gives missing-player blocks.
    if (!m_Read) {
        m_Fields = SplitOfflineFields(ReadFirstLine("Data\\MYTEAM.TXT"));
        m_Read = true;
    }
    const size_t playersAt = ClubFieldIndex(&CTeamData::PLAYERS);
    // A copy too short to reach PLAYERS, or an empty ID, has no block to offer.
    if (m_Fields.size() <= playersAt || id.empty()) return MyTeamMissingPlayerFields(id);
    const std::vector<std::string> squad = OfflineSquadIds(m_Fields[playersAt]);
    const size_t idAt = PlayerFieldIndex(&CPlayerData::ID);
    const size_t nameAt = PlayerFieldIndex(&CPlayerData::NAME);
    for (size_t k = 0; k < squad.size(); ++k) {
        // Player parts follow the 26 club fields, one per squad ID in order: the third ID (k = 2)
        // starts at 26 + 2 x 48 = 122.
        const size_t start = kMyTeamClubFieldCount + k * kMyTeamPlayerFieldCount;
        // A part cut short by the end of the copy is skipped; when an ID appears more than once,
        // the first block that passes the check below wins.
        if (squad[k] != id || start + kMyTeamPlayerFieldCount > m_Fields.size()) continue;
        std::vector<std::string> block(m_Fields.begin() + static_cast<long>(start),
                                       m_Fields.begin() + static_cast<long>(start + kMyTeamPlayerFieldCount));
        // A block that was itself written for a missing player holds nothing worth keeping.
        if (block[idAt] == id && !block[nameAt].empty()) return block;
    }
    return MyTeamMissingPlayerFields(id);
}

std::vector<std::string> OfflineSquadIds(const std::string& players)
{
    return SplitWords(players);
}

std::vector<int32_t> OfflineSquadNumbers(const std::string& players)
{
    std::vector<int32_t> numbers;
    for (const std::string& id : OfflineSquadIds(players)) numbers.push_back(StringToInt(id));
    return numbers;
}

std::string JoinOfflineFields(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& field : fields) {
        for (char c : field) text += (c == '~' || c == '\n' || c == '\r') ? ' ' : c;
        // Every field, the last included, ends in "~": an empty list gives "" and one empty field
        // gives "~".
        text += '~';
    }
    return text;
}

std::vector<std::string> SplitOfflineFields(const std::string& text)
{
    // Trailing CR and LF are cut first, so they never become part of the last field.
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    std::vector<std::string> fields;
    size_t start = 0;
    // "a~~b~" gives "a", "" and "b": the final "~" moves start to end, so no empty field follows
    // it, and a last field without "~" is still taken whole.
    while (start < end) {
        size_t mark = text.find('~', start);
        if (mark == std::string::npos || mark > end) mark = end;
        fields.push_back(text.substr(start, mark - start));
        start = mark + 1;
    }
    return fields;
}

void ReadMyManagerText(const std::string& text, CManagerData& manager)
{
    CFieldReader fields(SplitOfflineFields(text));
    // Fields past the end of the text come back empty, so a short line clears the remaining
    // members.
    for (ManagerText member : kManagerFields) manager.*member = fields.Next();
}

void ReadMyTeamText(const std::string& text, CTeamData& team, int32_t& timeReply,
                    const PlayerMaker& make)
{
    CFieldReader fields(SplitOfflineFields(text));
    timeReply = StringToInt(fields.Next());
    for (TeamText member : kClubFields) team.*member = fields.Next();
    team.SavedNumber = StringToInt(fields.Next());

    // The parts read follow the PLAYERS text just read, not the length of the line; players beyond
    // the text get empty fields.
    for (const std::string& id : OfflineSquadIds(team.PLAYERS)) {
        CPlayerData* player = make(id);
        for (PlayerText member : kPlayerFields) player->*member = fields.Next();
        // Only the low byte of the code is kept, and a code of 0 still gives a one-character Flag.
        player->Flag.assign(1, static_cast<char>(StringToInt(fields.Next()) & 0xFF));
        // An earlier record under the same number stays alive; the map keeps the new one.
        team.Players[StringToInt(id)] = player;
    }
}

void LoadMyManagerFile()
{
    const std::string text = ReadFirstLine("Data\\MYMANAGER.TXT");
    if (text.empty()) return;
    ReadMyManagerText(text, g_MyManager);
}

void LoadMyTeamFile()
{
    const std::string text = ReadFirstLine("Data\\MYTEAM.TXT");
    if (text.empty()) return;
    // Players are made through MakeRecord, so each stays reachable for the life of the process.
    ReadMyTeamText(text, g_MyTeam, g_TimeReply,
                   [](const std::string& id) { return MakeRecord<CPlayerData>(id); });
}
