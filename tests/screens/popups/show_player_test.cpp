// The frame's player pop-up against the scripted game server: requests, every line's format,
// the goalkeeper's card, the shirts, the buttons by owner and status, and bounded waits.
#include "net/client_manager.h"
#include "popup_fixture.h"
#include "screens/frame/show_player.h"
#include "screens/shared/money_text.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

namespace {

const std::string kStriker =
    "ID=55|TEAM=102|NAME=Ewan Irvine|SQUAD_NUMBER=9|POSITION=F C|NATIONALITY=SC|SKILL=71|CONDITION=88|"
    "FORM=6|AGE=27|WEIGHT=160|HEIGHT=71|VALUE=1005|PRICE=999|CONTRACT_STATUS=L|CONTRACT_EXPIRES=0|"
    "DATE_JOINED=983448000|PREV_TEAM=103|FEE_PAID=750|APPEARANCES=30|GOALS=12|YCARDS=3|RCARDS=1|SUSPCOUNT=2|"
    "INJCOUNT=4|PASSING=61|SHOOTING=82|TACKLING=33|DRIBBLING=70|HEADING=64|COMMITMENT=75|INFLUENCE=58|"
    "SETPLAYS=44|SHOTSTOPPING=5|POSITIONING=6|CROSSES=7|SPEED=77";

// Three answers follow the login: the exact request for player 55 (with its trailing space) gets
// the table, and the request for the player's club 102 gets its record, whose NATIONALITY and NAME
// name the shirts' graphics.
TestScript PlayerServer()
{
    return LoginChain()
        .Respond(Exact("GETPLAYER|ID=55 "), {PlayerTable({kStriker})})
        .Respond(Exact("GETTEAM|ID=102"), {"TEAM|ID=102|MANAGER=456|NAME=Hollin Bridge United|NATIONALITY=EN"});
}

class ShowPlayerTest : public PopupTest {
protected:
    // Opening is one event and one frame, and the card is read straight after with no further
    // frames, so the pop-up's fetch of the player has to end inside this Step.
    void Open(const std::string& id)
    {
        SendEvent("CMDID", "PLYR=" + id);
        app->Step();
    }
    // Picture and Enabled cast without a check, so they are only used on objects that are known to
    // be a static graphic or a select button.
    std::string Picture(const std::string& name) const
    {
        return dynamic_cast<CStaticGraphic*>(app->Object(name))->GetGraphicName();
    }
    bool Enabled(const std::string& name) const
    {
        return !dynamic_cast<CSelectButton*>(app->Object(name))->IsDisabled();
    }
};

// Dates are formatted in the local zone, so TZ is pinned to UTC. With it, 983448000 reads as
// 01/03/01 (day/month/year).
TEST(ShowPlayerText, MoneyWeightHeightDateAndNationality)
{
    ::setenv("TZ", "UTC", 1);
    struct Case {
        std::string field, money;
    } money[] = {{"999", "\xA3" "999,000"},     {"1000", "\xA3" "1,000,000"}, {"1005", "\xA3" "1,005,000"},
                 {"12005", "\xA3" "12,005,000"}, {"abc", "\xA3" "abc,000"},     {"", ""}};
    // The field is grouped by thousands and ",000" is appended: 12005 gives 12,005 and then
    // £12,005,000. A non-number passes through as it is, and an empty field gives an empty text.
    for (const Case& c : money) EXPECT_EQ(TransferValueText(c.field), c.money) << c.field;
    // Weight is in pounds: 160 = 11 × 14 + 6. Height is in inches: 71 = 5 × 12 + 11.
    EXPECT_EQ(WeightText("160"), "11 st 6 lbs");
    EXPECT_EQ(HeightText("71"), "5 ft 11 in");
    EXPECT_EQ(WeightText(""), "0 st 0 lbs");
    EXPECT_EQ(PlayerDateText("983448000"), "01/03/01");
    EXPECT_EQ(PlayerDateText("0"), "01/01/70");
    EXPECT_EQ(PlayerDateText("-5"), "");  // not a calendar time

    ClearLookupTables();
    ParseNationalityCodes("EN,England,SC,Scotland");
    std::string name;
    GetNationalityName("SC", &name);
    EXPECT_EQ(name, "Scotland");
    for (const char* unknown : {"ZZ", "", "E"}) {
        GetNationalityName(unknown, &name);
        EXPECT_EQ(name, "????") << unknown;
    }
    // A look-up of an unknown code must not insert it into the table.
    EXPECT_EQ(g_NationalityCodes.size(), 2u);  // look-ups add nothing
}

// Player 55 belongs to club 102, not 101, so it is another club's player.
TEST_F(ShowPlayerTest, AnotherClubsPlayerFillsEveryLineAndOffersToBuy)
{
    LogIn(PlayerServer());
    if (HasFatalFailure()) return;
    const size_t mark = Mark();
    Open("55");
    // The card asks for the player and then for the player's club, in that order.
    EXPECT_EQ(SentSince(mark), (Lines{"GETPLAYER|ID=55 ", "GETTEAM|ID=102"}));
    EXPECT_TRUE(Visible("ShowPlayerScr"));
    EXPECT_FALSE(Visible("Wait"));
    EXPECT_EQ(dynamic_cast<CShowPlayerScreen*>(app->Object("ShowPlayerScr"))->GetPlayerId(), "55");

    // HistText2R resolves PREV_TEAM 103 through the shipped club names, not through the server.
    // InfoText17R maps status L to TRANSFER LISTED. SeasText7R shows N/A for CONTRACT_EXPIRES=0.
    const std::pair<const char*, const char*> lines[] = {
        {"PlayerName", "Ewan Irvine"}, {"ShirtHome", "9"},          {"ShirtAway", "9"},
        {"HistText1R", "01/03/01"},    {"HistText2R", "Marrowgate Athletic"},
        {"HistText3R", "\xA3" "750,000"},
        {"SeasText1R", "30"},  {"SeasText2R", "12"}, {"SeasText3R", "3"}, {"SeasText4R", "1"},
        {"SeasText5R", "2"},   {"SeasText6R", "4"},  {"SeasText7R", "N/A"},
        {"InfoText1R", "27"},  {"InfoText2R", "Scotland"},   {"InfoText3R", "11 st 6 lbs"},
        {"InfoText4R", "5 ft 11 in"}, {"InfoText5R", "F C"}, {"InfoText6R", "6"}, {"InfoText7R", "71"},
        {"InfoText8R", "61"},  {"InfoText9R", "82"}, {"InfoText10R", "33"}, {"InfoText11R", "88"},
        {"InfoText12R", "\xA3" "1,005,000"}, {"InfoText13R", "70"}, {"InfoText14R", "75"},
        {"InfoText15R", "58"}, {"InfoText16R", "44"}, {"InfoText17R", "TRANSFER LISTED"},
        {"InfoText18R", "\xA3" "999,000"}, {"InfoText19R", "64"}, {"InfoText20R", "77"},
    };
    for (const auto& [name, text] : lines) EXPECT_EQ(TextOf(name), text) << name;
    EXPECT_EQ(Picture("MainBox"), "showplayerpopup\\box");
    EXPECT_EQ(Picture("ShirtHomeGr"), "shirts\\EN\\Hollin Bridge United_home");
    EXPECT_EQ(Picture("ShirtAwayGr"), "shirts\\EN\\Hollin Bridge United_away");

    EXPECT_EQ(TextOf("ContractButt"), "offer to buy");
    EXPECT_TRUE(Enabled("ContractButt"));
    EXPECT_EQ(TextOf("SellButt"), " ");
    EXPECT_FALSE(Enabled("SellButt"));
    EXPECT_EQ(TextOf("SackButt"), " ");
    EXPECT_FALSE(Enabled("SackButt"));
    // Actions that do not apply are not offered as blank buttons.
    EXPECT_TRUE(Visible("ContractButt"));
    EXPECT_FALSE(Visible("SellButt"));
    EXPECT_FALSE(Visible("SackButt"));
}

// Each round stores a new record for player 1001. Its numbered name lets the wait tell when that
// round's record is in the store.
TEST_F(ShowPlayerTest, ADateOrAmountTheRecordLacksReadsAsNoneNotAsJunk)
{
    LogIn();
    if (HasFatalFailure()) return;
    ::setenv("TZ", "UTC", 1);
    struct Case {
        const char* fields;
        const char* joined;
        const char* fee;
        const char* expires;
        const char* value;
        const char* price;
    } cases[] = {
        {"DATE_JOINED=|FEE_PAID=|CONTRACT_EXPIRES=|VALUE=|PRICE=", "N/A", "", "N/A", "", ""},
        {"DATE_JOINED= |FEE_PAID= |CONTRACT_EXPIRES= |VALUE= |PRICE= ", "N/A", "", "N/A", "", ""},
        {"DATE_JOINED=983448000|FEE_PAID=750|CONTRACT_EXPIRES=1078099200|VALUE=0|PRICE=1005", "01/03/01",
         "\xA3" "750,000", "01/03/04", "\xA3" "0,000", "\xA3" "1,005,000"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string name = "Adam Ashby " + std::to_string(++round);
        server->Push(PlayerTable({"ID=1001|TEAM=101|CONTRACT_STATUS=U|NAME=" + name + "|" + c.fields}));
        ASSERT_TRUE(WaitUntil([&] {
            CPlayerData* p = FindPlayer("1001");
            CRecordLock hold(*p);
            return p->NAME == name;
        }));
        Open("1001");
        EXPECT_EQ(TextOf("HistText1R"), c.joined);
        EXPECT_EQ(TextOf("HistText3R"), c.fee);
        EXPECT_EQ(TextOf("SeasText7R"), c.expires);
        EXPECT_EQ(TextOf("InfoText12R"), c.value);
        EXPECT_EQ(TextOf("InfoText18R"), c.price);
        // The card is closed so that the next Open shows it again with the new record.
        SendEvent("ShowPlayerClose", "LUp");
    }
}

// Only POSITION exactly "GK" gets the keeper's box. With that box, InfoText8R shows SHOTSTOPPING
// (5) instead of PASSING (61), while "gk" and "GK " get the outfield card.
TEST_F(ShowPlayerTest, OwnPlayersButtonsFollowTheContractAndKeepersGetTheirOwnCard)
{
    LogIn();
    if (HasFatalFailure()) return;
    struct Case {
        std::string fields;
        const char* box;
        const char* line8;
        const char* line17;
        const char* sell;
    } cases[] = {
        {"POSITION=GK|CONTRACT_STATUS=U|CONDITION=90", "showplayerpopup\\gkbox", "5", "IN CONTRACT", "sell player"},
        {"POSITION=gk|CONTRACT_STATUS=L|CONDITION=90", "showplayerpopup\\box", "61", "TRANSFER LISTED",
         "cancel transfer"},
        {"POSITION=GK |CONTRACT_STATUS=O|CONDITION=90", "showplayerpopup\\box", "61", "OUT OF CONTRACT", " "},
        {"POSITION=GK|CONTRACT_STATUS=X|CONDITION=0", "showplayerpopup\\gkbox", "5", "", "sell player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        server->Push(PlayerTable({"ID=1001|TEAM=101|NAME=Adam Ashby|PASSING=61|SHOTSTOPPING=5|"
                                  "POSITIONING=6|CROSSES=7|SHOOTING=8|TACKLING=9|" + c.fields}));
        ASSERT_TRUE(WaitUntil([&] {
            CPlayerData* p = FindPlayer("1001");
            CRecordLock hold(*p);
            // The wait compares the stored status with the one letter after "STATUS=" in the
            // case's fields.
            return p->CONTRACT_STATUS == c.fields.substr(c.fields.find("STATUS=") + 7, 1);
        }));
        Open("1001");
        EXPECT_EQ(Picture("MainBox"), c.box);
        EXPECT_EQ(TextOf("InfoText8R"), c.line8);
        EXPECT_EQ(TextOf("InfoText17R"), c.line17);
        // The sell button follows the contract status: U and the unknown X offer a sale, L offers
        // to cancel the transfer, and O leaves a blank, disabled button.
        EXPECT_EQ(TextOf("SellButt"), c.sell);
        EXPECT_EQ(Enabled("SellButt"), std::string(c.sell) != " ");
        EXPECT_EQ(TextOf("ContractButt"), "offer new contract");
        EXPECT_EQ(TextOf("SackButt"), "sack player");
        EXPECT_TRUE(Enabled("SackButt"));
        EXPECT_EQ(Picture("ShirtHomeGr"), "shirts\\EN\\Tarnwick Rovers_home");
        SendEvent("ShowPlayerClose", "LUp");
    }
    // This reads the last round's card after it was closed: CONDITION=0 shows INJ.
    EXPECT_EQ(TextOf("InfoText11R"), "INJ.");
}

TEST_F(ShowPlayerTest, APlayerThatNeverComesLeavesAnEmptyCardAndClosesTheWaitBox)
{
    LogIn();
    if (HasFatalFailure()) return;
    // A 300 ms limit keeps the wait for player 77, which no responder answers, short.
    SetWaitLimitForTests(300);
    Open("1001");  // a known player first, so that the card has something to clear
    ASSERT_EQ(TextOf("PlayerName"), "Adam Ashby");

    Open("77");
    // An unanswered player clears the previous card's lines and disables the contract button
    // instead of leaving Adam Ashby's values.
    EXPECT_EQ(TextOf("PlayerName"), "");
    EXPECT_EQ(TextOf("InfoText1R"), "");
    EXPECT_FALSE(Enabled("ContractButt"));
    EXPECT_FALSE(Visible("Wait"));

    // With the connection gone the card waits for nothing.
    SetWaitLimitForTests(30000);
    server->CloseConnections();
    ASSERT_TRUE(WaitUntil([] { return !g_ClientManager.isConnected(); }));
    // With no connection the card opens empty at once, with no wait box.
    Open("78");
    EXPECT_EQ(TextOf("PlayerName"), "");
    EXPECT_FALSE(Visible("Wait"));
}

} // namespace
