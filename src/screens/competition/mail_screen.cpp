// The mail screen's widgets, entering and leaving it, and the mails it takes a frame at a time.
#include "screens/competition/mail_screen.h"

#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "screens/login/login_globals.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/scroll_bar.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

// Set by Show and read by FolderFileName; empty means no folder file can be named.
std::string g_MailFilePrefix;
const char* const g_InboxFileName = "INBOX.TXT";
const char* const g_FiledFileName = "FILED.TXT";

namespace {

// When MAILGET brings nothing, no mail arrives to close the wait box; it closes after this.
constexpr uint32_t kEmptyMailWaitMs = 3000;

struct ButtonText {
    const char* name;
    const char* caption;
    const char* help;
};

// Each row gives a button's name, caption and help text; the names are the targets HandleEvent
// compares against.
const ButtonText kButtons[] = {
    {"FilesButt", "files", "Toggle between Files and Inbox folders"},
    {"AcceptButt", "accept", "Accept any offer made in the email"},
    {"CounterButt", "counter", "Counter any offer made in the email"},
    {"RejectButt", "reject", "Reject any offer made in the email"},
    {"FileButt", "file", "Place a highlighted message in your files folder"},
    {"DeleteButt", "delete", "Permanently delete the highlighted message"},
};

} // namespace

CEmailScreen::CEmailScreen() : CScreen("EmailScr")
{
    AddChild(new CStaticGraphic("Background", "", 0, 0));
    AddChild(new CStaticGraphic("TitleBox", "", 0, 0));
    AddChild(new CStaticGraphic("Main", "", 0, 0));
    for (const ButtonText& b : kButtons) {
        auto* button = new CSelectButton(b.name, b.caption, GetFont("mbRoman16"), 400, 300, "generic\\nographic");
        button->SetHelpText(b.help);
        // Kept so SetFileButtonOn can grey and disable this one button.
        if (std::string(b.name) == "FileButt") m_FileButton = button;
        AddChild(button);
    }
    AddChild(new CStaticGraphic("M_bar", "", 0, 0));
    m_MessageList = new CListBox("Messages", "", 4, CColour(0u));
    AddChild(m_MessageList);
    AddChild(new CScrollListBox("Messscrl", m_MessageList));
    AddChild(new CStaticGraphic("Tbar", "", 0, 0));
    m_TextList = new CListBox("eText", "", 1, CColour(0u));
    AddChild(m_TextList);
    AddChild(new CScrollListBox("Textscrl", m_TextList));
    AddChild(new CTextData("Title", "INBOX", "Inbox", "mbRoman14", CColour(0u)));
    AddChild(new CTextData("TOb", "TOb", "TOb", "mbRoman14", CColour(0u)));
    AddChild(new CTextData("SUBJECTb", "SUBJECTb", "SUBJECTb", "mbRoman14", CColour(0u)));
    if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
}

CEmailScreen::~CEmailScreen()
{
    m_Files.clear();
    m_Inbox.clear();
}

void CEmailScreen::Show()
{
    DisableRedraw();
    SendEvent("TimeChangeScreen", "");
    SendEvent("Title", "ChangeText=Inbox");
    SendEvent("FilesButt", "ChangeText=files");
    EnableRedraw();
    // Set so Update closes the wait box, either when taken mail runs out or after
    // kEmptyMailWaitMs.
    m_Waiting = true;

    // Zeroed before reading, because ReadMailFolder only raises these two to the largest values
    // stored.
    m_NewestMailTime = 0;
    m_NextListNumber = 0;
    m_ShownMail = m_ClickedMail = m_SelectionAnchor = -1;
    m_ShownFolder = kInbox;
    SetFileButtonOn(true);
    m_MissingSenders.clear();

    g_MailFilePrefix.clear();
    CManagerData* manager = GetMyManager();
    // A placeholder manager gives no prefix; the ID and team are read under the record's lock.
    if (manager != PlaceholderManager()) {
        CRecordLock hold(*manager);
        if (!manager->ID.empty() && !manager->TEAM.empty())
            g_MailFilePrefix = MailFilePrefix(manager->ID, manager->TEAM);
    }

    // Without the own manager and club the folder files have no name: none is read, and
    // none is written when the screen is hidden.
    m_FoldersLoaded = !g_MailFilePrefix.empty();
    if (m_FoldersLoaded) {
        ReadMailFolder(kFiles);
        ReadMailFolder(kInbox);
    } else {
        m_Files.clear();
        m_Inbox.clear();
    }
    // One past the largest stored ListNumber, worked in long long: with mails numbered 0 to 4 the
    // next is 5, and with no mail it is 1.
    m_NextListNumber = ClampToInt(m_NextListNumber + 1LL);

    RequestNewMail();
    // The send time that Update measures the empty-reply wait from.
    m_MailGetTime = GetTime();

    BuildMailView();
    m_MessageList->ArrangeFromRow(0, 0);
    m_TextList->Arrange(0, 0);
    CScreen::Show();
    // The frame closes its wait box whenever a screen is shown, so it opens after that.
    SendEvent("OpenWait", "test");
}

