/*
 * Builds the outbox pop-up from a mail template and composes the request string that it sends.
 * OutboxTemplateStep takes one template row from the shared store under its lock. For a TEXT row
 * it clears the "OutText" list and rebuilds it with BuildOutbox. BuildOutbox walks the markers
 * from SplitTemplate: "command" sets the request, "var" fills the prose from the mail being
 * answered and appends key=value, and the "input" markers add fields. OutboxEvent then handles the
 * player pop-up buttons (which ask the server for a template), input edits (which rewrite one
 * field of the request), closing and sending. The caller keeps the request string and passes it to
 * both, so edits build up on it between a template and its send.
 */
#include "screens/frame/outbox.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "data/mail_vars.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/frame/common_screen.h"
#include "screens/frame/show_player.h"
#include "ui/choice_buttons.h"
#include "ui/list_box.h"
#include "ui/text_object.h"
#include "ui/screen_manager.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kPound = "\xA3";

CShowPlayerScreen* PlayerPopUp()
{
    // Null when no object has that name or the object is not a CShowPlayerScreen.
    return dynamic_cast<CShowPlayerScreen*>(FindObject("ShowPlayerScr"));
}

std::string ShownPlayerId()
{
    CShowPlayerScreen* popUp = PlayerPopUp();
    // Gives an empty id when no player pop-up exists.
    return popUp != nullptr ? popUp->GetPlayerId() : std::string();
}

bool Contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

std::string NoSpaces(const std::string& text)
{
    return JoinTokens(text, " ", "");
}

// The player's record once it has arrived, else null.
CPlayerData* FetchPlayer(const std::string& id)
{
    // The player is requested before the wait, and a placeholder record from the wait is reported
    // as null.
    RequestPlayers(id);
    CPlayerData* player = WaitForPlayer(id);
    return player == PlaceholderPlayer() ? nullptr : player;
}

std::string OwnClubId()
{
    CTeamData* own = GetMyTeam();
    // The own team's ID is copied while its lock is held.
    CRecordLock hold(*own);
    return own->ID;
}

// The template a player pop-up button asks for; 0 for none.
int TemplateFor(const std::string& button, bool own, const std::string& status)
{
    // A status containing "L" counts as listed even if it also contains "O". For example, an own
    // player with status "O" and SellButt gives 0, so no request is made. Another club's listed
    // player with ContractButt gives 27.
    const bool listed = Contains(status, "L"), out = !listed && Contains(status, "O");
    if (button == "SellButt") return own ? (listed ? 39 : out ? 0 : 25) : 0;
    if (button == "ContractButt") return own ? 24 : (listed ? 27 : out ? 34 : 18);
    if (button == "SackButt") return own ? 51 : 0;
    return 0;
}

void AskForTemplate(const std::string& button)
{
    CShowPlayerScreen* popUp = PlayerPopUp();
    std::string team, status;
    bool known = false;
    if (CPlayerData* player = FetchPlayer(ShownPlayerId())) {
        CRecordLock hold(*player);
        team = player->TEAM;
        status = player->CONTRACT_STATUS;
        known = true;
    }
    // When the player's record never arrives, known stays false, no template is asked for, and the
    // pop-up just closes.
    const bool own = known && team == OwnClubId();
    // Pressing sell on another club's player returns before the pop-up is hidden, so the pop-up
    // stays open.
    if (known && button == "SellButt" && !own) return;
    const int number = known ? TemplateFor(button, own, status) : 0;
    if (number != 0) {
        SendToServer("GETRESOURCE|ID=" + IntToString(number));
        // The pop-up is hidden only after this wait for the templates.
        WaitForMailTemplates();
    }
    if (popUp != nullptr) popUp->HideAndRedraw();
}

// The request's fields other than the one whose key is exactly `key`, then key=value last.
void ReplaceField(std::string& request, const std::string& key, const std::string& value)
{
    // The first token is kept whatever it holds. Each later field whose text before '=' equals key
    // is dropped, and key=value goes last. For example, "OFFER|PLYR=5|OFFER=10" with OFFER and 20
    // becomes "OFFER|PLYR=5|OFFER=20".
    CTokenizer fields(request, "|");
    std::string rebuilt = fields.NextToken();
    while (fields.HasMoreTokens()) {
        const std::string field = fields.NextToken();
        if (field.substr(0, field.find('=')) != key) rebuilt += "|" + field;
    }
    request = rebuilt + "|" + key + "=" + value;
}

