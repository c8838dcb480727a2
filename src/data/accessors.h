#pragma once
// One-call access to the own manager and club and to records by ID, for the screens. Waits
// poll (look under the lock, release, sleep 1 ms) and never run for ever: each ends when the
// connection is lost or after the wait limit, and an accessor then returns a placeholder.
#include "data/club_records.h"

#include <cstdint>
#include <functional>
#include <string>

// Polls `arrived` until it is true (true), or until the connection is lost, the wait limit
// has passed, the fill that holds the wait (CFillWait) has used its bound, or the program is
// quitting (false). `arrived` is tried once more after either, so data that came in just
// before the end still counts. Every wait for server data goes through here. A wait that runs
// out ends its fill: the fill's later waits only look.
bool WaitForArrival(const std::function<bool()>& arrived);
// The same for one record named by `key` ("TEAM 12"). The store remembers what never came:
// once a wait for a key has run out, later waits for it only look, until a look finds it
// (then it is forgotten). One missing record costs one bound, not one per screen or click.
bool WaitForArrival(const std::string& key, const std::function<bool()>& arrived);
// Milliseconds this thread has spent in waits so far (a measure of how long it was held).
uint32_t WaitedMsOnThisThread();
// True while the store remembers that the record of `key` never came.
bool IsRecordMissing(const std::string& key);
// A new session: every record may come again.
void ForgetMissingRecords();
// The limit of one wait: 30000 ms unless a test sets another.
void SetWaitLimitForTests(unsigned milliseconds);
unsigned GetWaitLimit();

// While a wait runs on the thread that installed it, `pump` is called every few milliseconds
// so that the window keeps answering; it returns true when the program is to quit, which ends
// the wait and every later one. Null removes it.
void SetWaitPump(bool (*pump)());
// The program is quitting: from now on every wait only looks. ResumeWaits undoes it (start-up).
void EndAllWaits();
void ResumeWaits();
bool WaitsEnded();

// Process-wide records of empty texts, returned by a wait that cannot succeed, so that a
// screen always has a record to draw. They are never in a list.
CManagerData* PlaceholderManager();
CTeamData* PlaceholderTeam();
CPlayerData* PlaceholderPlayer();

// The own manager and club: online from the store once the login chain has stored them,
// offline from the local copies (read from their files when the copy's ID holds "-1").
// Never null.
CManagerData* GetMyManager();
CTeamData* GetMyTeam();

// Until the resource list holds a row (or the wait ends).
void WaitForMailTemplates();

// One look in the list, or a wait until the record is there (the placeholder when the wait
// ends without it). All give null while working offline.
CManagerData* FindManager(std::string id);
CManagerData* WaitForManager(std::string id);
CTeamData* FindTeam(std::string id);
CTeamData* WaitForTeam(std::string id);
CPlayerData* FindPlayer(std::string id);
CPlayerData* WaitForPlayer(std::string id);

// One "GETPLAYER|ID=" request naming every blank-separated ID of the text, each followed by
// a blank; nothing for a text without IDs.
void RequestPlayers(std::string ids);