void CEmailScreen::Hide()
{
    // A screen never shown holds no folders: writing would empty the files.
    if (m_FoldersLoaded) {
        // Both folders are written back and then dropped, so the local copies are the only store
        // while the screen is hidden.
        WriteMailFolder(kFiles);
        WriteMailFolder(kInbox);
    }
    m_Files.clear();
    m_Inbox.clear();
    m_FoldersLoaded = false;
    CScreen::Hide();
}

void CEmailScreen::RequestNewMail()
{
    if (g_OfflineMode) return;
    // Asks only for mail after the newest held: newest 1000 sends SINCE=1001; the long long keeps
    // the + 1 from overflowing.
    SendToServer("MAILGET|SINCE=" + std::to_string(static_cast<long long>(m_NewestMailTime) + 1));
}

// Moves one mail per call from the shared store to the front of the Inbox, so the newest comes
// first.
void CEmailScreen::TakeMail()
{
    CMailData& store = GetUserData()->Mail;
    CMailRecord mail;
    {
        CRecordLock hold(store);
        if (store.Rows.empty()) return;
        mail = store.Rows.front();
        // The lock is released before the sender lookup below, which sends a request and waits.
        store.Rows.pop_front();
    }
    // Tells Update to refresh the lists and close the wait box once the store is empty.
    m_MailTaken = true;

    const int time = StringToInt(mail.TIME);
    if (time > m_NewestMailTime) m_NewestMailTime = time;
    mail.Selected = 0;
    mail.ListNumber = m_NextListNumber;
    m_NextListNumber = ClampToInt(m_NextListNumber + 1LL);
    mail.Opened = 0;
    // A FROM starting with a digit is a manager ID, shown by name once fetched; any other FROM is
    // shown as it stands.
    if (!mail.FROM.empty() && mail.FROM[0] >= '0' && mail.FROM[0] <= '9') {
        SendToServer("GETMANAGER|ID=" + mail.FROM);
        CManagerData* sender = WaitForManager(mail.FROM);
        if (sender != nullptr && sender != PlaceholderManager()) {
            CRecordLock hold(*sender);
            mail.SenderShown = sender->NAME;
        } else {
            mail.SenderShown = "ID:" + mail.FROM;
            // Remembered so FetchSenders will not wait for this sender again until the next Show.
            m_MissingSenders.insert(mail.FROM);
        }
    } else {
        mail.SenderShown = mail.FROM;
    }
    m_Inbox.push_front(std::move(mail));
}

void CEmailScreen::Update()
{
    CMailData& store = GetUserData()->Mail;
    store.Lock();
    const bool waiting = !store.Rows.empty();
    store.Unlock();

    // One mail is taken a frame; the frame that then finds the store empty refreshes the Inbox
    // once and closes the wait box.
    if (waiting) {
        TakeMail();
    } else if (m_MailTaken) {
        if (m_ShownFolder == kInbox) RefreshLists(false);
        SendEvent("CloseWait", "test");
        m_Waiting = false;
        m_MailTaken = false;
    } else if (m_Waiting && GetTime() - m_MailGetTime >= kEmptyMailWaitMs) {
        SendEvent("CloseWait", "test");
        m_Waiting = false;
    }
    CScreen::Update();
}