void EditMoney(std::string& request, const std::string& key, std::string text)
{
    // A leading kPound becomes '0' so the digit check below accepts it. Text that still does not
    // start with a digit leaves the request untouched. Commas and kPound are then removed and the
    // number divided by 1000, so "2,500,000" is stored as 2500.
    if (text.rfind(kPound, 0) == 0) text[0] = '0';
    if (text.empty() || text[0] < '0' || text[0] > '9') return;
    ReplaceField(request, key, IntToString(StringToInt(JoinTokens(text, std::string(",") + kPound, "")) / 1000));
}

void SendRequest(std::string& request)
{
    // Blanks are removed from the whole request, values included, before it is sent.
    request = NoSpaces(request);
    SendToServer(request);
    if (CScreenObject* box = FindObject("OutboxPopup")) box->HideAndRedraw();
    if (CShowPlayerScreen* popUp = PlayerPopUp()) popUp->Redraw();
}

// The value of a mail data item by name, spaces ignored in the names; found false when the
// mail has no such item.
std::string MailValue(const std::string& name, bool& found)
{
    std::string value;
    found = false;
    // In each name/value list pair the search stops at the first name that matches with blanks
    // ignored. Only a value at index 0 has its blanks removed.
    WalkMailVars([&](CTokenizer& names, CTokenizer& values) {
        std::string n = names.FirstToken(), v = values.FirstToken();
        for (int index = 0;; ++index) {
            if (!n.empty() && NoSpaces(n) == NoSpaces(name)) {
                value = index == 0 ? NoSpaces(v) : v;
                found = true;
                return;
            }
            if (!names.HasMoreTokens()) return;
            n = names.NextToken();
            v = values.NextToken();
        }
    });
    return value;
}

std::string TeamNameOf(const std::string& id)
{
    std::string name;
    GetTeamName(StringToInt(id), name);
    return name;
}

// A variable's text for the prose and the value it adds to the request (none when `sent`
// comes back false).
std::string Variable(const std::string& name, std::string& sent, bool& send)
{
    bool found = false;
    std::string value = MailValue(name, found);
    send = true;
    sent = value;
    // For TIME the request keeps the raw number and the prose gets the clock text.
    if (Contains(name, "TIME")) return CCommonScreen::ClockText(StringToInt(value));
    if (Contains(name, "PLAYER")) {
        if (value.empty()) {
            // A mail with no player falls back to the player shown in the pop-up, and that id is
            // what gets sent.
            value = ShownPlayerId();
            sent = value;
        } else if (CShowPlayerScreen* popUp = PlayerPopUp()) {
            popUp->ShowPlayer(value);  // later money inputs show this player's value
        }
        std::string first, second;
        GetPlayerName(StringToInt(value), first, second);
        return " " + first + " " + second + " ";
    }
    if (Contains(name, "ID")) return {};
    if (Contains(name, "OTHERTEAM")) {
        std::string club = value;
        if (club.empty())
            if (CPlayerData* player = FetchPlayer(ShownPlayerId())) {
                CRecordLock hold(*player);
                club = player->TEAM;
            }
        // For OTHERTEAM the request carries the club's name, not its id.
        sent = TeamNameOf(club);
        return " " + sent + " ";
    }
    if (Contains(name, "TEAM1") || Contains(name, "TEAM2")) return " " + TeamNameOf(value) + " ";
    if (Contains(name, "TEAM")) {
        // Plain TEAM ignores the mail's value and sends the user's own club name.
        CTeamData* own = GetMyTeam();
        {
            CRecordLock hold(*own);
            sent = own->NAME;
        }
        return " " + sent + " ";
    }
    if (Contains(name, "GROUND")) return " " + value + " ";
    if (Contains(name, "OFFER") || Contains(name, "VALUE")) {
        // Amounts are sent in their formatted form, for example "2500" as "2,500,000".
        sent = OutboxMoneyText(value);
        return " " + sent + " ";
    }
    if (Contains(name, "CONTRACT")) return " " + value + " ";
    // Any other name adds nothing to the prose or the request.
    send = false;
    return {};
}

// Pieces of text between runs of any of the delimiters; never an empty one.
std::vector<std::string> Pieces(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> out;
    CTokenizer tokens(text, delimiters);
    while (tokens.HasMoreTokens()) out.push_back(tokens.NextToken());
    return out;
}

