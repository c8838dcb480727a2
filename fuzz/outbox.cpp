// Mail templates ("RESOURCE" lines of type TEXT) built into the outbox with the variables of a
// mail ("MAIL" lines, whose markup gives the data items), then the typed money and contract
// inputs the outbox takes; rows of any other type stand for what the user types into each
// input. The pop-up is a bare list, and nothing is drawn.
#include "data/mail_vars.h"
#include "screens/frame/outbox.h"
#include "server_lines.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

#include <cstdlib>
#include <string>

namespace {

// The digits, commas and sign of an amount; nothing else.
void CheckMoney(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("-0123456789,") != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        g_RedrawEnabled = false;
        RegisterScreen(new CScreenObject("OutboxPopup"));
        auto* list = new CListBox("OutText", "", 1, CColour(0u));
        list->SetWidth(360);
        list->SetHeight(200);
        RegisterScreen(list);
        return true;
    }();
    (void)ready;

    fuzz::FeedServerLines(fuzz::Text(data, size));
    CUserData* store = GetUserData();
    if (!store->Mail.Rows.empty())
        SetMailVars(store->Mail.Rows.front().DataNames, store->Mail.Rows.front().DataValues);
    else
        ClearMailVars();

    std::string request;
    std::list<CMailTemplateRecord> typed;
    for (const CMailTemplateRecord& row : store->MailTemplate.Rows)
        if (row.TYPE != "TEXT") typed.push_back(row);
    while (!store->MailTemplate.Rows.empty()) OutboxTemplateStep(request);
    for (const CMailTemplateRecord& row : typed) {
        OutboxEvent("EnterValue", row.DATA, request);
        OutboxEvent("EnterOffer", row.DATA, request);
        OutboxEvent("EnterNumber", row.DATA, request);
        CheckMoney(OutboxMoneyText(row.DATA));
    }
    if (request.find('\n') != std::string::npos) std::abort();

    ClearMailVars();
    fuzz::EmptyStore();
    return 0;
}
