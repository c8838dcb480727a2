// The frame's outbox against the scripted game server: which template each player button
// asks for, templates turned into prose and inputs, the request that SEND sends, and the
// boxes offline.
#include "data/mail_vars.h"
#include "popup_fixture.h"
#include "screens/frame/outbox.h"
#include "screens/frame/show_player.h"

#include <map>

namespace {

// Every template the player buttons can ask for, answered with a text naming it unless a form
// is given for it.
TestScript OutboxServer(const std::map<std::string, std::string>& forms = {})
{
    // Every script begins with the login exchange. The responses below answer one exact
    // GETRESOURCE request each.
    TestScript script = LoginChain();
    for (const char* id : {"18", "24", "25", "27", "34", "39", "51"}) {
        const auto form = forms.find(id);
        // Without a form, the template's text is "Template " and its ID, for example "Template
        // 25", which the button test then finds in the outbox.
        const std::string data = form != forms.end() ? form->second : std::string("Template ") + id;
        script.Respond(Exact(std::string("GETRESOURCE|ID=") + id),
                       {std::string("RESOURCE|ID=") + id + "|TYPE=TEXT|DATA=" + data});
    }
    return script;
}

class OutboxTest : public PopupTest {
protected:
    // This hook is read in SetUp, so a derived fixture can give forms to the script before login.
    virtual std::map<std::string, std::string> Forms() const { return {}; }

    void SetUp() override
    {
        LogIn(OutboxServer(Forms()));
        if (HasFatalFailure()) return;
        // Team 102 belongs to manager 456, so a player on it belongs to another club. The button
        // cases depend on this.
        Store("TEAM|ID=102|MANAGER=456|NAME=Hollin Bridge United|NATIONALITY=EN|PLAYERS=55");
    }

    // The player's record with these fields, shown in the player pop-up.
    void ShowPlayer(const std::string& id, const std::string& team, const std::string& fields)
    {
        // Each call gets a new name, so the wait below sees this push and not an earlier record
        // with the same ID.
        const std::string name = "Player " + std::to_string(++players);
        server->Push(PlayerTable({"ID=" + id + "|TEAM=" + team + "|NAME=" + name + "|" + fields}));
        ASSERT_TRUE(WaitUntil([&] {
            CPlayerData* p = FindPlayer(id);
            if (p == nullptr) return false;
            CRecordLock hold(*p);
            return p->NAME == name;
        }));
        // Opens the player pop-up for the given ID, as a command from the frame would.
        SendEvent("CMDID", "PLYR=" + id);
        ASSERT_TRUE(Visible("ShowPlayerScr"));
    }

    // A RESOURCE line through the store, turned into the outbox by the next frames.
    void Template(const std::string& id, const std::string& type, const std::string& data)
    {
        const size_t mark = Mark();
        server->Push("RESOURCE|ID=" + id + "|TYPE=" + type + "|DATA=" + data);
        // Waits first for the row to reach the store. Otherwise the stepping wait below could see
        // an empty table before the row arrives and return early.
        ASSERT_TRUE(WaitUntil([&] {
            CMailTemplateData& templates = GetUserData()->MailTemplate;
            CRecordLock hold(templates);
            return !templates.Rows.empty();
        }));
        ASSERT_TRUE(WaitUntil([&] {
            app->Step();
            CMailTemplateData& templates = GetUserData()->MailTemplate;
            CRecordLock hold(templates);
            return templates.Rows.empty();
        }));
        SentSince(mark);  // what building it asked for has arrived
    }

    // The outbox's content as "name:text" items in order.
    std::vector<std::string> Content() const
    {
        std::vector<std::string> items;
        CScreenObject* list = app->Object("OutText");
        for (int i = 0; i < list->GetChildCount(); ++i) {
            CScreenObject* item = list->GetChild(i);
            // An item with no text is listed by its name alone, as "name:".
            std::string text = item->GetText() != nullptr ? *item->GetText() : "";
            std::replace(text.begin(), text.end(), '\n', ' ');  // wrapped to the box
            items.push_back(item->GetName() + ":" + text);
        }
        return items;
    }

    // Counts ShowPlayer calls, which makes each name unique.
    int players = 0;

