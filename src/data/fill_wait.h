#pragma once
// One bound for all the waits of one fill (a Show, a click, a refresh). While a CFillWait is
// alive on a thread, every wait on that thread (WaitForArrival and the accessors built on it)
// ends by the fill's bound; once one wait has run out the later ones only look, so the fill
// ends and the screen draws with what it has. Fills nest: an inner one shares the bound of the
// outermost one on its thread.
#include "data/club_records.h"

#include <cstdint>
#include <functional>
#include <string>

class CFillWait {
public:
    CFillWait();
    ~CFillWait();
    CFillWait(const CFillWait&) = delete;
    CFillWait& operator=(const CFillWait&) = delete;

    // True once arrived() holds; false when the fill's bound ended first.
    bool For(const std::function<bool()>& arrived);
    // The same for a record the store remembers by key (see WaitForArrival).
    bool For(const std::string& key, const std::function<bool()>& arrived);
    bool Expired() const;

    // The record, or the store's placeholder when it did not come in time (never null online).
    CTeamData* MyTeam();
    CManagerData* MyManager();
    CTeamData* Team(const std::string& id);
    CManagerData* Manager(const std::string& id);
    CPlayerData* Player(const std::string& id);

    // The outermost fill of the calling thread, null when none is alive.
    static CFillWait* Current();
    // Milliseconds left of the current fill's bound (the full wait limit when none is alive,
    // 0 once it has run out).
    static unsigned RemainingOfCurrent();
    // A wait of the current fill ran out: the rest of the fill only looks.
    static void ExpireCurrent();

private:
    CFillWait* m_Outer = nullptr; // the outermost fill, or null when this is it
    uint32_t m_Start;
    bool m_Expired = false;
};
