// The mail screen's buttons and rows: folders, selection, deleting, filing and answering offers.
#include "screens/competition/mail_screen.h"

#include "data/accessors.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "platform/window.h"
#include "screens/login/login_globals.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

#include <algorithm>

void CEmailScreen::RefreshLists(bool keepScroll)
{
    BuildMailView();
    // keepScroll is passed by clicks, deletes and filing; a folder switch passes false and
    // arranges the message list from row 0.
    if (keepScroll) m_MessageList->Arrange(-1, 0);
    else m_MessageList->ArrangeFromRow(0, 0);
    m_TextList->Arrange(0, 0);
    m_MessageList->Redraw();
    m_TextList->Redraw();
}

void CEmailScreen::SetFileButtonOn(bool on)
{
    // Greyed while off, as the frame greys its own buttons.
    if (on) m_FileButton->SetColoursDefault();
    else m_FileButton->SetColours(CColour(0xFF808080u), CColour(0xFF808080u), CColour(0xFF808080u));
    m_FileButton->SetDisabled(!on);
    m_FileButton->Redraw();
}

void CEmailScreen::SetShownFolder(int folder)
{
    m_ShownFolder = folder;
    SendEvent("Title", folder == kFiles ? "ChangeText=Files" : "ChangeText=Inbox");
    SendEvent("FilesButt", folder == kFiles ? "ChangeText=inbox" : "ChangeText=files");
    RefreshLists(false);
    // Filing only moves mail out of the Inbox, so the button is turned off while Files is shown.
    SetFileButtonOn(folder == kInbox);
}

// A plain click clears the folder's selection and selects the shown mail as the new anchor; Ctrl
// adds the clicked row; Shift selects every ListNumber between anchor and click, e.g. anchor 3 and
// click 7 select 3 to 7.
void CEmailScreen::SelectMail()
{
    std::list<CMailRecord>& folder = Folder(m_ShownFolder);
    if (folder.empty()) return;
    const bool plain = !g_CtrlDown && !g_ShiftDown;
    if (plain)
        for (CMailRecord& mail : folder) mail.Selected = 0;
    for (CMailRecord& mail : folder) {
        if (mail.ListNumber == m_ShownMail) {
            mail.Opened = 1;
            mail.Selected = 1;
            if (plain) m_SelectionAnchor = m_ShownMail;
        }
        if (g_CtrlDown && mail.ListNumber == m_ClickedMail) {
            mail.Selected = 1;
            m_SelectionAnchor = m_ShownMail;
        }
    }
    if (g_ShiftDown && m_SelectionAnchor != -1 && m_SelectionAnchor != m_ClickedMail) {
        const int low = std::min(m_SelectionAnchor, m_ClickedMail);
        const int high = std::max(m_SelectionAnchor, m_ClickedMail);
        for (CMailRecord& mail : folder)
            if (mail.ListNumber >= low && mail.ListNumber <= high) mail.Selected = 1;
    }
}

void CEmailScreen::OfferButton(const std::string& target)
{
    // Finds the shown mail and sends the button's resource ID; "-1" marks a mail without that
    // offer and sends nothing.
    if (m_ShownMail == -1) return;
    for (const CMailRecord& mail : Folder(m_ShownFolder)) {
        if (mail.ListNumber != m_ShownMail) continue;
        const std::string& id =
            target == "AcceptButt" ? mail.AcceptID : target == "CounterButt" ? mail.CounterID : mail.DeclineID;
        if (id != "-1") {
            SendToServer("GETRESOURCE|ID=" + id);
            WaitForMailTemplates();
        }
        return;
    }
}

void CEmailScreen::HandleEvent(const std::string& target, const std::string& message)
{
    const bool offerButton = target == "AcceptButt" || target == "CounterButt" || target == "RejectButt";
    // Collected so that the one offline check below blocks every button that would talk to the
    // server.
    const bool changesServer = offerButton || target == "DeleteButt" || target == "FileButt";

    if (target == "FilesButt" && message == "LUp") {
        m_ShownMail = m_ClickedMail = m_SelectionAnchor = -1;
        SetShownFolder(m_ShownFolder == kFiles ? kInbox : kFiles);
    } else if (!target.empty() && target[0] >= '0' && target[0] <= '9' && message == "LDwn") {
        m_ClickedMail = StringToInt(target);
        // Ctrl and Shift clicks change the selection without changing the shown mail.
        if (!g_CtrlDown && !g_ShiftDown) m_ShownMail = m_ClickedMail;
        SelectMail();
        RefreshLists(true);
    } else if (changesServer && message == "LUp" && g_OfflineMode) {
        SendEvent("WorkingOffline", "Unavailable");
    } else if (target == "DeleteButt" && message == "LUp") {
        std::list<CMailRecord>& folder = Folder(m_ShownFolder);
        for (auto it = folder.begin(); it != folder.end();) {
            if (!it->Selected) {
                ++it;
                continue;
            }
            // Filed mail is no longer on the server.
            if (m_ShownFolder == kInbox) SendToServer("MAILDEL|ID=" + it->ID);
            it = folder.erase(it);
        }
        // The shown or anchored mail may be gone, so all three are cleared.
        m_ShownMail = m_ClickedMail = m_SelectionAnchor = -1;
        RefreshLists(true);
    } else if (target == "FileButt" && message == "LUp") {
        if (m_ShownFolder == kInbox) {
            for (auto it = m_Inbox.begin(); it != m_Inbox.end();) {
                if (!it->Selected) {
                    ++it;
                    continue;
                }
                it->Selected = 0;
                SendToServer("MAILDEL|ID=" + it->ID);
                // Walking past every filed mail with an equal or higher ListNumber keeps Files in
                // falling ListNumber order: with Files 9, 5, 2, mail 6 goes between 9 and 5.
                auto at = m_Files.begin();
                while (at != m_Files.end() && at->ListNumber >= it->ListNumber) ++at;
                // it++ steps on before the node is spliced out of the Inbox, so the loop never
                // follows a moved node.
                m_Files.splice(at, m_Inbox, it++);
            }
            m_ShownMail = m_ClickedMail = m_SelectionAnchor = -1;
            RefreshLists(true);
        }
    } else if (offerButton && message == "LUp") {
        OfferButton(target);
    }
    // Every event also reaches the base screen, including those handled above.
    CScreen::HandleEvent(target, message);
}
