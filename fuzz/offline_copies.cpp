// Arbitrary bytes as the offline copies of the own manager and club. Whatever is read must
// come back field for field when written out and read again. The same bytes are also the
// files "Data\MYMANAGER.TXT" and "Data\MYTEAM.TXT", read as working offline and the home
// screen's writer read them, in a folder of this process's own, removed at exit.
#include "data/offline_copies.h"
#include "own_folder.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the writer makes of a value: the marks it cannot carry become blanks.
std::vector<std::string> Carried(std::vector<std::string> fields)
{
    for (std::string& field : fields)
        for (char& c : field)
            if (c == '~' || c == '\n' || c == '\r') c = ' ';
    return fields;
}

void WriteFile(const char* name, const std::string& bytes)
{
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The files' readers: the manager's copy, and the kept block of every squad player, which is
// always one whole player part for that ID.
void ReadFiles(const std::string& input)
{
    const fuzz::CWorkInOwnFolder here;
    WriteFile("Data/MYMANAGER.TXT", input);
    WriteFile("Data/MYTEAM.TXT", input);
    ForgetDirectoryListings();
    LoadMyManagerFile();
    CKeptMyTeamPlayers kept;
    for (const std::string& id : OfflineSquadIds(input)) {
        const std::vector<std::string> block = kept.Block(id);
        if (block.size() != static_cast<size_t>(kMyTeamPlayerFieldCount) ||
            std::find(block.begin(), block.end(), id) == block.end())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadFiles(input);

    const std::vector<std::string> fields = SplitOfflineFields(input);
    if (SplitOfflineFields(JoinOfflineFields(fields)) != Carried(fields)) std::abort();

    CManagerData manager;
    ReadMyManagerText(input, manager);
    CManagerData again;
    ReadMyManagerText(JoinOfflineFields(MyManagerFields(manager)), again);
    if (MyManagerFields(again) != Carried(MyManagerFields(manager))) std::abort();

    // Player records of this input only; one lock name for all, so the lock table stays small.
    std::vector<std::unique_ptr<CPlayerData>> players;
    const PlayerMaker make = [&](const std::string&) {
        players.push_back(std::make_unique<CPlayerData>("FuzzPlayer"));
        return players.back().get();
    };
    CTeamData team;
    int32_t time = 0;
    ReadMyTeamText(input, team, time, make);
    if (team.Players.size() > OfflineSquadIds(team.PLAYERS).size()) std::abort();

    // Written back (the club, then one part per squad ID) and read again: the same club.
    std::vector<std::string> file = MyTeamClubFields(time, team);
    for (const std::string& id : OfflineSquadIds(team.PLAYERS)) {
        (void)id;
        const std::vector<std::string> part = players.empty() ? std::vector<std::string>(48)
                                                              : MyTeamPlayerFields(*players.front());
        file.insert(file.end(), part.begin(), part.end());
    }
    CTeamData reread;
    int32_t time2 = 0;
    ReadMyTeamText(JoinOfflineFields(file), reread, time2, make);
    if (time2 != time || MyTeamClubFields(time2, reread) != Carried(MyTeamClubFields(time, team))) std::abort();
    return 0;
}