    // Returns whatever the SEND button put on the wire. An empty result means nothing was sent.
    Lines Send()
    {
        const size_t mark = Mark();
        SendEvent("SendOutBut", "LUp");
        return SentSince(mark);
    }
};

TEST_F(OutboxTest, EachPlayerButtonAsksForItsTemplate)
{
    // For the own club's player (team 101), the status chooses the sell template (U 25, L 39, O
    // none). Contract is 24 and sack is 51. For player 55 of team 102, the contract template
    // follows the status (U 18, LO 27, O 34). Sell and sack ask for nothing, and only sell leaves
    // the pop-up open.
    struct Case {
        const char* id;
        const char* team;
        const char* status;
        const char* button;
        const char* asked;  // nullptr: no template
        bool popUpStays;
    } cases[] = {
        {"1001", "101", "U", "SellButt", "25", false},
        {"1001", "101", "L", "SellButt", "39", false},
        {"1001", "101", "O", "SellButt", nullptr, false},
        {"1001", "101", "O", "ContractButt", "24", false},
        {"1001", "101", "U", "SackButt", "51", false},
        {"55", "102", "U", "ContractButt", "18", false},
        {"55", "102", "LO", "ContractButt", "27", false},
        {"55", "102", "O", "ContractButt", "34", false},
        {"55", "102", "U", "SellButt", nullptr, true},
        {"55", "102", "U", "SackButt", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.id + " " + c.status);
        ShowPlayer(c.id, c.team, std::string("VALUE=1|CONTRACT_STATUS=") + c.status);
        if (HasFatalFailure()) return;
        const size_t mark = Mark();
        SendEvent(c.button, "LUp");
        Lines asked;
        // The button may send other lines as well, so only those starting with GETRESOURCE are
        // kept. An rfind at position 0 tests for a prefix.
        for (const std::string& line : SentSince(mark))
            if (line.rfind("GETRESOURCE", 0) == 0) asked.push_back(line);
        EXPECT_EQ(asked, c.asked != nullptr ? Lines{std::string("GETRESOURCE|ID=") + c.asked} : Lines{});
        EXPECT_EQ(Visible("ShowPlayerScr"), c.popUpStays);
        app->Step();
        if (c.asked != nullptr) {
            EXPECT_TRUE(Visible("OutboxPopup"));
            EXPECT_EQ(Content(), (std::vector<std::string>{std::string("OutTxt:Template ") + c.asked}));
        }
        // Closes the outbox so the next case starts with it hidden.
        SendEvent("CloseOutBut", "LUp");
        EXPECT_FALSE(Visible("OutboxPopup"));
    }
}

TEST_F(OutboxTest, VariablesComeFromTheMailBeingAnswered)
{
    // The command marker names the request, and a variable the mail does not hold shows as a blank
    // and goes out empty.
    Template("25", "TEXT", "A[command:W]B[var:GROUND]C");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Visible("OutboxPopup"));
    EXPECT_EQ(Content(), (std::vector<std::string>{"OutTxt:A B C"}));
    EXPECT_EQ(Send(), Lines{"W|GROUND="});
    EXPECT_FALSE(Visible("OutboxPopup"));

    // Names and values are pipe-separated lists that pair up in order, so GROUND is "Main Street".
    SetMailVars("X|GROUND|", "1|Main Street|");
    Template("90", "TEXT", "A[command:W]B[var:GROUND]C[var nosend:GROUND]D[var:TEAM1]");
    if (HasFatalFailure()) return;
    // A nosend variable is shown but not sent. TEAM1 has no value, so it reads Unknown. In the
    // request the blank inside "Main Street" is dropped.
    EXPECT_EQ(Content(), (std::vector<std::string>{"OutTxt:A B Main Street C Main Street D Unknown "}));
    EXPECT_EQ(Send(), Lines{"W|GROUND=MainStreet|TEAM1="});

    // The time zone is set to UTC so the text shown for TIME does not depend on the machine's
    // zone.
    SetMailVars("TEAM1|PLAYER|TIME|", "102|1009|983448000|");
    ::setenv("TZ", "UTC", 1);
    // A text that starts with a marker shows that marker as prose.
    Template("91", "TEXT", "[command:X][var:TEAM1]v[var:TEAM]s[var:PLAYER]at [var:TIME]");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Content(), (std::vector<std::string>{"OutTxt:command:X] Hollin Bridge United v Tarnwick Rovers s "
                                                   "Ewan Irvine at 12:00  Thu 1st March 2001"}));
    // The template has no command that is read as one, so the request keeps the earlier W and
    // GROUND. In every expected request here the fields stand in name order.
    EXPECT_EQ(Send(), Lines{"W|GROUND=MainStreet|PLAYER=1009|TEAM=TarnwickRovers|TEAM1=|TIME=983448000"});
    // Here the marker follows other text, so X becomes the command and TEAM1 goes out as 102.
    Template("92", "TEXT", "Re: [command:X][var:TEAM1]v[var:TEAM]s[var:PLAYER]at [var:TIME]");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Send(), Lines{"X|PLAYER=1009|TEAM=TarnwickRovers|TEAM1=102|TIME=983448000"});
}

