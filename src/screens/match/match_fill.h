#pragma once
// What the match screens' fills share: splitting blank-separated lists, and one bound for all
// the waits of one fill.
#include "data/club_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The words of a list separated by runs of blanks (IDs, ratings, a balance); none for blanks.
std::vector<std::string> SplitAtBlanks(const std::string& text);

// Every wait of a fill (statistics, club, manager and player records) polls through
// WaitForArrival; once the fill's limit has passed or the connection is gone the remaining waits
// only look once, so the fill ends and the screen draws with what it has.
class CFillWait {
public:
    CFillWait();

    // True once arrived() holds; false when the fill's bound ended first.
    bool For(const std::function<bool()>& arrived);
    bool Expired() const { return m_Expired; }

    // The record, or the store's placeholder when it did not come in time (never null).
    CTeamData* MyTeam();
    CTeamData* Team(const std::string& id);
    CManagerData* Manager(const std::string& id);
    CPlayerData* Player(const std::string& id);

private:
    uint32_t m_Start;
    bool m_Expired = false;
};
