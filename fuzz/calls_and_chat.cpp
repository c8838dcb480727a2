// Chat lines ("SAY", "WHISPER", "CHATWHO") taken by the chat window one a frame, with the
// senders' "MANAGER" records when the input holds them, and call words ("PAGE") handed to the
// club header's call handling as the news ticker hands them over. Nothing is drawn.
#include "screens/frame/call_state.h"
#include "screens/frame/chat.h"
#include "screens/frame/telepaging.h"
#include "platform/settings.h"
#include "server_lines.h"
#include "ui/screen_manager.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CChat* chat = [] {
        g_RedrawEnabled = false;
        g_Model = 2;  // no sound device here
        auto* made = new CChat();
        for (const char* list : {"MnChatLB", "MxChatLB"})
            if (CScreenObject* found = made->FindChild(list)) {
                found->SetWidth(list[1] == 'n' ? 240 : 480);
                found->SetHeight(120);
            }
        RegisterScreen(made);
        return made;
    }();

    fuzz::FeedServerLines(fuzz::Text(data, size));
    CUserData* store = GetUserData();

    for (const CNewsFlashRecord& item : store->NewsFlash.Rows) {
        if (item.Origin.empty()) continue;
        const std::string message = item.FROM + item.MSG;
        for (const char* word : {"calling", "pickup", "answering", "hangup"}) {
            const std::string sender = CallSender(message, word);
            if (message.rfind(sender, 0) != 0) std::abort();
        }
        if (!HandleCallHeaderEvent("TELEPAGING", message)) std::abort();
        HandleCallHeaderEvent("CShrtH", "LUp");
    }
    // One record a frame, as the window takes them.
    for (size_t frames = store->Chat.Rows.size(); frames != 0; --frames) chat->Update();
    if (!store->Chat.Rows.empty()) std::abort();

    EndCallQuietly();
    fuzz::EmptyStore();
    return 0;
}