TEST_F(OutboxTest, TheProseReadsAsASentenceAcrossItsMarkers)
{
    SetMailVars("PLAYER|OTHERTEAM|", "1009|102|");
    const std::pair<const char*, const char*> cases[] = {
        // Two words a vanished marker had joined get their blank.
        {"Accept[command:W]the offer", "Accept the offer"},
        {"Decline[command:W][data:OFFERID=9]the offer", "Decline the offer"},
        // A variable's own blanks neither double nor stand before a closing mark.
        {"Sack[command:W][var:PLAYER]?", "Sack Ewan Irvine?"},
        {"Sell [command:W][var:PLAYER], now.", "Sell Ewan Irvine, now."},
        {"From [command:W][var:OTHERTEAM] to [var:TEAM].", "From Hollin Bridge United to Tarnwick Rovers."},
        // Text without markers is left as it came.
        {"Keep  this ?", "Keep  this ?"},
    };
    for (const auto& [data, prose] : cases) {
        SCOPED_TRACE(data);
        Template("90", "TEXT", data);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Content(), (std::vector<std::string>{std::string("OutTxt:") + prose}));
    }
}

TEST_F(OutboxTest, MoneyInputsShowThePlayersValueAndSetTheirField)
{
    ShowPlayer("55", "102", "VALUE=2500|CONTRACT_STATUS=U");
    if (HasFatalFailure()) return;
    // The input splits the prose into the text before it, the field and the text after. The field
    // starts with the shown player's VALUE of 2500, written in thousands with a currency mark.
    Template("18", "TEXT", "Bid [command:BID][data:OFFERID=9]for [input money:OFFER]now");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Content(), (std::vector<std::string>{"PreOutTxt:Bid for ", "EnterOffer:\xA3" "2,500,000", "OutTxt:now"}));

    // Typed amounts are cut to thousands: 3,000,500 sends 3000. The largest amount is 2147483,
    // which is INT_MAX 2,147,483,647 / 1000. Text that is not a number leaves the previous amount
    // in place.
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"\xA3" "2,500,000", "BID|OFFER=2500|OFFERID=9"},
        {"3,000,500", "BID|OFFER=3000|OFFERID=9"},
        {"9999999999999999", "BID|OFFER=2147483|OFFERID=9"},  // stops at the largest amount
        {"abc", "BID|OFFER=2147483|OFFERID=9"},               // not a number: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SendEvent("EnterOffer", c.typed);  // as the field reports its committed text
        EXPECT_EQ(Send(), Lines{c.sent});
    }
}

TEST_F(OutboxTest, TheContractLengthStartsAtOneAndFollowsTheArrows)
{
    ShowPlayer("1001", "101", "VALUE=750|CONTRACT_STATUS=U");
    if (HasFatalFailure()) return;
    const std::string renew = "Offer [command:RENEW]for [input number:CONTRACT] years at [input money:VALUE]";
    Template("24", "TEXT", renew);
    if (HasFatalFailure()) return;
    // The money input starts at the shown player's VALUE of 750, shown as 750,000.
    EXPECT_EQ(TextOf("EnterValue"), "\xA3" "750,000");
    EXPECT_EQ(TextOf("EnterNumberTxt"), "1");
    EXPECT_EQ(Send(), Lines{"RENEW|CONTRACT=1|VALUE=750"});

    Template("24", "TEXT", renew);
    if (HasFatalFailure()) return;
    // Three clicks on the right arrow take the length from 1 to 4.
    for (int i = 0; i < 3; ++i) SendEvent("EnterNumberRht", "LUp");
    EXPECT_EQ(TextOf("EnterNumberTxt"), "4");
    EXPECT_EQ(Send(), Lines{"RENEW|CONTRACT=4|VALUE=750"});
}

TEST_F(OutboxTest, OnlyTextTemplatesOpenTheOutbox)
{
    // A template that is not TEXT leaves the outbox hidden.
    Template("25", "URL", "http://example.invalid/");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Visible("OutboxPopup"));
    Template("25", "TEXT", "No markers at all");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Content(), (std::vector<std::string>{"OutTxt:No markers at all"}));
}

