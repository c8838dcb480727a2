// The chat window's per-frame step: one record of the store's "Chat" list turned into a line
// in both lists.
#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/user_data.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "screens/frame/call_state.h"
#include "screens/frame/chat.h"

namespace {

// The ID of the own manager, read under its lock.
std::string OwnManagerId()
{
    CManagerData* me = GetMyManager();
    CRecordLock hold(*me);
    return me->ID;
}

// The sender's record, or null when it never arrived (the line then shows the ID).
CManagerData* SenderRecord(const std::string& id)
{
    CManagerData* sender = WaitForManager(id);
    return sender == PlaceholderManager() ? nullptr : sender;
}

// Sets the sender's chat marker from `from` to `to` when it holds `from`; true on a change.
bool SwapMarker(CManagerData* sender, const char* from, const char* to)
{
    if (sender == nullptr) return false;
    CRecordLock hold(*sender);
    if (sender->ChatState.find(from) == std::string::npos) return false;
    sender->ChatState = to;
    return true;
}

void NoteWhoChanged()
{
    CGeneralData& general = GetUserData()->General;
    CRecordLock hold(general);
    general.WhoChanged = true;
}

} // namespace

CChatLine::CChatLine(const std::string& text, CColour colour, int width)
    : CTextObject("ChatTxt", text, "mbRoman14", CColour(0u), colour, 0, 0, width, 16, false, "")
{
    SetStyle(0, false, false, false);
    WrapText(0, "", 0);
}

void CChat::Update()
{
    CScreenObject::Update();
    TakeRecord();
}

void CChat::TakeRecord()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CChatData& chat = GetUserData()->Chat;
    chat.Lock();
    const bool empty = chat.Rows.empty();
    chat.Unlock();
    if (empty) return;
    chat.Lock();
    if (chat.Rows.empty()) {
        chat.Unlock();
        return;
    }
    const CChatRecord record = chat.Rows.front();
    chat.Rows.pop_front();
    chat.Unlock();

    const std::string& kind = record.TO;
    const std::string& senderId = record.FROM;
    const std::string ownId = OwnManagerId();
    CManagerData* sender = SenderRecord(senderId);
    std::string name = senderId;
    if (sender != nullptr) {
        CRecordLock hold(*sender);
        name = sender->NAME;
    }

    // During a call only the partner's and the user's own lines show.
    if (!g_CallPartner.empty() && senderId != g_CallPartner && senderId != ownId) return;

    std::string text;
    uint32_t colour = kSaidColour;
    bool changed = false;
    if (kind == "+") {
        colour = kJoinedColour;
        text = name + " has joined the conversation";
        changed = SwapMarker(sender, "-", "+");
    } else if (kind == "-") {
        colour = kLeftColour;
        text = name + (g_CallPartner.empty() ? " has left the conversation" : " has hungup");
        changed = SwapMarker(sender, "+", "-");
    } else {
        text = name + " : " + record.MSG;
        changed = SwapMarker(sender, "-", "+");
    }
    if (changed) NoteWhoChanged();
    // A join during a call has nothing to say: no line, no sound.
    if (kind == "+" && !g_CallPartner.empty()) return;

    m_SmallList->AddLine(new CChatLine(text, CColour(colour), m_SmallList->GetWidth()));
    m_LargeList->AddLine(new CChatLine(text, CColour(colour), m_LargeList->GetWidth()));
    if (m_CurrentList != nullptr) {
        m_CurrentList->Arrange(0, 0);
        m_CurrentList->Arrange(100, 0);
        m_CurrentList->Redraw();
    }
    if (g_Model != 2) PlaySound(m_LineSound, false, 100, 0);
}
