#pragma once
// The mailbox: the Inbox, whose mails the server still holds, and Files, a folder kept only
// on this computer. Both live in memory while the screen is shown and in two local copies in
// the Data folder while it is not.
#include "data/rows.h"
#include "ui/screen.h"
#include "ui/text_object.h"

#include <cstdint>
#include <ctime>
#include <list>
#include <set>
#include <string>
#include <vector>

class CListBox;
class CSelectButton;

// "m" + manager ID + "t" + team ID + "w", set by Show; the folder files add these names.
extern std::string g_MailFilePrefix;
extern const char* const g_InboxFileName;
extern const char* const g_FiledFileName;

// A left-justified cell of the message list.
class CLJTextObject : public CTextObject {
public:
    CLJTextObject(std::string name, std::string text, int width, int height, CColour backColour,
                  CColour textColour);
    ~CLJTextObject() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
};

// A mail folder as the fields of its local copy (fourteen per mail) and back. A mail cut
// short reads its missing texts as empty and its missing numbers as 0; selected is never
// stored.
void WriteMailField(std::vector<std::string>& file, std::string text);
std::vector<std::string> MailFolderFields(const std::list<CMailRecord>& folder);
std::list<CMailRecord> MailFolderFromFields(std::vector<std::string> fields);
// The prefix for a manager and club: IDs keep only letters, digits and "-", so that no ID
// can lead a file name out of the Data folder.
std::string MailFilePrefix(const std::string& managerId, const std::string& teamId);

// "14:05 Hrs Sat 15th" and, full, " June 2002" after it.
std::string FormatMailTime(const std::tm& time, bool full);
// A mail's text with its markup items replaced: a "[var" item by its value from the mail
// variables (a time for a name holding "TIME"), every other item by nothing; each item's
// following text is kept, at most 198 characters of it. The variable search goes on from
// where the previous item left it.
std::string ExpandMailText(const std::string& msg);

class CEmailScreen : public CScreen {
public:
    enum { kInbox = 0, kFiles = 1 };

    CEmailScreen();
    ~CEmailScreen() override;

    void Show() override;
    void Hide() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    void SelectMail();
    void RequestNewMail();
    void ReadMailFolder(int folder);
    void WriteMailFolder(int folder);
    void BuildMailView();

    // For tests and the benchmark.
    const std::list<CMailRecord>& GetFolder(int folder) const { return folder == kFiles ? m_Files : m_Inbox; }
    std::list<CMailRecord>& Folder(int folder) { return folder == kFiles ? m_Files : m_Inbox; }
    int GetShownFolder() const { return m_ShownFolder; }
    int GetShownMail() const { return m_ShownMail; }
    int GetNextListNumber() const { return m_NextListNumber; }
    int GetSelectionAnchor() const { return m_SelectionAnchor; }
    CListBox* GetMessageList() const { return m_MessageList; }
    CListBox* GetTextList() const { return m_TextList; }

private:
    std::string FolderFileName(int folder) const;
    void SetShownFolder(int folder);
    void SetFileButtonOn(bool on);
    void RefreshLists(bool keepScroll);
    void TakeMail();
    void OfferButton(const std::string& target);
    // Asks for every sender of the shown folder that is not in the store and waits once for
    // them all; a sender that does not come is not waited for again until the next Show.
    void FetchSenders();
    std::string SenderName(const std::string& from) const;

    CListBox* m_MessageList = nullptr;
    CListBox* m_TextList = nullptr;
    CSelectButton* m_FileButton = nullptr;
    int m_NewestMailTime = 0;
    int m_ShownMail = -1;
    int m_ClickedMail = -1;
    std::list<CMailRecord> m_Files;
    std::list<CMailRecord> m_Inbox;
    int m_NextListNumber = 0;
    int m_SelectionAnchor = -1;
    std::string m_ShownSubject;
    int m_ShownFolder = kInbox;

    bool m_FoldersLoaded = false;
    bool m_MailTaken = false;
    bool m_Waiting = false;
    uint32_t m_MailGetTime = 0;
    std::set<std::string> m_MissingSenders;
};
