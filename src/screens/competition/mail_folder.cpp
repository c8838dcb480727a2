// The two mail folders' local copies: fourteen fields a mail, through the local-copy codec.
#include "screens/competition/mail_screen.h"

#include "platform/files.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_copy.h"

#include <cctype>

namespace {

// MailFolderFields writes and MailFolderFromFields reads the fields in the same order, fourteen to
// a mail.
constexpr size_t kFieldsPerMail = 14;

// Letters, digits and "-" only.
std::string SafeId(const std::string& id)
{
    std::string safe;
    // The cast keeps isalnum defined for negative chars; an ID such as "..\7" keeps only "7".
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') safe += c;
    return safe;
}

} // namespace

std::string MailFilePrefix(const std::string& managerId, const std::string& teamId)
{
    // The "t" and "w" markers keep the two IDs apart: manager "12" with team "5" gives "m12t5w".
    std::string prefix = "m";
    prefix += SafeId(managerId);
    prefix += 't';
    prefix += SafeId(teamId);
    prefix += 'w';
    return prefix;
}

void WriteMailField(std::vector<std::string>& file, std::string text)
{
    file.push_back(std::move(text));
}

std::vector<std::string> MailFolderFields(const std::list<CMailRecord>& folder)
{
    std::vector<std::string> fields;
    fields.reserve(folder.size() * kFieldsPerMail);
    for (const CMailRecord& mail : folder) {
        WriteMailField(fields, mail.FROM);
        WriteMailField(fields, mail.ID);
        WriteMailField(fields, mail.MSG);
        WriteMailField(fields, mail.SenderShown);
        WriteMailField(fields, mail.SUBJECT);
        WriteMailField(fields, mail.TIME);
        WriteMailField(fields, mail.TO);
        WriteMailField(fields, mail.AcceptID);
        WriteMailField(fields, mail.DeclineID);
        WriteMailField(fields, mail.CounterID);
        WriteMailField(fields, mail.DataNames);
        WriteMailField(fields, mail.DataValues);
        WriteMailField(fields, std::to_string(mail.ListNumber));
        // ListNumber and Opened are stored as decimal text and read back with StringToInt.
        WriteMailField(fields, std::to_string(mail.Opened));
    }
    return fields;
}

std::list<CMailRecord> MailFolderFromFields(std::vector<std::string> fields)
{
    std::list<CMailRecord> folder;
    // Steps fourteen fields at a time, so a last mail with fewer fields still yields a record.
    for (size_t at = 0; at < fields.size(); at += kFieldsPerMail) {
        // A stored empty text comes back as the blank it was written as; a field missing at
        // the end of a cut file is empty.
        auto text = [&](size_t i) {
            if (at + i >= fields.size()) return std::string();
            // fields is a by-value copy, so each text can be moved out; each index is read once.
            return fields[at + i].empty() ? std::string(" ") : std::move(fields[at + i]);
        };
        CMailRecord mail;
        mail.FROM = text(0);
        mail.ID = text(1);
        mail.MSG = text(2);
        mail.SenderShown = text(3);
        mail.SUBJECT = text(4);
        mail.TIME = text(5);
        mail.TO = text(6);
        mail.AcceptID = text(7);
        mail.DeclineID = text(8);
        mail.CounterID = text(9);
        mail.DataNames = text(10);
        mail.DataValues = text(11);
        mail.ListNumber = StringToInt(text(12));
        mail.Opened = StringToInt(text(13));
        mail.Selected = 0;
        folder.push_back(std::move(mail));
    }
    return folder;
}

std::string CEmailScreen::FolderFileName(int folder) const
{
    // With prefix "m12t5w" the Inbox copy is "Data\m12t5wINBOX.TXT".
    return "Data\\" + g_MailFilePrefix + (folder == kFiles ? g_FiledFileName : g_InboxFileName);
}

void CEmailScreen::ReadMailFolder(int folder)
{
    std::list<CMailRecord>& mails = Folder(folder);
    // Cleared first, so a missing or unreadable copy leaves the folder empty rather than holding
    // the last screen's mail.
    mails.clear();
    const std::string name = FolderFileName(folder);
    std::vector<std::string> fields;
    if (!DataFileExists(name.c_str()) || !ReadLocalCopy(name, fields)) return;
    mails = MailFolderFromFields(std::move(fields));
    // The largest ListNumber and newest TIME found let Show number new mail above every stored one
    // and ask the server only for mail after the newest.
    for (const CMailRecord& mail : mails) {
        if (mail.ListNumber > m_NextListNumber) m_NextListNumber = mail.ListNumber;
        const int time = StringToInt(mail.TIME);
        if (time > m_NewestMailTime) m_NewestMailTime = time;
    }
}

void CEmailScreen::WriteMailFolder(int folder)
{
    // Writes the folder as it stands in memory, replacing the whole copy.
    WriteLocalCopy(FolderFileName(folder), MailFolderFields(Folder(folder)));
}
