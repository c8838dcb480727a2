// The registry and login dialogues fed arbitrary server lines in every mode. The record is
// still connecting, so the answers are only queued; a registry record without a user never
// opens a redirect, so nothing reaches the network.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/connection.h"
#include "net/dialogues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    ConnectionRecord record;
    record.state = CONN_CONNECTING;
    const bool registry = (data[0] & 8) != 0;
    record.mode = registry ? MODE_REGISTRY : (data[0] & 3);
    if (!registry) {
        record.user = "bob";
        record.password = "0123456789abcdef0123456789abcdef01234567";
    }
    record.registry = registry;

    // One line per LF; NUL bytes inside a line are kept, as the layer keeps them.
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::vector<char> line(input.begin() + static_cast<long>(start), input.begin() + static_cast<long>(end));
        line.push_back('\0');
        if (record.mode == MODE_REGISTRY)
            OnRegistryLine(&record, line.data());
        else if (record.mode >= MODE_LOGIN && record.mode <= MODE_LOGIN_PASS)
            OnLoginLine(&record, line.data());
        if (record.mode < MODE_LOGIN || record.mode > MODE_REGISTRY) std::abort();
        start = end + 1;
    }
    if (record.redirect != nullptr) std::abort();
    return 0;
}
