#pragma once
// For targets whose texts come from the server: the input's lines go through the protocol
// client into the store, as the network thread puts them there, and the screen code under
// test takes them from the store as it does in the client.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "ui/screen_object.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

class QuietClient : public CFEClient {
public:
    QuietClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

// One client for the run: registering every command costs more than most inputs. A table
// the input leaves open is dropped at its end, as it was with a client of its own.
inline void FeedServerLines(const std::string& input)
{
    static QuietClient* const client = [] {
        InitServerComms();
        auto* made = new QuietClient();
        made->initCommands();
        return made;
    }();
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        client->onLine(input.substr(start, end - start));
        start = end + 1;
    }
    client->closeTable();
}

// Each input starts from an empty store. The same names give the same locks. Widgets that
// screens dropped are deleted as at the end of the client's main-loop pass, which no target
// runs: left waiting, they pile up over a long run.
inline void EmptyStore()
{
    *GetUserData() = CUserData();
    DeleteDeferredObjects();
}

// The records of a list that the input made: every piece of the input between separators is
// tried as an ID, so no record is missed, whichever field or cell its ID came in.
template <class T>
std::vector<std::pair<std::string, T*>> RecordsOf(CServerList<T>& list, const std::string& input)
{
    std::set<std::string> pieces{""};
    size_t start = 0;
    for (size_t i = 0; i <= input.size(); ++i) {
        if (i < input.size() && input[i] != '|' && input[i] != '=' && input[i] != '\n' && input[i] != ' ') continue;
        pieces.insert(input.substr(start, i - start));
        start = i + 1;
    }
    std::vector<std::pair<std::string, T*>> records;
    for (const std::string& id : pieces)
        if (T* record = list.Find(id)) records.emplace_back(id, record);
    return records;
}

inline std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
