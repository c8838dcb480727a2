// Mails from server lines ("MAIL", with the senders' "MANAGER" records when the input holds
// them) in the mail view: each is clicked open, so the list rows show every sender, date and
// subject and the shown mail's text has its items expanded. Nothing is drawn.
#include "screens/competition/mail_screen.h"
#include "server_lines.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CEmailScreen* mailbox = [] {
        g_RedrawEnabled = false;
        auto* made = new CEmailScreen();
        made->GetMessageList()->SetWidth(480);
        made->GetTextList()->SetWidth(480);
        RegisterScreen(made);
        return made;
    }();

    fuzz::FeedServerLines(fuzz::Text(data, size));
    std::list<CMailRecord>& inbox = mailbox->Folder(CEmailScreen::kInbox);
    inbox.clear();
    int number = 0;
    for (CMailRecord mail : GetUserData()->Mail.Rows) {
        mail.ListNumber = ++number;
        inbox.push_back(mail);
    }
    for (int shown = 1; shown <= number; ++shown) {
        mailbox->HandleEvent(std::to_string(shown), "LDwn");
        if (mailbox->GetShownMail() != shown) std::abort();
    }
    // Four cells for every mail with a sender.
    int withSender = 0;
    for (const CMailRecord& mail : inbox) withSender += !mail.FROM.empty();
    if (number > 0 && mailbox->GetMessageList()->GetChildCount() != 4 * withSender) std::abort();

    inbox.clear();
    fuzz::EmptyStore();
    return 0;
}
