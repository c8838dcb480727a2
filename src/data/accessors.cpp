#include "data/accessors.h"

#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"

#include <atomic>

namespace {

constexpr unsigned kDefaultWaitLimitMs = 30000;
std::atomic<unsigned> g_WaitLimitMs{kDefaultWaitLimitMs};

template <class T>
T* WaitForRecord(CServerList<T>& list, const std::string& id, T* placeholder)
{
    if (g_OfflineMode) return nullptr;
    T* found = nullptr;
    WaitForArrival([&] { return (found = list.Find(id)) != nullptr; });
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
    const uint32_t start = GetTime();
    for (;;) {
        if (arrived()) return true;
        if (!g_ClientManager.isConnected() || GetTime() - start >= g_WaitLimitMs.load()) break;
        SleepMs(1);
    }
    return arrived();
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
    WaitForArrival([&] {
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
    WaitForArrival([&] {
        CRecordLock hold(general);
        team = general.MyTeam;
        return team != nullptr;
    });
    return team != nullptr ? team : PlaceholderTeam();
}

void WaitForMailTemplates()
{
    CMailTemplateData& templates = GetUserData()->MailTemplate;
    WaitForArrival([&] {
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
    return WaitForRecord(GetUserData()->ManagerList, id, PlaceholderManager());
}

CTeamData* FindTeam(std::string id)
{
    return FindRecord(GetUserData()->TeamList, id);
}

CTeamData* WaitForTeam(std::string id)
{
    return WaitForRecord(GetUserData()->TeamList, id, PlaceholderTeam());
}

CPlayerData* FindPlayer(std::string id)
{
    return FindRecord(GetUserData()->PlayerList, id);
}

CPlayerData* WaitForPlayer(std::string id)
{
    return WaitForRecord(GetUserData()->PlayerList, id, PlaceholderPlayer());
}

void RequestPlayers(std::string ids)
{
    std::string list;
    CTokenizer tokens(ids, " ");
    while (tokens.HasMoreTokens()) list += tokens.NextToken() + " ";
    if (!list.empty()) SendToServer("GETPLAYER|ID=" + list);
}