CTextObject* MakeProse(const char* name, const std::string& prose, int width, int height)
{
    // Prose ignores clicks and wraps to the list's width.
    auto* text = new CTextObject(name, prose, "mbRoman16", CColour(0u), CColour(0u), 0, 0, width, height, false, "");
    text->DisableHitTest();
    text->SetStyle(0, false, false, false);
    text->WrapText(0, "", 0);
    return text;
}

CTextObject* MakeMoneyInput(bool value, const std::string& amount)
{
    // One line of the prose high, so that the field stands in the sentence without touching
    // the lines above and below.
    const int lineHeight = CTextObject::GetFontHeight(GetFont("mbRoman16")) + 1;
    // The field's text is kPound followed by the formatted amount, so 750 shows as "750,000" after
    // kPound.
    auto* input = new CTextObject(value ? "EnterValue" : "EnterOffer", kPound + OutboxMoneyText(amount), "mbRoman16",
                                  CColour(0x80002080u), CColour(0xFFFFFFFFu), 0, 0, 120, lineHeight, true, "");
    input->SetInputLimits(value ? 10 : 16, !value);
    return input;
}

std::string ShownPlayerValue()
{
    const std::string id = ShownPlayerId();
    // "0" when no player is shown or the player's record never arrives.
    if (id.empty()) return "0";
    CPlayerData* player = FetchPlayer(id);
    if (player == nullptr) return "0";
    CRecordLock hold(*player);
    return player->VALUE;
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0xC0;
}

// Adds the text that follows a marker to the prose as a sentence reads: one blank between two
// words that the vanished marker had joined, never two blanks in a row and none before a
// closing mark.
void JoinProse(std::string& prose, std::string next)
{
    // For example, prose "Dear" followed by " Smith " gives "Dear Smith ". A following ", thanks"
    // then has the trailing blank dropped before the comma, giving "Dear Smith, thanks".
    const size_t firstShown = next.find_first_not_of(' ');
    if (firstShown == std::string::npos) {
        // A blank variable leaves one blank between its neighbours.
        if (!next.empty() && !prose.empty() && prose.back() != ' ') prose += ' ';
        return;
    }
    if (!prose.empty()) {
        // Leading blanks of next are dropped only when the prose already ends in a blank.
        if (prose.back() == ' ') next.erase(0, firstShown);
        const char first = next.front();
        if (prose.back() == ' ' && std::strchr("?!.,;:)", first) != nullptr)
            prose.pop_back();
        else if (IsWordChar(prose.back()) && IsWordChar(first))
            prose += ' ';
    }
    prose += next;
}

void BuildOutbox(CScreenObject* list, const std::string& data, std::string& request)
{
    const int width = list->GetWidth();
    std::string prose;
    // The prose starts as the text before the first marker. Each marker is handled first, then its
    // tail is joined on.
    for (const COutboxMarker& marker : SplitTemplate(data, prose)) {
        const std::string& directive = marker.directive;
        const std::string& argument = marker.argument;
        if (Contains(directive, "command")) {
            // A command replaces the whole request, dropping any fields added by earlier markers.
            request = argument;
        } else if (Contains(directive, "input money")) {
            if (Contains(argument, "OFFER") || Contains(argument, "VALUE")) {
                // The prose so far becomes its own text object, so the input follows it in the
                // list. The prose then starts again after the input.
                list->AddChild(MakeProse("PreOutTxt", prose, width, 20));
                prose.clear();
                // The shown player's value goes into the request straight away, so an input the
                // user never edits still sends it.
                const std::string amount = ShownPlayerValue();
                list->AddChild(MakeMoneyInput(Contains(argument, "VALUE"), amount));
                request += "|" + argument + "=" + amount;
            }
        } else if (Contains(directive, "input number")) {
            if (Contains(argument, "CONTRACT")) {
                list->AddChild(MakeProse("PreOutTxt", prose, width, 20));
                prose.clear();
                // Its first option is announced at once and lands in the request.
                list->AddChild(new CListButton("EnterNumber", "1,1,2,2,3,3,4,4", "email"));
            }
        } else if (Contains(directive, "var")) {
            std::string sent;
            bool send = false;
            JoinProse(prose, Variable(argument, sent, send));
            // A directive containing "nosend" keeps the variable in the prose only.
            if (send && !Contains(directive, "nosend")) request += "|" + argument + "=" + sent;
        } else if (Contains(directive, "data")) {
            // The argument itself is appended, with no value added.
            if (!Contains(directive, "nosend")) request += "|" + argument;
        }
        JoinProse(prose, marker.tail);
    }
    // The prose after the last input becomes the final text object, 16 high.
    list->AddChild(MakeProse("OutTxt", prose, width, 16));
}

} // namespace

