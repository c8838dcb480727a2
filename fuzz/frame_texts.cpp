// Texts from the server that the frame's outbox and news ticker take apart: a mail template
// with its [directive:argument] markers, and the fields of a news item.
#include "screens/frame/news_flash.h"
#include "screens/frame/outbox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string prose;
    const auto markers = SplitTemplate(text, prose);
    // A marker's parts hold neither bracket, and there is never more than one per "[".
    size_t opens = 0;
    for (char c : text) opens += c == '[';
    if (markers.size() > opens || prose.find('[') != std::string::npos) std::abort();
    for (const COutboxMarker& m : markers)
        for (const std::string* part : {&m.directive, &m.argument, &m.tail})
            if (part->find_first_of("[]") != std::string::npos || text.find(*part) == std::string::npos) std::abort();

    // The same bytes as the fields of a news item, in the record's order.
    CNewsFlashRecord item;
    std::string* fields[] = {&item.TYPE, &item.TIME,  &item.TEAM, &item.TEAM2, &item.PLAYER, &item.SCORE1,
                             &item.SCORE2, &item.SIDE, &item.GOALTYPE, &item.MSG, &item.PEN1, &item.PEN2,
                             &item.CARDTYPE};
    std::stringstream parts(text);
    for (std::string* field : fields) {
        if (!std::getline(parts, *field, '|')) break;
        OutboxMoneyText(*field);
    }
    std::string shown;
    BuildNewsFlashText(item, shown);
    return 0;
}
