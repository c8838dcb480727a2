// The message list's rows and the shown mail's text, with its markup expanded.
#include "screens/competition/mail_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/mail_vars.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "screens/competition/local_time.h"
#include "screens/login/login_globals.h"
#include "screens/shared/date_text.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr size_t kFollowingTextLimit = 198;

bool StartsWithDigit(const std::string& text)
{
    // Sender IDs are told from names by a leading digit.
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// The value paired with the next name equal to `name`, searching on from where the last
// search stopped; empty when the names run out.
std::string NextMailVar(const std::string& name)
{
    std::string value;
    WalkMailVars([&](CTokenizer& names, CTokenizer& values) {
        // Names and values advance together, so the pair stays aligned; returning on a match
        // leaves both just past it for the next call.
        while (names.HasMoreTokens()) {
            const std::string n = names.NextToken();
            const std::string v = values.NextToken();
            if (n == name) {
                value = v;
                return;
            }
        }
    });
    return value;
}

// The envelope cell of a row. Its two pictures are looked up once: a lookup searches the
// installation folder, which a view of a thousand rows rebuilt on every click cannot afford.
class CEnvelope : public CMenuText {
public:
    CEnvelope(const std::string& row, bool opened) : CMenuText(row, " ", 0, 0, CColour(0xFFFFFFFFu), "")
    {
        // Function-local statics: the two pictures are loaded on the first envelope built and
        // shared after that.
        static const CFEGraphic open = Picture("email\\envelope_open");
        static const CFEGraphic closed = Picture("email\\envelope_closed");
        m_BackgroundName = opened ? "email\\envelope_open" : "email\\envelope_closed";
        m_Background = opened ? open : closed;
        m_BackColour = CColour(0u);
        // The cell takes the picture's own size.
        m_Width = m_Background.GetWidth();
        m_Height = m_Background.GetHeight();
        m_TextColour = m_NormalColour = CColour(0xFFFFFFFFu);
    }

private:
    static CFEGraphic Picture(const std::string& name)
    {
        CFEGraphic picture;
        picture.Load(name);
        return picture;
    }
};

} // namespace

CLJTextObject::CLJTextObject(std::string name, std::string text, int width, int height, CColour backColour,
                             CColour textColour)
    : CTextObject(std::move(name), std::move(text), "mbRoman14", backColour, textColour, 0, 0, width, height, false,
                  "")
{
    SetStyle(0, false, false, false);
}

CLJTextObject::~CLJTextObject() = default;

void CLJTextObject::HandleEvent(const std::string& target, const std::string& message)
{
    CTextObject::HandleEvent(target, message);
}

std::string FormatMailTime(const std::tm& time, bool full)
{
    // An out-of-range weekday or month index falls back to the first name rather than reading
    // outside the name tables.
    const char* day = g_DayNames[time.tm_wday >= 0 && time.tm_wday < 7 ? time.tm_wday : 0];
    char text[96];
    int length = std::snprintf(text, sizeof text, "%02d:%02d Hrs %s %d%s", time.tm_hour, time.tm_min, day,
                               time.tm_mday, DaySuffix(time.tm_mday));
    // The month and year are appended only when the first part printed fully.
    if (full && length > 0 && static_cast<size_t>(length) < sizeof text) {
        const char* month = g_MonthNames[time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0];
        std::snprintf(text + length, sizeof text - static_cast<size_t>(length), " %s %d", month,
                      1900 + time.tm_year);
    }
    return text;
}

// Worked through: "Hi [var:CLUB=x]. [img:y] Bye" gives "Hi ", then the CLUB value, then ". ", then
// nothing for the image item, then " Bye".
std::string ExpandMailText(const std::string& msg)
{
    size_t open = msg.find('[');
    std::string text = msg.substr(0, open);
    while (open != std::string::npos) {
        const size_t close = msg.find(']', open);
        // The item runs from "[" up to but not including "]"; with no "]" it runs to the end and
        // nothing follows it.
        std::string item = msg.substr(open, close == std::string::npos ? std::string::npos : close - open);
        // Anything from "|" on is cut off before the item is split.
        item = item.substr(0, item.find('|'));
        const size_t after = close == std::string::npos ? msg.size() : close + 1;
        const size_t next = msg.find('[', after);
        // The following text ends at the next "[" or the message end.
        const size_t followingLength = std::min(next == std::string::npos ? msg.size() - after : next - after,
                                                kFollowingTextLimit);

        // "[var:CLUB=x" splits into kind "[var" and name "CLUB"; the argument after "=" is not
        // used.
        CTokenizer parts(item, ":");
        const std::string kind = parts.FirstToken();
        CTokenizer nameAndArgument(parts.NextToken(), "=");
        const std::string name = nameAndArgument.FirstToken();
        if (kind.find("[var") != std::string::npos) {
            const std::string value = NextMailVar(name);
            // A TIME value is read as seconds since 1970 and shown in full local form.
            text += name.find("TIME") != std::string::npos ? FormatMailTime(LocalTime(StringToInt(value)), true)
                                                           : value;
        }
        text.append(msg, after, followingLength);
        // next was found from after, so text between items is never appended twice.
        open = next;
    }
    return text;
}

