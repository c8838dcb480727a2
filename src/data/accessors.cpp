#include "data/accessors.h"

#include "data/fill_wait.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace {

constexpr unsigned kDefaultWaitLimitMs = 30000;
constexpr uint32_t kPumpPeriodMs = 10;
std::atomic<unsigned> g_WaitLimitMs{kDefaultWaitLimitMs};
std::atomic<bool> g_WaitsEnded{false};

// Waits run on the interface thread, the login thread and in tests on others; records arrive
// on the network thread but only waits touch this set.
std::mutex g_MissingLock;
std::unordered_set<std::string> g_Missing;

thread_local uint32_t t_WaitedMs = 0;

std::mutex g_PumpLock;
bool (*g_Pump)() = nullptr;
std::thread::id g_PumpThread;

void NoteMissing(const std::string& key)
{
    if (key.empty()) return;
    std::lock_guard<std::mutex> hold(g_MissingLock);
    g_Missing.insert(key);
}

void NoteFound(const std::string& key)
{
    if (key.empty()) return;
    std::lock_guard<std::mutex> hold(g_MissingLock);
    g_Missing.erase(key);
}

// The pump of this thread, if it is the one that installed it.
bool (*PumpOfThisThread())()
{
    std::lock_guard<std::mutex> hold(g_PumpLock);
    return g_Pump != nullptr && g_PumpThread == std::this_thread::get_id() ? g_Pump : nullptr;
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
    // What never came, a fill that has used its bound and a program that is quitting: one look.
    const unsigned bound = CFillWait::RemainingOfCurrent();
    if (g_WaitsEnded.load() || bound == 0 || IsRecordMissing(key)) {
        if (!g_WaitsEnded.load()) NoteMissing(key);
        return false;
    }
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
    if (!got) got = arrived();
    if (got) {
        NoteFound(key);
    } else if (!g_WaitsEnded.load()) {
        NoteMissing(key);
        CFillWait::ExpireCurrent();
    }
    return got;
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
    WaitForArrival("MAILTEMPLATES", [&] {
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

void RequestPlayers(std::string ids)
{
    std::string list;
    CTokenizer tokens(ids, " ");
    while (tokens.HasMoreTokens()) list += tokens.NextToken() + " ";
    if (!list.empty()) SendToServer("GETPLAYER|ID=" + list);
}