std::vector<COutboxMarker> SplitTemplate(const std::string& data, std::string& prose)
{
    // For example, "Sell [var:PLAYER] now [command:SELL]" gives the prose "Sell " and two markers:
    // {var, PLAYER, " now "} and {command, SELL, ""}. Any text after a second ':' in a marker is
    // dropped.
    const std::vector<std::string> pieces = Pieces(data, "[");
    prose = pieces.empty() ? std::string() : pieces.front();
    std::vector<COutboxMarker> markers;
    for (size_t i = 1; i < pieces.size(); ++i) {
        // Text after a second "]" in the same piece is dropped.
        const std::vector<std::string> parts = Pieces(pieces[i], "]");
        const std::vector<std::string> marker = Pieces(parts.empty() ? std::string() : parts[0], ":");
        markers.push_back({marker.empty() ? std::string() : marker[0], marker.size() > 1 ? marker[1] : std::string(),
                           parts.size() > 1 ? parts[1] : std::string()});
    }
    return markers;
}

std::string OutboxMoneyText(const std::string& thousands)
{
    // Thousands and units are printed with zero padding. For example, 1000 gives "1,000,000", 2500
    // gives "2,500,000" and 5 gives "005,000".
    const int n = StringToInt(thousands);
    char text[48];
    if (n >= 1000)
        std::snprintf(text, sizeof text, "%d,%03d,000", n / 1000, n % 1000);
    else
        std::snprintf(text, sizeof text, "%03d,000", n);
    return text;
}

bool OutboxEvent(const std::string& target, const std::string& message, std::string& request)
{
    // These buttons act only on "LUp"; other messages return false so another handler can take
    // them. In offline mode all four post WorkingOffline instead of acting.
    if (target == "SellButt" || target == "ContractButt" || target == "SackButt" || target == "SendOutBut") {
        if (message != "LUp") return false;
        if (g_OfflineMode)
            SendEvent("WorkingOffline", "Unavailable");
        else if (target == "SendOutBut")
            SendRequest(request);
        else
            AskForTemplate(target);
        return true;
    }
    if (target == "EnterValue" || target == "EnterOffer") {
        // Every message from a money input counts as handled; EditMoney ignores text that does not
        // start with a digit.
        EditMoney(request, target == "EnterValue" ? "VALUE" : "OFFER", message);
        return true;
    }
    if (target == "EnterNumber") {
        // Only a message starting with a digit replaces the CONTRACT field.
        if (!message.empty() && message[0] >= '0' && message[0] <= '9') ReplaceField(request, "CONTRACT", message);
        return true;
    }
    if (target == "CloseOutBut" && message == "LUp") {
        if (CScreenObject* box = FindObject("OutboxPopup")) box->HideAndRedraw();
        return true;
    }
    return false;
}

void OutboxTemplateStep(std::string& request)
{
    // One template is taken per call, and the lock is released before anything is built.
    CMailTemplateData& templates = GetUserData()->MailTemplate;
    CMailTemplateRecord record;
    {
        CRecordLock hold(templates);
        if (templates.Rows.empty()) return;
        record = templates.Rows.front();
        templates.Rows.pop_front();
    }
    // A row that is not TEXT is dropped after being popped.
    if (record.TYPE != "TEXT") return;
    auto* list = dynamic_cast<CListBox*>(FindObject("OutText"));
    CScreenObject* box = FindObject("OutboxPopup");
    if (list == nullptr || box == nullptr) return;
    // The contract input is built of parts of its own, which its list does not reach.
    for (int i = 0; i < list->GetChildCount(); ++i) list->GetChild(i)->DeleteChildren();
    list->DeleteChildren();
    box->ShowAndRedraw();
    BuildOutbox(list, record.DATA, request);
    // Layout runs once, after every child has been added.
    list->Arrange(0, 0);
    list->Redraw();
}
