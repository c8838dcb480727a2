// Mail bodies from the server: the reply and data items that the client reads out of them.
#include "commands/mail_markup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    const CMailMarkup markup = ReadMailMarkup(body);
    // Every data item adds one name and one value, so the two lists always pair up.
    if (std::count(markup.DataNames.begin(), markup.DataNames.end(), '|') !=
        std::count(markup.DataValues.begin(), markup.DataValues.end(), '|'))
        std::abort();
    // Nothing is made up: a button ID is "-1" or a part of the body.
    for (const std::string* id : {&markup.AcceptID, &markup.DeclineID, &markup.CounterID})
        if (*id != "-1" && body.find(*id) == std::string::npos) std::abort();
    return 0;
}
