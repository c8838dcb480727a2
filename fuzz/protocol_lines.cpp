// Server lines through the protocol client with every command registered: packet parsing,
// table state and the handlers, one line per input line, each input on an empty store.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class QuietClient : public CFEClient {
public:
    QuietClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        InitServerComms();
        return true;
    }();
    (void)ready;

    QuietClient client;
    client.initCommands();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        client.onLine(input.substr(start, end - start));
        start = end + 1;
    }
    // Each input starts from an empty store: what earlier inputs stored would otherwise pile
    // up and slow every later one. The same names give the same locks.
    *GetUserData() = CUserData();
    return 0;
}
