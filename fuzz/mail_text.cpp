// Arbitrary mail texts, with data items made of the same bytes, through the mail view's
// markup expansion. Nothing is made up: a text without items comes back unchanged, and no
// text grows by more than its variables' values and the time texts they become.
#include "data/mail_vars.h"
#include "screens/competition/mail_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first line holds the names and values ("names\tvalues"), the rest is the text.
    const size_t lineEnd = input.find('\n');
    const std::string vars = lineEnd == std::string::npos ? "" : input.substr(0, lineEnd);
    const std::string msg = lineEnd == std::string::npos ? input : input.substr(lineEnd + 1);
    const size_t tab = vars.find('\t');
    const std::string names = vars.substr(0, tab);
    const std::string values = tab == std::string::npos ? "" : vars.substr(tab + 1);
    SetMailVars(names, values);

    const std::string shown = ExpandMailText(msg);
    if (msg.find('[') == std::string::npos && shown != msg) std::abort();
    // Each item adds at most one value or one time text (under 64 characters).
    const size_t items = static_cast<size_t>(std::count(msg.begin(), msg.end(), '['));
    if (shown.size() > msg.size() + items * (values.size() + 64)) std::abort();
    return 0;
}
