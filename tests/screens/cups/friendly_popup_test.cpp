// Arranging a friendly: the opponent, the next whole hour, the slot request, the offered times
// and the offer itself.
#include "cups_app.h"

#include "screens/competition/friendly_popup.h"
#include "ui/popup.h"

namespace {

using Lines = std::vector<std::string>;

CFriendlyPopup* Popup()
{
    // The cast yields null if the object with that name is not a CFriendlyPopup.
    return dynamic_cast<CFriendlyPopup*>(FindObject("FriendlyPopup"));
}

// An empty team leaves the chosen club as it is. The single Step lets the ON event take effect
// before the caller reads the pop-up.
void Open(CupsApp& app, const std::string& team)
{
    if (!team.empty()) SendEvent("FriendlyPopup", "Setteam=" + team);
    SendEvent("FriendlyPopup", "ON");
    app.App().Step();
}

Lines OfferCells()
{
    Lines cells;
    CScreenObject* list = FindObject("FriendlyListBox");
    // The loop stops at the first index for which GetChild returns null. Each entry reads
    // "name=text", for example "FriendlyDate1=04/09/02".
    for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i) cells.push_back(cell->GetName() + "=" + *cell->GetText());
    return cells;
}

} // namespace

TEST(Friendly, SlotsAreAskedForAndOffered)
{
    // 3 September 2002, 13:47 UTC: the offer starts at 14:00.
    CupsApp app("UTC", 1031060820);
    // 1031060820 is 13:47 UTC, so the next whole hour is 1031060820 + 780 = 1031061600, the 14:00
    // checked below.
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    Open(app, "20");
    EXPECT_TRUE(app.Visible("FriendlyPopup"));
    EXPECT_EQ(Popup()->GetOpponentId(), 20) << "Show picks no other club";
    EXPECT_EQ(app.Text("DateSelectTxt"), "03/09/02");
    EXPECT_EQ(app.Text("TimeSelectTxt"), "14:00");

    // The arrows never go below the first offer time.
    app.Click("DateSelectLft");
    app.Click("TimeSelectLft");
    EXPECT_EQ(Popup()->GetOfferTime(), 1031061600);
    app.Click("TimeSelectRht");
    EXPECT_EQ(app.Text("TimeSelectTxt"), "14:15");
    app.Click("TimeSelectLft");
    app.Click("TimeSelectLft");
    EXPECT_EQ(app.Text("TimeSelectTxt"), "14:00");

    app.Click("VenueSelectRht");
    EXPECT_EQ(app.Text("VenueSelectTxt"), "Away");
    app.Click("SubmitBox");
    // VENUE=AWAY comes from the venue arrow clicked above. TIME is the offer time in seconds, left
    // at the first offer time after the arrow walk.
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURESLOT|TEAM=20|TIME=1031061600|VENUE=AWAY"));
    EXPECT_TRUE(app.Visible("Wait"));

    // The three times are 15:00 on the 3rd, then the same hour one and two days on (each 86400
    // apart).
    app.Server().Push("FIXTURESLOT|TIME=1031065200 1031151600 1031238000");
    // Each offered time fills five cells, so three times give 15. The second time's cells are 5 to
    // 9, with its date and time at 8 and 9.
    ASSERT_TRUE(app.StepUntil([] { return OfferCells().size() == 15; }));
    EXPECT_FALSE(app.Visible("Wait"));
    EXPECT_EQ(OfferCells()[8], "FriendlyDate1=04/09/02");
    EXPECT_EQ(OfferCells()[9], "FriendlyTime1=15:00");

    app.Click("FriendlyAccept1");
    // FriendlyAccept1 offers the second time, 1031151600, and the venue is still Away from the
    // earlier arrow click.
    EXPECT_TRUE(app.Server().WaitForLine("FRIENDLYOFFER|GROUND=AWAY|TEAM=20|TIME=1031151600"));
    EXPECT_TRUE(app.Visible("FriendlyPopupDialogue"));

    // An offer to the own club is sent without the dialogue.
    SendEvent("FriendlyPopupDialogue", "TurnOff");
    app.App().Step();
    SendEvent("FriendlyPopup", "Setteam=101");
    app.App().Step();
    EXPECT_EQ(app.Text("TeamSelectTxt"), "Tarnwick Rovers");
    // The slot list from the earlier reply is still there, so FriendlyAccept0 offers its first
    // time, 1031065200.
    app.Click("FriendlyAccept0");
    EXPECT_TRUE(app.Server().WaitForLine("FRIENDLYOFFER|GROUND=AWAY|TEAM=101|TIME=1031065200"));
    EXPECT_FALSE(app.Visible("FriendlyPopupDialogue"));
}

