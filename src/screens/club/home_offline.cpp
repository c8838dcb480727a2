// The offline copies of the own club and manager, written when the home screen is left online.
#include "screens/club/home_screen.h"

#include "data/accessors.h"
#include "data/offline_copies.h"
#include "platform/files.h"
#include "platform/tokenizer.h"

void CHomeScreen::SaveMyTeamFile()
{
    CTeamData* team = GetMyTeam();
    // A wait that ran out gives a placeholder: the copy on disk is better than nothing.
    if (team == PlaceholderTeam()) return;
    std::vector<std::string> squad;
    std::string text;
    {
        CRecordLock hold(*team);
        squad = OfflineSquadIds(team->PLAYERS);
        // A stub or a cut record has no club name or squad, which the copy exists for.
        if (team->ID.empty() || team->NAME.empty() || squad.empty()) return;
        text = JoinOfflineFields(MyTeamClubFields(g_TimeReply, *team));
    }
    CKeptMyTeamPlayers kept;
    for (const std::string& id : squad) {
        CPlayerData* player = nullptr;
        {
            CRecordLock hold(*team);
            auto found = team->Players.find(StringToInt(id));
            if (found != team->Players.end()) player = found->second;
        }
        if (player == nullptr) {
            text += JoinOfflineFields(kept.Block(id));
            continue;
        }
        CRecordLock hold(*player);
        text += JoinOfflineFields(MyTeamPlayerFields(*player));
    }
    // Built first, so that no lock is held while the file is open.
    ReplaceDataFile("Data\\MYTEAM.TXT", text);
}

void CHomeScreen::SaveMyManagerFile()
{
    CManagerData* manager = GetMyManager();
    if (manager == PlaceholderManager()) return;
    std::string text;
    {
        CRecordLock hold(*manager);
        if (manager->ID.empty() || manager->NAME.empty()) return;
        text = JoinOfflineFields(MyManagerFields(*manager));
    }
    ReplaceDataFile("Data\\MYMANAGER.TXT", text);
}
