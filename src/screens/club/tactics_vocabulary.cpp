/*
 * Converts between the menu indices of the tactics cyclers and the values stored on the club
 * record and sent to the server, and compares and loads a CTeamSelection. Lookups from a value are
 * exact string matches; lookups from an index clamp or compute the value.
 */
#include "screens/club/tactics_vocabulary.h"

#include "data/club_records.h"

// Same order as g_FormationMenu, whose codes 0 to 9 are these indices.
const char* const g_FormationCodes[10] = {"442", "433", "343", "424", "334",
                                          "352", "532", "145", "451", "541"};
const char* const g_FormationMenu = "4 - 4 - 2,0,4 - 3 - 3,1,3 - 4 - 3,2,4 - 2 - 4,3,3 - 3 - 4,4,"
                                    "3 - 5 - 2,5,5 - 3 - 2,6,1 - 4 - 5,7,4 - 5 - 1,8,5 - 4 - 1,9";
const char* const g_StyleCodes[5] = {"BA", "SP", "LP", "AT", "DE"};
const char* const g_StyleMenu = "Neutral,Style0,Passing,Style1,Long Ball,Style2,Attacking,Style3,Defensive,Style4";
const char* const g_AggressionMenu = "Avoid Injury,Agg0,Light,Agg1,Average,Agg2,Hard,Agg3,Crunching,Agg4";
const char* const g_MarkingMenu = "Zone,Mark0,Man to man,Mark1";

namespace {

template <size_t N>
int IndexIn(const char* const (&table)[N], const std::string& code)
{
    for (size_t i = 0; i < N; ++i)
        if (code == table[i]) return static_cast<int>(i);
    return -1;
}

// The index whose value (index + 1 in decimal) is the text, for values 1 to count.
int IndexOfNumber(const std::string& value, int count)
{
    for (int i = 0; i < count; ++i)
        if (value == std::to_string(i + 1)) return i;
    return -1;
}

} // namespace

std::string FormationForIndex(int index)
{
    return index >= 0 && index < 10 ? g_FormationCodes[index] : "";
}

std::string StyleForIndex(int index)
{
    // Any index outside 0 to 4, such as -1, falls back to "BA".
    return g_StyleCodes[index >= 0 && index <= 4 ? index : 0];
}

std::string AggressionForIndex(int index)
{
    // No range check: index 4 gives "5", and -1 gives "0".
    return std::to_string(index + 1);
}

std::string MarkingForIndex(int index)
{
    return std::to_string(index + 1);
}

int FormationIndexOf(const std::string& code)
{
    return IndexIn(g_FormationCodes, code);
}

int StyleIndexOf(const std::string& code)
{
    return IndexIn(g_StyleCodes, code);
}

int AggressionIndexOf(const std::string& value)
{
    return IndexOfNumber(value, 5);
}

int MarkingIndexOf(const std::string& value)
{
    return IndexOfNumber(value, 2);
}

bool CTeamSelection::operator==(const CTeamSelection& o) const
{
    // Leaving ID and PLAYERS out means a line-up change alone does not count as an unsent change
    // on the tactics screen.
    return CAPTAIN == o.CAPTAIN && PENALTIES == o.PENALTIES && FREEKICKSF == o.FREEKICKSF &&
           FREEKICKSM == o.FREEKICKSM && FREEKICKSD == o.FREEKICKSD && CORNERSL == o.CORNERSL &&
           CORNERSR == o.CORNERSR && STYLE == o.STYLE && AGGRESSION == o.AGGRESSION &&
           FORMATION == o.FORMATION && FREEROLE == o.FREEROLE && MARKING == o.MARKING;
}

void CTeamSelection::LoadFrom(CTeamData& club)
{
    // Lock and Unlock are paired by hand, so no early exit may come between them.
    club.Lock();
    ID = club.ID;
    PLAYERS = club.PLAYERS;
    CAPTAIN = club.CAPTAIN;
    PENALTIES = club.PENALTIES;
    FREEKICKSF = club.FREEKICKSF;
    FREEKICKSM = club.FREEKICKSM;
    FREEKICKSD = club.FREEKICKSD;
    CORNERSL = club.CORNERSL;
    CORNERSR = club.CORNERSR;
    STYLE = club.STYLE;
    AGGRESSION = club.AGGRESSION;
    FORMATION = club.FORMATION;
    FREEROLE = club.FREEROLE;
    MARKING = club.MARKING;
    club.Unlock();
}