TEST(Friendly, RepliesWithFewOrNoTimes)
{
    CupsApp app("UTC", 1031060820);
    app.Online(CupsLoginChain());
    app.Enter("HomeScr");
    struct Case {
        const char* reply;
        std::string firstCell;
    } cases[] = {
        {"FIXTURESLOT|TIME= |VENUE=HOME", "BLAH=NO TIMES AVAILABLE"},
        {"FIXTURESLOT|TIME=1031065200", "FriendlyAccept0=ACCEPT"},
    };
    for (const Case& c : cases) {
        // Replies are taken while the pop-up is hidden too.
        app.Server().Push(c.reply);
        // Each reply fills five cells: a blank TIME gives a single "NO TIMES AVAILABLE" row, and
        // one time gives a single ACCEPT row.
        ASSERT_TRUE(app.StepUntil([&] { return !OfferCells().empty() && OfferCells().front() == c.firstCell; }))
            << c.reply;
        EXPECT_EQ(OfferCells().size(), 5u) << c.reply;
    }
}

TEST(Friendly, LateEveningOffersMidnightAndOfflineOnlyCloses)
{
    // 3 September 2002, 23:30 UTC.
    CupsApp app("UTC", 1031095800);
    app.Offline();
    app.Enter("FriendlyScr");
    app.Click("ArrangeFriendlyBut");
    app.App().Step();
    EXPECT_TRUE(app.Visible("FriendlyPopup"));
    app.App().Step();
    EXPECT_EQ(app.Text("DateSelectTxt"), "04/09/02");
    EXPECT_EQ(app.Text("TimeSelectTxt"), "00:00");
    app.Click("TimeSelectRht");
    EXPECT_EQ(app.Text("TimeSelectTxt"), "00:00") << "the arrows are inert offline";

    app.Click("SubmitBox");
    app.App().Step();
    // Offline, Submit sends no request and shows the Unpop notice. That notice is turned off
    // before the close button is clicked.
    EXPECT_TRUE(app.Visible("Unpop"));
    SendEvent("Unpop", "OFF");
    app.App().Step();
    app.Click("ClosePopupBut");
    EXPECT_FALSE(app.Visible("FriendlyPopup"));
}

TEST(Friendly, OfferTimeStopsAtTheEndOf32BitTime)
{
    constexpr int32_t kEnd = 2147483647;  // 19 January 2038, 03:14:07 UTC
    struct Case {
        time_t now;
        std::vector<const char*> clicks;
        int32_t offer;
    } cases[] = {
        {kEnd - 1800, {}, kEnd - 847},  // 03:00, the next whole hour
        {kEnd - 1800, {"TimeSelectRht"}, kEnd},  // 03:15 is past the end
        {kEnd - 1800, {"DateSelectRht", "DateSelectRht"}, kEnd},
        {kEnd - 1800, {"DateSelectRht", "DateSelectLft"}, kEnd},  // a day back would be before the start
        {kEnd - 100, {}, kEnd},  // 04:00 is past the end
        {kEnd - 100, {"TimeSelectRht", "TimeSelectLft"}, kEnd},
    };
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    for (const Case& c : cases) {
        // Each case runs on its own clock. OFF followed by Open makes the pop-up compute its offer
        // time again from that clock.
        SetCurrentTimeSource([now = c.now] { return now; });
        SendEvent("FriendlyPopup", "OFF");
        Open(app, "20");
        for (const char* click : c.clicks) app.Click(click);
        EXPECT_EQ(Popup()->GetOfferTime(), c.offer) << c.now << " after " << c.clicks.size() << " clicks";
        // The mark makes each case match only the request its own Submit sent.
        const size_t mark = app.Server().Mark();
        app.Click("SubmitBox");
        EXPECT_TRUE(app.Server().WaitForLineAfter(mark, "GETFIXTURESLOT|TEAM=20|TIME=" + std::to_string(c.offer) +
                                                            "|VENUE=HOME"));
    }
}

TEST(Friendly, SlotTimesAtTheEndsOfIntAndNotNumbers)
{
    CupsApp app("UTC", 1031060820);
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    Open(app, "20");
    // The cases below expect "x" to give 0, 99999999999 to give the largest int32, and -2147483649
    // to give the smallest.
    app.Server().Push("FIXTURESLOT|TIME=x 99999999999 -2147483649");
    ASSERT_TRUE(app.StepUntil([] { return OfferCells().size() == 15; }));
    const struct {
        const char* button;
        const char* time;
    } cases[] = {{"FriendlyAccept0", "0"}, {"FriendlyAccept1", "2147483647"}, {"FriendlyAccept2", "-2147483648"}};
    for (const auto& c : cases) {
        // TurnOff hides any dialogue the previous accept left open before the next accept is
        // clicked.
        SendEvent("FriendlyPopupDialogue", "TurnOff");
        app.App().Step();
        const size_t mark = app.Server().Mark();
        app.Click(c.button);
        EXPECT_TRUE(app.Server().WaitForLineAfter(mark, std::string("FRIENDLYOFFER|GROUND=HOME|TEAM=20|TIME=") + c.time))
            << c.button;
    }
}
