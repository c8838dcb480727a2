#include "data/accessors.h"

#include "data/fill_wait.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

constexpr unsigned kDefaultWaitLimitMs = 30000;
constexpr uint32_t kPumpPeriodMs = 10;
std::atomic<unsigned> g_WaitLimitMs{kDefaultWaitLimitMs};
std::atomic<bool> g_WaitsEnded{false};

// Keys whose wait ran out: later waits for them only look. Waits run on the interface thread
// and in tests on others; the network thread forgets reply words as their lines arrive.
std::mutex g_MissingLock;
std::unordered_set<std::string> g_Missing;

thread_local uint32_t t_WaitedMs = 0;

std::mutex g_PumpLock;
bool (*g_Pump)() = nullptr;
std::thread::id g_PumpThread;

void NoteFound(const std::string& key)
{
    if (key.empty()) return;
    std::lock_guard<std::mutex> hold(g_MissingLock);
    g_Missing.erase(key);
}

// Only a wait that ran out tells that the key's data did not come; a look tells nothing.
void NoteMissing(const std::string& key)
{
    if (key.empty()) return;
    std::lock_guard<std::mutex> hold(g_MissingLock);
    g_Missing.insert(key);
}

// The pump of this thread, if it is the one that installed it.
bool (*PumpOfThisThread())()
{
    std::lock_guard<std::mutex> hold(g_PumpLock);
    return g_Pump != nullptr && g_PumpThread == std::this_thread::get_id() ? g_Pump : nullptr;
}

// Polls `arrived` for at most `bound` ms, or until the connection is lost or the program is
// quitting. The caller looks once more after noting the key, so that data that came just then
// still counts and a reply that came then is not left noted as missing.
bool Poll(const std::function<bool()>& arrived, unsigned bound)
{
    bool (*pump)() = PumpOfThisThread();
    const uint32_t start = GetTime();
    uint32_t pumped = start;
    bool got = false;
    for (;;) {
        if (arrived()) {
            got = true;
            break;
        }
        const uint32_t now = GetTime();
        if (!g_ClientManager.isConnected() || now - start >= bound || g_WaitsEnded.load()) break;
        if (pump != nullptr && now - pumped >= kPumpPeriodMs) {
            pumped = now;
            if (pump()) EndAllWaits();
        }
        SleepMs(1);
    }
    t_WaitedMs += GetTime() - start;
    return got;
}

template <class T>
T* WaitForRecord(CServerList<T>& list, const char* kind, const std::string& id, T* placeholder)
{
    if (g_OfflineMode) return nullptr;
    T* found = nullptr;
    WaitForArrival(std::string(kind) + " " + id, [&] { return (found = list.Find(id)) != nullptr; });
    return found != nullptr ? found : placeholder;
}

template <class T>
T* FindRecord(CServerList<T>& list, const std::string& id)
{
    if (g_OfflineMode) return nullptr;
    return list.Find(id);
}

bool ContainsMinusOne(const std::string& id)
{
    return id.find("-1") != std::string::npos;
}

} // namespace

bool WaitForArrival(const std::function<bool()>& arrived)
{
    return WaitForArrival(std::string(), arrived);
}

bool WaitForArrival(const std::string& key, const std::function<bool()>& arrived)
{
    if (arrived()) {
        NoteFound(key);
        return true;
    }
    // A program that is quitting, a fill that has used its bound and a key that is missing:
    // one look, which tells nothing new about the key.
    const unsigned bound = CFillWait::RemainingOfCurrent();
    if (g_WaitsEnded.load() || bound == 0 || IsRecordMissing(key)) return false;
    if (Poll(arrived, bound)) {
        NoteFound(key);
        return true;
    }
    const bool ranOut = !g_WaitsEnded.load();
    if (ranOut) NoteMissing(key);
    if (arrived()) {
        NoteFound(key);
        return true;
    }
    if (ranOut) CFillWait::ExpireCurrent();
    return false;
}

void WaitForRecords(const std::vector<KeyedRecord>& records)
{
    std::vector<const KeyedRecord*> wanted;
    for (const KeyedRecord& record : records) {
        if (record.present())
            NoteFound(record.key);
        else if (!IsRecordMissing(record.key))
            wanted.push_back(&record);
    }
    const unsigned bound = CFillWait::RemainingOfCurrent();
    if (wanted.empty() || g_WaitsEnded.load() || bound == 0) return;
    Poll([&] { return std::all_of(wanted.begin(), wanted.end(), [](const KeyedRecord* r) { return r->present(); }); },
         bound);
    bool all = true;
    for (const KeyedRecord* record : wanted) {
        if (!record->present() && !g_WaitsEnded.load()) NoteMissing(record->key);
        if (record->present()) {
            NoteFound(record->key);
        } else {
            all = false;
        }
    }
    if (!all && !g_WaitsEnded.load()) CFillWait::ExpireCurrent();
}

void WaitForSquad(CTeamData* club)
{
    if (g_OfflineMode) return;
    std::vector<int> ids;
    {
        CRecordLock hold(*club);
        ids = club->PlayerIDs;
    }
    // A player's row puts him in his club's squad as well as in the player list.
    std::vector<KeyedRecord> records;
    for (int id : ids)
        records.push_back({"PLAYER " + std::to_string(id), [club, id] {
                               CRecordLock hold(*club);
                               return club->Players.count(id) != 0;
                           }});
    WaitForRecords(records);
}