std::string CEmailScreen::SenderName(const std::string& from) const
{
    // Non-ID senders are shown as written; offline no lookup is made, and an ID not in the store
    // shows as "ID:" and the ID.
    if (!StartsWithDigit(from)) return from;
    if (g_OfflineMode) return "ID:" + from;
    std::string name = "ID:" + from;
    if (CManagerData* manager = FindManager(from)) {
        CRecordLock hold(*manager);
        name = manager->NAME;
    }
    return name;
}

void CEmailScreen::FetchSenders()
{
    if (g_OfflineMode) return;
    std::set<std::string> asked;
    // Skips names, senders known missing, IDs already asked this pass and managers already stored.
    for (const CMailRecord& mail : Folder(m_ShownFolder)) {
        if (!StartsWithDigit(mail.FROM) || m_MissingSenders.count(mail.FROM) || asked.count(mail.FROM)) continue;
        if (FindManager(mail.FROM) != nullptr) continue;
        SendToServer("GETMANAGER|ID=" + mail.FROM);
        asked.insert(mail.FROM);
    }
    // All requests go out before the one wait, so the senders arrive together rather than one wait
    // each.
    if (asked.empty()) return;
    // One bound for all the senders; one that never came is not waited for again.
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    for (const std::string& id : asked)
        if (ManagerToShow(id) == PlaceholderManager()) m_MissingSenders.insert(id);
}

void CEmailScreen::BuildMailView()
{
    // The lists are rebuilt from scratch on each call.
    m_MessageList->DeleteChildren();
    m_TextList->DeleteChildren();
    if (m_ShownMail == -1) {
        SendEvent("TOb", "TOb=-");
        SendEvent("SUBJECTb", "SUBJECTb=-");
    }
    const std::list<CMailRecord>& folder = Folder(m_ShownFolder);
    // An empty folder leaves both lists empty and fetches nothing.
    if (folder.empty()) return;
    // Fetched before the rows so SenderName finds the names in the store.
    FetchSenders();

    for (const CMailRecord& mail : folder) {
        const std::string sender = SenderName(mail.FROM);
        // A mail without a sender gets no row, but can still be shown below.
        if (!mail.FROM.empty()) {
            // Each cell is named by the ListNumber, the digit name HandleEvent reads back as a row
            // click.
            const std::string row = std::to_string(mail.ListNumber);
            // A selected row is white on the highlight blue, so it stands out from the others.
            const CColour ink(mail.Selected ? 0xFFFFFFFFu : 0xFF000000u);
            const CColour back(mail.Selected ? CMenuText::kHighlight : 0u);
            // A TIME of -1 shows "No Date"; any other is shown as a local dd/mm/yy.
            const int time = StringToInt(mail.TIME);
            m_MessageList->AddChild(new CEnvelope(row, mail.Opened != 0));
            m_MessageList->AddChild(
                new CLJTextObject(row, time == -1 ? "No Date" : ShortDateText(time), 75, 24, back, ink));
            m_MessageList->AddChild(new CLJTextObject(row, sender, 150, 24, back, ink));
            m_MessageList->AddChild(new CLJTextObject(row, mail.SUBJECT, 240, 24, back, ink));
        }
        if (mail.ListNumber == m_ShownMail) {
            // The mail's variables are set before expanding, since NextMailVar walks them.
            SetMailVars(mail.DataNames, mail.DataValues);
            auto* body = new CTextObject("EmailTxt", ExpandMailText(mail.MSG), "mbRoman14", CColour(0u), CColour(0u),
                                         0, 0, m_TextList->GetWidth(), 16, false, "");
            m_TextList->AddChild(body);
            body->SetStyle(0, false, false, false);
            body->WrapText(0, "", 0);
            m_ShownSubject = mail.SUBJECT;
            SendEvent("TOb", "TOb=" + sender);
            SendEvent("SUBJECTb", "SUBJECTb=" + m_ShownSubject);
        }
    }
}
