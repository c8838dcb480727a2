// A list of menu texts with a scroll bar on the headless application: thumb, arrows, track,
// wheel, sorting by a column and rebuilding the list.
#include <gtest/gtest.h>

#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "support/widget_files.h"

namespace {

// Counts the positions its thumb reports.
class CountingList : public CListBox {
public:
    using CListBox::CListBox;
    void HandleEvent(const std::string& target, const std::string& message) override
    {
        if (target == "BUTMOVED") m_Reports.push_back(message);
        CListBox::HandleEvent(target, message);
    }
    std::vector<std::string> m_Reports;
};

// A list at (100, 100), 200 x 200, of `rows` cells 20 high, and a bar beside it: up arrow at
// (310, 100), down arrow at (310, 280), so the track is (310, 120) 20 x 160 and the 20-pixel
// thumb moves between y 120 and 260.
class ListScrollTest : public ::testing::Test {
protected:
    void SetUp() override { m_W = std::make_unique<WidgetApp>(MoreWidgetOptions()); }
    void TearDown() override { m_W.reset(); }

    void Build(int rows, const std::string& thumbPicture = "pics\\thumb")
    {
        m_List = m_W->Add(new CountingList("Lst", "", 1, CColour(0u)));
        m_List->SetHeight(200);
        Fill(rows, "Row");
        m_Bar = m_W->Add(new CScrollListBox("Scrl", m_List));
        m_Bar->GetUpButton()->SetPosition(310, 100);
        m_Bar->GetDownButton()->SetPosition(310, 280);
        m_Thumb = m_Bar->GetThumb();
        m_Thumb->SetGraphic(thumbPicture);
        m_Thumb->SetPosition(310, 120);
        SwitchScreen("HomeScr", "", "");
        SwitchScreen(kWidgetScreen, "", "");
        // The list is shown before the bar fits its track; screens arrange after filling.
        m_List->Arrange(0, 0);
        m_List->m_Reports.clear();
    }

    void Fill(int rows, const std::string& stem)
    {
        for (int i = 0; i < rows; ++i)
            m_List->AddChild(new CMenuText(stem + std::to_string(i), stem + " " + std::to_string(i), 200, 20,
                                           CColour(0xFF204060u), ""));
    }

    AppHarness& App() { return m_W->App(); }

    std::unique_ptr<WidgetApp> m_W;
    CountingList* m_List = nullptr;
    CScrollListBox* m_Bar = nullptr;
    CScrollButton* m_Thumb = nullptr;
};

} // namespace

TEST_F(ListScrollTest, TheTrackIsFittedBetweenTheArrowsWhenShown)
{
    Build(40);
    CScreenObject* track = m_Bar->GetBar();
    EXPECT_EQ(track->GetName(), "ScrlBar");
    EXPECT_EQ(track->GetX(), 310);
    EXPECT_EQ(track->GetY(), 120);
    EXPECT_EQ(track->GetWidth(), 20);
    EXPECT_EQ(track->GetHeight(), 160);
    EXPECT_EQ(m_Bar->GetChild(3), m_Thumb); // last: it lies over the track
    EXPECT_EQ(m_Thumb->GetName(), "ScrlBut");
    EXPECT_EQ(m_List->GetScrollButton(), m_Thumb);
}

TEST_F(ListScrollTest, DraggingTheThumbScrollsTheListAndTheListPlacesTheThumb)
{
    Build(40); // 800 high in a box of 200: 600 to scroll
    App().MouseMove(320, 130);
    App().LeftDown();
    EXPECT_TRUE(m_Thumb->IsDragging());
    App().MouseMove(320, 190); // (190 - 120) * 100 / 140
    EXPECT_EQ(m_Thumb->GetPosition(), 50);
    EXPECT_EQ(m_List->GetScrollPercent(), 50);
    EXPECT_EQ(m_List->GetChild(0)->GetY(), 100 - 300);
    EXPECT_EQ(m_Thumb->GetY(), 190);
    // Drawn with its pressed picture while dragged.
    EXPECT_EQ(App().BackBufferPixel(315, 195), kThumbDownColour);

    App().MouseMove(320, 590); // far below the track
    EXPECT_EQ(m_Thumb->GetPosition(), 100);
    EXPECT_EQ(m_Thumb->GetY(), 260);
    App().MouseMove(320, 0);
    EXPECT_EQ(m_Thumb->GetPosition(), 0);
    App().MouseMove(320, 155);
    m_List->m_Reports.clear();
    App().MouseMove(600, 500); // off the thumb: still dragging, clamped to the bottom
    App().LeftUp();             // released elsewhere: reports the last position and ends
    EXPECT_FALSE(m_Thumb->IsDragging());
    EXPECT_EQ(m_List->m_Reports, (std::vector<std::string>{"POS=100", "POS=100"}));
    m_Thumb->Redraw();
    EXPECT_EQ(App().BackBufferPixel(315, 265), kThumbColour);
}