void WaitForPlayers(const std::vector<std::string>& ids)
{
    if (g_OfflineMode) return;
    CServerList<CPlayerData>& list = GetUserData()->PlayerList;
    std::vector<KeyedRecord> records;
    for (const std::string& id : ids)
        records.push_back({"PLAYER " + id, [&list, id] { return list.Find(id) != nullptr; }});
    WaitForRecords(records);
}

void ForgetReplyWord(const std::string& word)
{
    NoteFound(word);
}

uint32_t WaitedMsOnThisThread()
{
    return t_WaitedMs;
}

bool IsRecordMissing(const std::string& key)
{
    if (key.empty()) return false;
    std::lock_guard<std::mutex> hold(g_MissingLock);
    return g_Missing.count(key) != 0;
}

void ForgetMissingRecords()
{
    std::lock_guard<std::mutex> hold(g_MissingLock);
    g_Missing.clear();
}

void SetWaitPump(bool (*pump)())
{
    std::lock_guard<std::mutex> hold(g_PumpLock);
    g_Pump = pump;
    g_PumpThread = std::this_thread::get_id();
}

void EndAllWaits()
{
    g_WaitsEnded = true;
}

void ResumeWaits()
{
    g_WaitsEnded = false;
}

bool WaitsEnded()
{
    return g_WaitsEnded.load();
}

void SetWaitLimitForTests(unsigned milliseconds)
{
    g_WaitLimitMs = milliseconds;
}

unsigned GetWaitLimit()
{
    return g_WaitLimitMs.load();
}

// Made on first use, after the lock table exists; named so that locking them works online.
CManagerData* PlaceholderManager()
{
    static CManagerData* record = new CManagerData("PlaceholderRecord");
    return record;
}

CTeamData* PlaceholderTeam()
{
    static CTeamData* record = new CTeamData("PlaceholderRecord");
    return record;
}

CPlayerData* PlaceholderPlayer()
{
    static CPlayerData* record = new CPlayerData("PlaceholderRecord");
    return record;
}

CManagerData* GetMyManager()
{
    if (g_OfflineMode) {
        if (ContainsMinusOne(g_MyManager.ID)) LoadMyManagerFile();
        return &g_MyManager;
    }
    CGeneralData& general = GetUserData()->General;
    CManagerData* manager = nullptr;
    WaitForArrival("MYMANAGER", [&] {
        CRecordLock hold(general);
        manager = general.MyManager;
        return manager != nullptr;
    });
    return manager != nullptr ? manager : PlaceholderManager();
}

CTeamData* GetMyTeam()
{
    if (g_OfflineMode) {
        if (ContainsMinusOne(g_MyTeam.ID)) LoadMyTeamFile();
        return &g_MyTeam;
    }
    CGeneralData& general = GetUserData()->General;
    CTeamData* team = nullptr;
    WaitForArrival("MYTEAM", [&] {
        CRecordLock hold(general);
        team = general.MyTeam;
        return team != nullptr;
    });
    return team != nullptr ? team : PlaceholderTeam();
}

void WaitForMailTemplates()
{
    CMailTemplateData& templates = GetUserData()->MailTemplate;
    WaitForArrival("RESOURCE", [&] {
        CRecordLock hold(templates);
        return !templates.Rows.empty();
    });
}

CManagerData* FindManager(std::string id)
{
    return FindRecord(GetUserData()->ManagerList, id);
}

CManagerData* WaitForManager(std::string id)
{
    return WaitForRecord(GetUserData()->ManagerList, "MANAGER", id, PlaceholderManager());
}

CTeamData* FindTeam(std::string id)
{
    return FindRecord(GetUserData()->TeamList, id);
}

CTeamData* WaitForTeam(std::string id)
{
    return WaitForRecord(GetUserData()->TeamList, "TEAM", id, PlaceholderTeam());
}

CPlayerData* FindPlayer(std::string id)
{
    return FindRecord(GetUserData()->PlayerList, id);
}

CPlayerData* WaitForPlayer(std::string id)
{
    return WaitForRecord(GetUserData()->PlayerList, "PLAYER", id, PlaceholderPlayer());
}

namespace {

template <class T>
T* OrPlaceholder(T* record, T* placeholder)
{
    return record != nullptr ? record : placeholder;
}

} // namespace

CTeamData* TeamToShow(const std::string& id)
{
    return OrPlaceholder(WaitForTeam(id), PlaceholderTeam());
}

CManagerData* ManagerToShow(const std::string& id)
{
    return OrPlaceholder(WaitForManager(id), PlaceholderManager());
}

CPlayerData* PlayerToShow(const std::string& id)
{
    return OrPlaceholder(WaitForPlayer(id), PlaceholderPlayer());
}

void RequestPlayers(std::string ids)
{
    std::string list;
    CTokenizer tokens(ids, " ");
    while (tokens.HasMoreTokens()) list += tokens.NextToken() + " ";
    if (!list.empty()) SendToServer("GETPLAYER|ID=" + list);
}