TEST_F(OutboxTest, VariableRulesInTheirOrderAndTheNosendMarkers)
{
    ShowPlayer("55", "102", "VALUE=2500|CONTRACT_STATUS=U");
    if (HasFatalFailure()) return;
    SetMailVars("CONTRACTVALUE|CONTRACT|OFFERVALUE|GROUNDVALUE|OTHERTEAM|OFFERID|",
                "2500|3|750|Main Street|101|77|");
    struct Case {
        const char* markers;
        const char* prose;  // between "x" and "y"
        const char* sent;
    } cases[] = {
        // Money before the contract length: the name holds both words.
        {"[var:CONTRACTVALUE]", " 2,500,000 ", "W|CONTRACTVALUE=2,500,000"},
        {"[var:CONTRACT]", " 3 ", "W|CONTRACT=3"},
        {"[var:OFFERVALUE]", " 750,000 ", "W|OFFERVALUE=750,000"},
        {"[var:GROUNDVALUE]", " Main Street ", "W|GROUNDVALUE=MainStreet"},
        {"[var:OFFERID]", " ", "W|OFFERID=77"},
        // The club named by the mail, else the shown player's club; its name is what goes out.
        {"[var:OTHERTEAM]", " Tarnwick Rovers ", "W|OTHERTEAM=TarnwickRovers"},
        {"[var:OTHERTEAMX]", " Hollin Bridge United ", "W|OTHERTEAMX=HollinBridgeUnited"},
        {"[var:NOTHING]", " ", "W"},
        {"[data:A=1][data nosend:B=2]", " ", "W|A=1"},
        {"[var nosend:CONTRACTVALUE][var nosend:OTHERTEAM]", " 2,500,000 Tarnwick Rovers ", "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markers);
        // Every case wraps its markers between "x[command:W]" and "y", so the prose is compared
        // between those letters.
        Template("90", "TEXT", std::string("x[command:W]") + c.markers + "y");
        if (HasFatalFailure()) return;
        EXPECT_EQ(Content(), (std::vector<std::string>{std::string("OutTxt:x") + c.prose + "y"}));
        EXPECT_EQ(Send(), Lines{c.sent});
    }
}

// The forms the player pop-up's buttons ask for name the player by an empty variable.
class OutboxForms : public OutboxTest {
protected:
    std::map<std::string, std::string> Forms() const override
    {
        // Each form names the player only by a variable that the mail set before it does not fill
        // for this form. The send then has to take the shown player.
        return {{"25", "Put[command:SELL][var:PLAYER]on the list?"},
                {"51", "Sack[command:SACK][var:PLAYER]?"},
                {"24", "Renew[command:RENEW][var:PLAYER]for [input number:CONTRACT] years"},
                {"18", "Buy[command:BID][var:PLAYER]from[var:OTHERTEAM]for [input money:OFFER]"}};
    }
};

TEST_F(OutboxForms, APlayerButtonsFormSendsTheShownPlayer)
{
    struct Case {
        const char* id;
        const char* team;
        const char* button;
        const char* sent;
    } cases[] = {
        {"1001", "101", "SellButt", "SELL|PLAYER=1001"},
        {"1002", "101", "SackButt", "SACK|PLAYER=1002"},
        {"1003", "101", "ContractButt", "RENEW|CONTRACT=1|PLAYER=1003"},
        {"55", "102", "ContractButt", "BID|OFFER=2500|OTHERTEAM=HollinBridgeUnited|PLAYER=55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.id);
        // The values of a mail read before are not this form's.
        SetMailVars("PLAYER|OTHERTEAM|", "999|101|");
        ShowPlayer(c.id, c.team, "VALUE=2500|CONTRACT_STATUS=U");
        if (HasFatalFailure()) return;
        const size_t mark = Mark();
        SendEvent(c.button, "LUp");
        // One frame turns the arriving template into the outbox before its content is read.
        app->Step();
        SentSince(mark);  // what building it asked for has arrived
        ASSERT_TRUE(Visible("OutboxPopup"));
        // The mail's PLAYER 999 and OTHERTEAM 101 give way to the shown player's ID and club. The
        // renew form's length starts at 1.
        EXPECT_EQ(Send(), Lines{c.sent});
    }
}

TEST(OutboxText, MoneyInThousands)
{
    // The amount gets ",000" appended, and its last three digits are zero-padded. "5" becomes
    // "005,000" and "" becomes "000,000". Only one comma goes inside the amount, so 1234567 gives
    // "1234,567,000".
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {{"2500", "2,500,000"}, {"1000", "1,000,000"}, {"999", "999,000"},
                 {"5", "005,000"},      {"", "000,000"},       {"1234567", "1234,567,000"}};
    for (const Case& c : cases) EXPECT_EQ(OutboxMoneyText(c.amount), c.text) << c.amount;
}

TEST(OutboxOffline, PlayerButtonsAndSendShowTheUnavailableBox)
{
    AppHarness app(PopupAppOptions());
    // In offline mode each of these buttons shows the unavailable box instead of acting.
    WorkOffline(app);
    for (const char* button : {"SellButt", "ContractButt", "SackButt", "SendOutBut"}) {
        SCOPED_TRACE(button);
        SendEvent(button, "LUp");
        EXPECT_TRUE(FindObject("Unpop")->IsVisible());
        SendEvent("UNOK", "LUp");
        EXPECT_FALSE(FindObject("Unpop")->IsVisible());
    }
    // The global is reset so that later tests do not run offline.
    g_OfflineMode = 0;
}

} // namespace
