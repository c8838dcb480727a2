// What the league tables screen asks the server for: on entering and on its tabs.
#include "tables_app.h"

TEST(TablesRequests, EnteringAsksForTheOwnDivisionFirstThenEveryOther)
{
    TablesApp app;
    app.OnlineInD1();
    // Marking after login keeps its lines out; TablesLinesFrom keeps only the table requests sent
    // after this mark.
    const size_t from = app.LineCount();
    app.EnterOnline();
    // The own division asks for discipline before its table; every other division then asks table
    // first, in the order DP, D2, D3, DC.
    EXPECT_EQ(app.TablesLinesFrom(from),
              (Lines {"GETDISCIPLINE|DIVISION=D1", "GETLEAGUETABLE|DIVISION=D1", "GETLEAGUETABLE|DIVISION=DP",
                      "GETDISCIPLINE|DIVISION=DP", "GETLEAGUETABLE|DIVISION=D2", "GETDISCIPLINE|DIVISION=D2",
                      "GETLEAGUETABLE|DIVISION=D3", "GETDISCIPLINE|DIVISION=D3", "GETLEAGUETABLE|DIVISION=DC",
                      "GETDISCIPLINE|DIVISION=DC"}));
    // Division D1 is shown as index 1, and the matching pop-up is DivisionPopUp1.
    EXPECT_EQ(app.Screen()->GetShownDivision(), 1);
    EXPECT_TRUE(app.Shown("DivisionPopUp1")->IsVisible());
    EXPECT_FALSE(app.Shown("DivisionPopUp0")->IsVisible());
    EXPECT_EQ(app.Text("Div1Tab"), "division one");
}

TEST(TablesRequests, ATabAsksForItsDivisionAndTheShownTabStartsAfresh)
{
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();

    size_t from = app.LineCount();
    app.ClickOnly("Div2Tab");
    // Waiting for the second line of the pair makes the comparison below see both requests.
    ASSERT_TRUE(app.Server().WaitForLineAfter(from, "GETLEAGUETABLE|DIVISION=D2"));
    EXPECT_EQ(app.TablesLinesFrom(from), (Lines {"GETDISCIPLINE|DIVISION=D2", "GETLEAGUETABLE|DIVISION=D2"}));
    EXPECT_TRUE(app.Shown("DivisionPopUp2")->IsVisible());
    EXPECT_FALSE(app.Shown("DivisionPopUp1")->IsVisible());
    EXPECT_TRUE(app.Visible("Wait")) << "the click opens the wait box";
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait")) << "a frame without records closes it";

    app.PushTableRows({"D2|1|20|3|3|0|0|6|1|9|WWW|N"});
    ASSERT_TRUE(app.StepUntilRows(2, 1));

    // A discipline record still waiting when the shown tab is clicked again is dropped.
    app.Server().Push("DISCIPLINE|DIVISION=D2|WORST=501|BEST=601");
    // Waiting until the store holds the record means the click meets it pending rather than racing
    // its arrival.
    ASSERT_TRUE(TablesApp::WaitForStore(GetUserData()->Disp, [](auto& d) { return !d.Rows.empty(); }));
    from = app.LineCount();
    app.Click("Div2Tab");
    EXPECT_TRUE(app.Rows(2).empty());
    // Five frames give a dropped record time to act, and MARK then orders every earlier send
    // before it.
    for (int i = 0; i < 5; ++i) app.App().Step();
    SendToServer("MARK");
    ASSERT_TRUE(app.Server().WaitForLineAfter(from, "MARK"));
    // Only the click's own pair comes; the dropped discipline record adds no request.
    EXPECT_EQ(app.TablesLinesFrom(from), (Lines {"GETDISCIPLINE|DIVISION=D2", "GETLEAGUETABLE|DIVISION=D2"}));
}

TEST(TablesRequests, RowsOfOtherCompetitionsDroppedInAFrameKeepTheWaitBoxOpen)
{
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();

    app.ClickOnly("Div2Tab");
    ASSERT_TRUE(app.Server().WaitForLine("GETLEAGUETABLE|DIVISION=D2"));
    ASSERT_TRUE(app.Visible("Wait"));
    // A cup's table rows share the store's list; this screen drops them, but they were taken.
    app.PushTableRows({"EN|1|20|3|3|0|0|6|1|9|WWW|N", "CL|2|30|3|3|0|0|6|1|9|WWW|N", "|3|40|3|3|0|0|6|1|9|WWW|N"});
    // The store must hold all three before stepping, so the frame below is the one that took them.
    ASSERT_TRUE(TablesApp::WaitForStore(GetUserData()->Tables, [](auto& t) { return t.Rows.size() == 3; }));
    app.App().Step();
    EXPECT_TRUE(app.Visible("Wait")) << "a frame that took rows keeps the wait box open";
    EXPECT_TRUE(app.Rows(2).empty());
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait")) << "the next frame without rows closes it";
}
