// The friendly pop-up's own choices: the club it picks when opened online with none chosen, the
// team arrows, and the date and time arrows at their lower bound.
#include "cups_app.h"

#include "screens/competition/friendly_popup.h"

namespace {

CFriendlyPopup* Popup()
{
    return dynamic_cast<CFriendlyPopup*>(FindObject("FriendlyPopup"));
}

std::string TeamLink(CupsApp& app)
{
    CScreenObject* text = app.Shown("TeamSelectTxt");
    return text != nullptr ? text->GetCommandId() : "<no TeamSelectTxt>";
}

} // namespace

// Shown online with no club chosen (the frame shows its pop-ups on every screen entry, hidden
// again at once), the pop-up picks the club after the one that "z" finds (the last by name),
// wrapping round to the first by name; the arrows walk the names.
TEST(FriendlyChoice, OpenedOnlineItPicksAClubAndTheArrowsWalkTheNames)
{
    CupsApp app("UTC", 1031060820);
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    app.Click("ArrangeFriendlyBut");
    app.App().Step();
    ASSERT_TRUE(app.Visible("FriendlyPopup"));
    EXPECT_EQ(Popup()->GetOpponentId(), 113);
    EXPECT_EQ(app.Text("TeamSelectTxt"), "Ashcombe Villa");
    EXPECT_EQ(TeamLink(app), "TEAM=113");

    const struct {
        const char* arrow;
        int id;
        const char* name;
    } steps[] = {
        {"TeamSelectRht", 106, "Brackley Heath"}, {"TeamSelectLft", 113, "Ashcombe Villa"},
        {"TeamSelectLft", 115, "Windle Forest"},  // wraps round to the last name
        {"TeamSelectRht", 113, "Ashcombe Villa"}, // and back to the first
        {"TeamSelectRht", 106, "Brackley Heath"},
    };
    for (const auto& step : steps) {
        app.Click(step.arrow);
        EXPECT_EQ(Popup()->GetOpponentId(), step.id) << step.arrow << " to " << step.name;
        EXPECT_EQ(app.Text("TeamSelectTxt"), step.name);
        EXPECT_EQ(TeamLink(app), "TEAM=" + std::to_string(step.id));
    }

    // The choice stays for the next opening; the slot request carries it.
    app.Click("ClosePopupBut");
    EXPECT_FALSE(app.Visible("FriendlyPopup"));
    app.Click("ArrangeFriendlyBut");
    app.App().Step();
    EXPECT_EQ(Popup()->GetOpponentId(), 106);
    EXPECT_EQ(app.Text("TeamSelectTxt"), "Brackley Heath");
    const size_t mark = app.Server().Mark();
    app.Click("SubmitBox");
    EXPECT_TRUE(app.Server().WaitForLineAfter(mark, "GETFIXTURESLOT|TEAM=106|TIME=1031061600|VENUE=HOME"));
}

// Opened offline the pop-up picks no club, and SUBMIT only says it is unavailable.
TEST(FriendlyChoice, OpenedOfflineItPicksNoClub)
{
    CupsApp app("UTC", 1031060820);
    app.Offline();
    app.Enter("FriendlyScr");
    app.Click("ArrangeFriendlyBut");
    app.App().Step();
    ASSERT_TRUE(app.Visible("FriendlyPopup"));
    EXPECT_EQ(Popup()->GetOpponentId(), -1);
    EXPECT_EQ(TeamLink(app), "");
}

// Neither the day nor the quarter-hour arrow goes below the first offer time, whatever the
// order of the steps.
TEST(FriendlyChoice, TheDateAndTimeArrowsStopAtTheFirstOfferTime)
{
    // 3 September 2002, 13:47 UTC: the first offer time is 14:00.
    CupsApp app("UTC", 1031060820);
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    SendEvent("FriendlyPopup", "Setteam=20");
    SendEvent("FriendlyPopup", "ON");
    app.App().Step();
    constexpr int32_t kFirst = 1031061600;
    ASSERT_EQ(Popup()->GetOfferTime(), kFirst);

    const struct {
        const char* arrow;
        int32_t offer;
        const char* date;
        const char* time;
    } steps[] = {
        {"DateSelectLft", kFirst, "03/09/02", "14:00"},
        {"DateSelectRht", kFirst + 86400, "04/09/02", "14:00"},
        {"TimeSelectLft", kFirst + 86400 - 900, "04/09/02", "13:45"},
        {"DateSelectLft", kFirst + 86400 - 900, "04/09/02", "13:45"},  // a day back would be before 14:00
        {"TimeSelectRht", kFirst + 86400, "04/09/02", "14:00"},
        {"DateSelectLft", kFirst, "03/09/02", "14:00"},                // exactly the first time is allowed
        {"DateSelectLft", kFirst, "03/09/02", "14:00"},
        {"TimeSelectLft", kFirst, "03/09/02", "14:00"},
        {"TimeSelectRht", kFirst + 900, "03/09/02", "14:15"},
        {"DateSelectLft", kFirst + 900, "03/09/02", "14:15"},
    };
    for (const auto& step : steps) {
        app.Click(step.arrow);
        EXPECT_EQ(Popup()->GetOfferTime(), step.offer) << step.arrow;
        EXPECT_EQ(app.Text("DateSelectTxt"), step.date) << step.arrow;
        EXPECT_EQ(app.Text("TimeSelectTxt"), step.time) << step.arrow;
    }

    // A new opening starts again from the next whole hour.
    SendEvent("FriendlyPopup", "OFF");
    SendEvent("FriendlyPopup", "ON");
    app.App().Step();
    EXPECT_EQ(Popup()->GetOfferTime(), kFirst);
}