TEST_F(ListScrollTest, ArrowsStepOnePercentEachFrameWithATick)
{
    Build(40);
    App().MouseMove(320, 290);
    App().LeftDown();
    EXPECT_EQ(m_Thumb->GetStep(), 2);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(m_Thumb->GetPosition(), 10);
    EXPECT_EQ(m_List->GetScrollPercent(), 10);
    g_FrameTicks = 0; // a frame without a tick moves nothing
    g_ScreenEventHandler.Update();
    EXPECT_EQ(m_Thumb->GetPosition(), 10);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(m_Thumb->GetPosition(), 100);
    App().LeftUp();
    EXPECT_EQ(m_Thumb->GetStep(), 0);
    Frame();
    EXPECT_EQ(m_Thumb->GetPosition(), 100);

    // Up at the top: stays 0 and still reports every frame.
    m_List->Arrange(0, 0);
    App().MouseMove(320, 110);
    App().LeftDown();
    EXPECT_EQ(m_Thumb->GetStep(), 1);
    m_List->m_Reports.clear();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(m_List->m_Reports, (std::vector<std::string>{"POS=0", "POS=0", "POS=0"}));
    App().LeftUp();
}

TEST_F(ListScrollTest, APressOnTheTrackStepsTowardsItUntilAnyRelease)
{
    Build(40);
    m_Thumb->SetScrollPos(50); // thumb at y 190
    App().MouseMove(320, 140); // track above the thumb
    App().LeftDown();
    EXPECT_EQ(m_Thumb->GetStep(), 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(m_Thumb->GetPosition(), 45);
    App().LeftUp(); // the track sends "LUp"
    EXPECT_EQ(m_Thumb->GetStep(), 0);

    App().MouseMove(320, 250); // below the thumb (now at 183..203)
    App().LeftDown();
    EXPECT_EQ(m_Thumb->GetStep(), 2);
    // A release over a button that was not pressed on itself sends no "LUp": still stepping.
    App().MouseMove(320, 110);
    App().LeftUp();
    EXPECT_EQ(m_Thumb->GetStep(), 2);
    Frame();
    EXPECT_EQ(m_Thumb->GetPosition(), 46);
    App().LeftClick(600, 500); // the screen's own "LUp" ends it
    EXPECT_EQ(m_Thumb->GetStep(), 0);
}

TEST_F(ListScrollTest, TheWheelScrollsOnlyOverTheListOrTheBar)
{
    Build(40);
    struct Case {
        int x, y, start, steps, expected;
    } cases[] = {
        {150, 150, 50, 1, 47},  // one notch away over a row: up by 3
        {150, 150, 50, -1, 54}, // one notch towards: down by 4
        {320, 150, 50, 1, 47},  // over the track
        {150, 150, 1, 1, 0},    // not below 0
        {150, 150, 99, -1, 100},
        {600, 500, 50, 1, 50}, // elsewhere on the screen: nothing
    };
    for (const Case& c : cases) {
        m_Thumb->SetScrollPos(c.start);
        App().MouseMove(c.x, c.y);
        App().Wheel(c.steps);
        EXPECT_EQ(m_Thumb->GetPosition(), c.expected) << c.x << "," << c.y << " from " << c.start;
    }
}

TEST_F(ListScrollTest, AThumbAsTallAsItsTrackStaysAtTheTop)
{
    Build(40, "pics\\tall_thumb");
    App().MouseMove(320, 125);
    App().LeftDown();
    App().MouseMove(320, 300);
    EXPECT_EQ(m_Thumb->GetPosition(), 0);
    EXPECT_EQ(m_List->GetChild(0)->GetY(), 100);
    App().LeftUp();
}

TEST_F(ListScrollTest, AListThatFitsPutsTheThumbBackAtTheTop)
{
    Build(3);
    App().MouseMove(320, 130);
    App().LeftDown();
    App().MouseMove(320, 200);
    EXPECT_EQ(m_List->m_Reports, std::vector<std::string>{"POS=57"});
    EXPECT_EQ(m_Thumb->GetPosition(), 0);
    EXPECT_EQ(m_Thumb->GetY(), 120);
    EXPECT_EQ(m_List->GetChild(0)->GetY(), 100);
    App().LeftUp();
}

TEST_F(ListScrollTest, SortingTheCellsOfAColumnOfMoney)
{
    m_List = m_W->Add(new CountingList("Lst", "", 2, CColour(0u)));
    const char* rows[][2] = {{"Ames", "\xA3" "1,500"}, {"Bell", "\xA3" "950"}, {"Cole", "\xA3" "12,000"}};
    for (auto& row : rows)
        for (const char* text : row) m_List->AddChild(new CMenuText(text, text, 90, 20, CColour(0xFF204060u), ""));
    m_List->Arrange(0, 3);
    m_List->SortByColumn(1, true, true, true);
    std::vector<std::string> names;
    for (int r = 0; r < 3; ++r) names.push_back(*m_List->GetChild(r * 2)->GetText());
    EXPECT_EQ(names, (std::vector<std::string>{"Cole", "Ames", "Bell"}));
    EXPECT_EQ(m_List->GetChild(2)->GetY(), 120); // rows 20 apart: the spacing is reset
    m_List->SortByColumn(0, false, false, false);
    EXPECT_EQ(*m_List->GetChild(0)->GetText(), "Ames");
}

TEST_F(ListScrollTest, AListRebuiltFromAClickOnOneOfItsOwnCellsIsSafe)
{
    Build(40);
    // The screen refills the list when a row is pressed, as the squad screen does.
    auto* screen = m_W->Add(new RecordingObject("Refill", 0, 0, 0, 0));
    int rebuilt = 0;
    screen->m_OnEvent = [&](const std::string& target, const std::string& message) {
        if (message != "LDwn" || target.rfind("Row", 0) != 0) return;
        ++rebuilt;
        m_List->DeleteChildren();
        Fill(50, "New");
        m_List->Arrange(0, 0);
    };
    App().LeftClick(150, 130); // on "Row1"
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(m_List->GetChildCount(), 50);
    EXPECT_EQ(m_List->GetChild(0)->GetName(), "New0");
    EXPECT_EQ(DeferredObjectCount(), 0u); // the old rows were deleted at the end of the pass
    App().LeftClick(150, 130);
    EXPECT_EQ(m_List->GetChild(1)->GetName(), "New1");
}

TEST_F(ListScrollTest, RefillingHundredsOfRowsCostsOneRedraw)
{
    auto* screen = new RecordingScreen("FillScr");
    RegisterScreen(screen);
    auto* list = new CListBox("Big", "", 3, CColour(0u));
    screen->AddChild(list);
    SwitchScreen("FillScr", "", "");
    int draws = screen->m_Draws;
    static_cast<CScreen*>(screen)->DisableRedraw();
    list->DeleteChildren();
    for (int i = 0; i < 900; ++i)
        list->AddChild(new CMenuText("Cell" + std::to_string(i), std::to_string(i), 60, 20, CColour(0xFF204060u), ""));
    list->Arrange(0, 0);
    EXPECT_EQ(screen->m_Draws, draws);
    screen->EnableRedraw();
    list->Redraw();
    EXPECT_EQ(screen->m_Draws, draws + 1);
    EXPECT_EQ(list->GetRows(), 300);
}

// An empty list is drawn like one that fits its box: the thumb rests at the top of the track,
// before rows arrive and again once the list is emptied.
TEST_F(ListScrollTest, TheThumbRestsAtTheTopWhileTheListIsEmpty)
{
    // A backdrop, as every screen has, to paint over where the thumb was.
    m_W->Add(new CMenuText("Backdrop", "", 800, 600, CColour(0xFF000040u), ""))->SetPosition(0, 0);
    Build(0);
    App().Step();
    EXPECT_EQ(App().BackBufferPixel(315, 125), kThumbColour);

    Fill(40, "Row");
    m_List->Arrange(100, 0);
    m_Thumb->Redraw();
    App().Step();
    EXPECT_NE(App().BackBufferPixel(315, 125), kThumbColour) << "scrolled to the end, the thumb left the top";

    m_List->DeleteChildren();
    m_List->Arrange(100, 0);
    m_Thumb->Redraw();
    App().Step();
    EXPECT_EQ(App().BackBufferPixel(315, 125), kThumbColour);
}
