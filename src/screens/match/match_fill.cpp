#include "screens/match/match_fill.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "platform/clock.h"
#include "platform/offline.h"

CFillWait::CFillWait() : m_Start(GetTime()) {}

bool CFillWait::For(const std::function<bool()>& arrived)
{
    if (m_Expired) return arrived();
    bool got = false;
    WaitForArrival([&] {
        if (arrived()) return got = true;
        return GetTime() - m_Start >= GetWaitLimit();
    });
    if (!got) m_Expired = true;
    return got;
}

CTeamData* CFillWait::MyTeam()
{
    if (g_OfflineMode) return GetMyTeam();
    CGeneralData& general = GetUserData()->General;
    CTeamData* team = nullptr;
    For([&] {
        CRecordLock hold(general);
        return (team = general.MyTeam) != nullptr;
    });
    return team != nullptr ? team : PlaceholderTeam();
}

CTeamData* CFillWait::Team(const std::string& id)
{
    CTeamData* team = nullptr;
    For([&] { return (team = FindTeam(id)) != nullptr; });
    return team != nullptr ? team : PlaceholderTeam();
}

CManagerData* CFillWait::Manager(const std::string& id)
{
    CManagerData* manager = nullptr;
    For([&] { return (manager = FindManager(id)) != nullptr; });
    return manager != nullptr ? manager : PlaceholderManager();
}

CPlayerData* CFillWait::Player(const std::string& id)
{
    CPlayerData* player = nullptr;
    For([&] { return (player = FindPlayer(id)) != nullptr; });
    return player != nullptr ? player : PlaceholderPlayer();
}

std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> words;
    size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        const size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}
