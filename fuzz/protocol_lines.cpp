// Server lines through the protocol client with every command registered: packet parsing,
// table state and the handlers, one line per input line, each input on an empty store. Each
// input runs twice: with no screen up, and with the match screen up, for which the match
// handlers queue what they are sent instead of dropping it.
#include "server_lines.h"
#include "ui/screen_manager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        RegisterScreen(new CScreenObject("MatchDayScr"));
        return true;
    }();
    (void)ready;

    const std::string input = fuzz::Text(data, size);
    fuzz::FeedServerLines(input);
    fuzz::EmptyStore();
    ChangeScreenNow("MatchDayScr");
    fuzz::FeedServerLines(input);
    fuzz::EmptyStore();
    ChangeScreenNow("");
    return 0;
}
