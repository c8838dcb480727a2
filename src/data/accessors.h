#pragma once
// One-call access to the own manager and club and to records by ID, for the screens. Waits
// poll (look under the lock, release, sleep 1 ms) and never run for ever: each ends when the
// connection is lost or after the wait limit, and an accessor then returns a placeholder.
#include "data/club_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Polls `arrived` until it is true (true), or until the connection is lost, the wait limit
// has passed, the fill that holds the wait (CFillWait) has used its bound, or the program is
// quitting (false). `arrived` is tried once more after either, so data that came in just
// before the end still counts. Every wait for server data goes through here. A wait that runs
// out ends its fill: the fill's later waits only look. Nothing is remembered.
bool WaitForArrival(const std::function<bool()>& arrived);
// The same for data the store remembers by `key`: a record that stays in the store once it
// has come ("TEAM 12", "PLAYER 7", "MYTEAM"), or the word of a reply ("GAMEINFO"). Once a
// wait for a key has run out, later waits for it only look, on any screen; a look that did
// not wait (the fill's bound was used up, the key was missing already) notes nothing. A key is
// forgotten when a look finds its data, and a reply's word as soon as a line of that word
// arrives, so a reply that came late is waited for again on the next request.
bool WaitForArrival(const std::string& key, const std::function<bool()>& arrived);
// Several records waited for at once, each under its own key: one wait until all are there;
// when it runs out, each that did not come is missing. Missing ones are only looked at.
struct KeyedRecord {
    std::string key;
    std::function<bool()> present;
};
void WaitForRecords(const std::vector<KeyedRecord>& records);
// Every player of the club's squad ("PLAYER <id>"), and every player of the list in the
// store's player list: the keys are those of WaitForPlayer, so a player that one screen waited
// for in vain is not waited for again by another. Nothing while working offline.
void WaitForSquad(CTeamData* club);
void WaitForPlayers(const std::vector<std::string>& ids);
// A line of that word has arrived (called on the network thread for every command line).
void ForgetReplyWord(const std::string& word);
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
// The same waits for a screen that draws whatever it gets: the placeholder instead of null,
// also while working offline.
CTeamData* TeamToShow(const std::string& id);
CManagerData* ManagerToShow(const std::string& id);
CPlayerData* PlayerToShow(const std::string& id);

// One "GETPLAYER|ID=" request naming every blank-separated ID of the text, each followed by
// a blank; nothing for a text without IDs.
void RequestPlayers(std::string ids);
