// Players from server lines ("PLAYER" tables, with their clubs' "TEAM" and managers'
// "MANAGER" records when the input holds them) on the player pop-up's card, and their fields
// in the money, date, weight, height and Latin-1 texts the screens show them in.
#include "platform/tokenizer.h"
#include "screens/frame/outbox.h"
#include "screens/frame/show_player.h"
#include "screens/shared/latin1_text.h"
#include "screens/shared/money_text.h"
#include "screens/shared/number_text.h"
#include "server_lines.h"
#include "ui/screen_manager.h"

#include <cstdlib>
#include <string>

namespace {

// Well-formed UTF-8 of the same characters: one or two bytes for each Latin-1 byte.
void CheckUtf8(const std::string& latin1, const std::string& utf8)
{
    if (utf8.size() < latin1.size() || utf8.size() > 2 * latin1.size()) std::abort();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) continue;
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) std::abort();
        const unsigned char next = static_cast<unsigned char>(utf8[++i]);
        if (next < 0x80 || next > 0xBF) std::abort();
    }
}

void CheckMoney(const std::string& field)
{
    // No amount reads as nothing; any other amount is pounds.
    const bool blank = IsBlank(field);
    for (const std::string& text : {FormatThousands(field), TransferValueText(field)})
        if (blank ? !text.empty() : text.rfind("\xA3", 0) != 0) std::abort();
    if (OutboxMoneyText(field).find_first_not_of("-0123456789,") != std::string::npos) std::abort();
    const std::string groups = ThousandGroupsText(StringToInt(field));
    if (groups.empty() || groups.find_first_not_of("-0123456789,") != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CShowPlayerScreen* card = [] {
        g_RedrawEnabled = false;
        auto* made = new CShowPlayerScreen();
        RegisterScreen(made);
        return made;
    }();

    const std::string input = fuzz::Text(data, size);
    fuzz::FeedServerLines(input);
    CUserData* store = GetUserData();
    for (const auto& entry : fuzz::RecordsOf(store->PlayerList, input)) {
        card->ShowPlayer(entry.first);
        std::string name, value, price, wage, weight, height, joined;
        {
            CRecordLock hold(*entry.second);
            name = entry.second->NAME;
            value = entry.second->VALUE;
            price = entry.second->PRICE;
            wage = entry.second->WAGE;
            weight = entry.second->WEIGHT;
            height = entry.second->HEIGHT;
            joined = entry.second->DATE_JOINED;
        }
        CheckUtf8(name, Latin1ToUtf8(name));
        for (const std::string* money : {&value, &price, &wage}) CheckMoney(*money);
        if (WeightText(weight).find(" st ") == std::string::npos) std::abort();
        if (HeightText(height).find(" ft ") == std::string::npos) std::abort();
        const std::string date = PlayerDateText(joined);
        if (!date.empty() && date.size() != 8) std::abort();
    }
    fuzz::EmptyStore();
    return 0;
}
