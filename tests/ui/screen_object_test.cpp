/*
 * Tests the screen-object tree on a new screen for each test: which object holds the pointer, the
 * order in which clicks, keys and events travel, what hidden objects miss, searching by name,
 * moving with its clip rectangle, the help-bubble wait, deferred deletion of children removed
 * during a pass, and the clamped float-to-int conversion. The fixture registers and switches to
 * its own screen, then clears the event log so each test sees only its own events. ScreenEvents
 * keeps just the entries the screen logged, with the screen-name prefix removed.
 */
#include "support/recording_object.h"

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "support/report_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Makes each fixture screen name unique, since screens stay registered between tests.
int g_ScreenCounter = 0;

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Screen = new RecordingScreen("ObjScr" + std::to_string(++g_ScreenCounter));
        RegisterScreen(m_Screen);
        SwitchScreen(m_Screen->GetName(), "", "");
        EventLog().clear();
    }

    // Creates a RecordingObject at the given rectangle and puts it under parent; returned as a raw
    // pointer for the test to inspect.
    RecordingObject* Add(CScreenObject* parent, const std::string& name, int x, int y, int w,
                         int h)
    {
        auto* object = new RecordingObject(name, x, y, w, h);
        parent->AddChild(object);
        return object;
    }

    // The events as the screen itself saw them.
    std::vector<std::string> ScreenEvents() const
    {
        // Takes entries that start with the screen's name and a colon and strips that prefix, e.g.
        // "ObjScr3:Button=LDwn" becomes "Button=LDwn".
        std::vector<std::string> out;
        std::string prefix = m_Screen->GetName() + ":";
        for (const std::string& e : EventLog())
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }

    RecordingScreen* m_Screen = nullptr;
};

} // namespace

// A point hits an object only strictly inside its left edge and before its right edge: A spans 100
// to 150, so x = 100 and x = 150 miss and x = 149 hits. Of overlapping siblings the later one
// wins, and a child wins over its parent.
TEST_F(ObjectTest, PointerClaimGoesToTheTopMostDeepestObject)
{
    RecordingObject* a = Add(m_Screen, "A", 100, 100, 50, 50);
    RecordingObject* b = Add(m_Screen, "B", 120, 120, 50, 50);
    RecordingObject* panel = Add(m_Screen, "Panel", 300, 300, 200, 200);
    RecordingObject* button = Add(panel, "Button", 350, 350, 20, 20);

    struct Case {
        int x, y;
        const CScreenObject* over; // the one object with the pointer, or none
    } cases[] = {
        {100, 120, m_Screen}, // left border of A does not hit: the screen behind takes it
        {149, 120, a},       // last column inside
        {150, 110, m_Screen}, // right border
        {0, 0, nullptr},     // the corner is the border of the screen too
        {110, 110, a},
        {130, 130, b},       // overlap: the later sibling takes it
        {360, 360, button},  // a button inside a panel: not the panel
        {310, 310, panel},
        {600, 50, m_Screen}, // only the screen itself
    };
    for (const Case& c : cases) {
        m_Screen->OnMouseMove(c.x, c.y);
        for (CScreenObject* o : std::vector<CScreenObject*>{a, b, panel, button, m_Screen})
            EXPECT_EQ(o->IsMouseOver(), o == c.over)
                << o->GetName() << " at " << c.x << "," << c.y;
    }
    EXPECT_GT(a->m_StillOutside, 0);
    // IsMouseOverTree is also true when only a descendant holds the pointer, as the button inside
    // the panel does at (360, 360).
    EXPECT_TRUE(panel->IsMouseOverTree() == false);
    m_Screen->OnMouseMove(360, 360);
    EXPECT_TRUE(panel->IsMouseOverTree());
}

TEST_F(ObjectTest, ClicksAreDeliveredChildrenFirstAndRightReleaseSendsCommandIdFirst)
{
    RecordingObject* panel = Add(m_Screen, "Panel", 0, 0, 400, 400);
    RecordingObject* button = Add(panel, "Button", 50, 50, 20, 20);
    RecordingObject* plain = Add(m_Screen, "Plain", 500, 500, 20, 20);
    // Pointer state is set by calling OnMouseEnter directly, so no move is involved.
    panel->OnMouseEnter();
    button->OnMouseEnter();
    button->SetCommandId("77");

    m_Screen->OnLButtonDown();
    m_Screen->OnLButtonUp();
    m_Screen->OnRButtonDown();
    m_Screen->OnRButtonUp();
    // Each click reaches the deepest hovered object before its parent; a right release sends the
    // command id before RUp.
    std::vector<std::string> expected = {"Button=LDwn", "Panel=LDwn", "Button=LUp", "Panel=LUp",
                                         "Button=RDwn", "Panel=RDwn", "CMDID=77",   "Button=RUp",
                                         "Panel=RUp"};
    EXPECT_EQ(ScreenEvents(), expected);

    EventLog().clear();
    panel->OnMouseLeave();
    button->OnMouseLeave();
    // After the leaves only Plain is hovered, so only it sees the right release.
    plain->OnMouseEnter();
    m_Screen->OnRButtonUp();
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"Plain=RUp"});
}

TEST_F(ObjectTest, HiddenObjectsTakeNothingForThemselvesOrTheirVisibleChildren)
{
    RecordingObject* panel = Add(m_Screen, "Panel", 0, 0, 400, 400);
    RecordingObject* child = Add(panel, "Child", 50, 50, 20, 20);
    // The child is shown under a hidden parent; hiding the parent must cut it off from every pass.
    panel->Hide();
    child->Show(); // visible itself, under a hidden parent
    child->OnMouseEnter();
    child->m_Updates = child->m_Draws = 0;
    EventLog().clear();

    m_Screen->OnLButtonDown();
    m_Screen->OnLButtonUp();
    m_Screen->OnRButtonUp();
    m_Screen->OnKeyDown('A');
    m_Screen->OnChar('a');
    m_Screen->OnMouseWheel(120);
    m_Screen->Update();
    m_Screen->Draw();
    SendEvent("Child", "Hello");
    m_Screen->OnMouseMove(60, 60);

    EXPECT_EQ(child->m_Updates, 0);
    EXPECT_EQ(child->m_Draws, 0);
    EXPECT_TRUE(child->m_Keys.empty());
    EXPECT_TRUE(child->m_Chars.empty());
    EXPECT_TRUE(child->m_Wheel.empty());
    EXPECT_TRUE(child->m_Moves.empty());
    for (const std::string& e : EventLog()) EXPECT_EQ(e.find("Child:"), std::string::npos) << e;
    // SendEvent still logs the event at the screen even though no object takes it.
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"Child=Hello"}); // sent, seen by none
}

TEST_F(ObjectTest, ReturnOverAHoveredObjectClicksItAndTabMovesNowhereForNA)
{
    RecordingObject* button = Add(m_Screen, "Button", 50, 50, 20, 20);
    m_Screen->OnMouseMove(60, 60);
    ASSERT_TRUE(button->IsMouseOver());
    // With next tab "NA" Tab finds nothing, but the button still sees both keys as codes 9 and 13,
    // and Return over it sends a left press and release.
    m_Screen->OnKeyDown(VK_TAB); // next tab "NA": nothing found, nothing happens
    m_Screen->OnKeyDown(VK_RETURN);
    EXPECT_EQ(ScreenEvents(), (std::vector<std::string>{"Button=LDwn", "Button=LUp"}));
    EXPECT_EQ(button->m_Keys, (std::vector<std::string>{"down 9", "down 13"}));
}

TEST_F(ObjectTest, FindChildSearchesPreOrderFromTheObjectItself)
{
    RecordingObject* first = Add(m_Screen, "First", 0, 0, 10, 10);
    RecordingObject* deep = Add(first, "Twin", 0, 0, 10, 10);
    Add(m_Screen, "Twin", 0, 0, 10, 10);
    // The search checks the object itself first, then depth first, so the Twin under First is
    // found before its later sibling.
    EXPECT_EQ(m_Screen->FindChild(m_Screen->GetName()), m_Screen);
    EXPECT_EQ(m_Screen->FindChild("Twin"), deep);
    EXPECT_EQ(first->FindChild("First"), first);
    EXPECT_EQ(m_Screen->FindChild("Nobody"), nullptr);
    EXPECT_EQ(FindObject("Twin"), deep);
}

TEST_F(ObjectTest, MoveToShowsTheObjectAndRedrawsTheUnionOfOldAndNewPlace)
{
    RecordingObject* box = Add(m_Screen, "Box", 100, 100, 50, 50);
    RecordingObject* inner = Add(box, "Inner", 110, 110, 5, 5);
    box->Hide();
    int drawsBefore = m_Screen->m_Draws;
    // MoveTo shows the hidden box, moves its subtree by (-40, +30) and redraws the union of the
    // old rectangle (100, 100, 50, 50) and the new one (60, 130, 50, 50): x 60 to 150, y 100 to
    // 180, that is 90 by 80.
    box->MoveTo(60, 130);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->GetX(), 60);
    EXPECT_EQ(box->GetY(), 130);
    EXPECT_EQ(inner->GetX(), 70); // the subtree moves with it
    EXPECT_EQ(inner->GetY(), 140);
    int x, y, w, h;
    GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 80);
    EXPECT_EQ(m_Screen->m_Draws, drawsBefore + 1);

    // SetPosition moves the subtree the same way but draws nothing; Inner keeps its offset of 10.
    box->SetPosition(0, 0); // moves without drawing
    EXPECT_EQ(inner->GetX(), 10);
    EXPECT_EQ(m_Screen->m_Draws, drawsBefore + 1);
}

TEST_F(ObjectTest, HelpBubbleOpensOnceAfterASecondAndAMoveClosesIt)
{
    RecordingObject* button = Add(m_Screen, "Button", 50, 50, 20, 20);
    button->SetHelpText("Does things");
    m_Screen->OnMouseMove(60, 60);
    // With help off, Update starts no wait and the timer stays 0.
    g_HelpActive = false;
    m_Screen->Update();
    EXPECT_EQ(g_HelpTimer, 0u); // help off: no wait starts

    g_HelpActive = true;
    m_Screen->Update();
    EXPECT_NE(g_HelpTimer, 0u);
    EXPECT_TRUE(ScreenEvents().empty());
    // The timer holds the start of the rest, so setting it 1500 ms back makes the next Update see
    // more than a second; the second Update must not open another bubble.
    g_HelpTimer = GetTime() - 1500; // the pointer has rested for 1.5 s
    m_Screen->Update();
    m_Screen->Update();
    EXPECT_EQ(ScreenEvents(), std::vector<std::string>{"OpenHelp=Does things"});
    EXPECT_TRUE(g_HelpOpen);

    EventLog().clear();
    // A move of a single pixel closes the bubble, sends CloseHelp first and resets the timer.
    m_Screen->OnMouseMove(61, 60);
    EXPECT_FALSE(g_HelpOpen);
    EXPECT_EQ(g_HelpTimer, 0u);
    ASSERT_FALSE(ScreenEvents().empty());
    EXPECT_EQ(ScreenEvents()[0].rfind("CloseHelp=", 0), 0u);
    g_HelpActive = false;
}

TEST_F(ObjectTest, AnEmptyNameIsReportedAndTheObjectStillWorks)
{
    ReportLog log;
    // The empty name is reported, yet the object is still added and found under "".
    RecordingObject* nameless = Add(m_Screen, "", 0, 0, 10, 10);
    EXPECT_TRUE(log.Contains("Object has no name"));
    EXPECT_EQ(m_Screen->FindChild(""), nameless);
}

// A list that refills itself from a click on one of its rows, the way screens rebuild their
// children from inside event handlers.
TEST_F(ObjectTest, ChildrenRemovedDuringABroadcastAreDeletedAtTheEndOfThePass)
{
    RecordingObject* list = Add(m_Screen, "List", 0, 0, 400, 400);
    int destroyed = 0;
    auto fill = [&](int rows) {
        for (int i = 0; i < rows; ++i) {
            auto* row = new RecordingObject("Row" + std::to_string(i), 0, i * 20, 400, 20);
            row->m_OnDestroy = [&destroyed] { ++destroyed; };
            list->AddChild(row);
        }
    };
    fill(3);
    auto refillFrom = [&](RecordingObject* row, int rows) {
        // When Row1 sees its own event it clears the list and refills it while the event pass is
        // still running on it.
        row->m_OnEvent = [&, row, rows](const std::string& target, const std::string&) {
            if (target != row->GetName()) return;
            list->DeleteChildren();
            fill(rows);
        };
    };
    refillFrom(static_cast<RecordingObject*>(list->GetChild(1)), 5);

    SendEvent("Row1", "LUp"); // the row goes on running after its list was cleared
    EXPECT_EQ(destroyed, 0);
    // The three old rows are only queued, so Row1 survives its own handler; DeleteDeferredObjects
    // destroys them.
    EXPECT_EQ(DeferredObjectCount(), 3u);
    EXPECT_EQ(list->GetChildCount(), 5);
    DeleteDeferredObjects();
    EXPECT_EQ(destroyed, 3);

    // The same during a pointer pass, which walks the children from the last to the first.
    struct Refiller : RecordingObject {
        using RecordingObject::RecordingObject;
        std::function<void()> m_Enter;
        void OnMouseEnter() override
        {
            RecordingObject::OnMouseEnter();
            if (m_Enter) m_Enter();
        }
    };
    auto* hot = new Refiller("Hot", 0, 0, 400, 400);
    hot->m_OnDestroy = [&destroyed] { ++destroyed; };
    // Hot is the sixth child after five rows; entering it clears all six, Hot included, while its
    // own OnMouseEnter is still running, and fills one new row, so six more are destroyed later.
    hot->m_Enter = [&] {
        list->DeleteChildren();
        fill(1);
    };
    list->AddChild(hot);
    m_Screen->OnMouseMove(10, 10);
    EXPECT_EQ(list->GetChildCount(), 1);
    DeleteDeferredObjects();
    EXPECT_EQ(destroyed, 3 + 6);
}

TEST_F(ObjectTest, AChildOfTwoClearedParentsIsDeletedOnce)
{
    RecordingObject* left = Add(m_Screen, "Left", 0, 0, 10, 10);
    RecordingObject* right = Add(m_Screen, "Right", 0, 0, 10, 10);
    int destroyed = 0;
    auto* shared = new RecordingObject("Shared");
    shared->m_OnDestroy = [&destroyed] { ++destroyed; };
    left->AddChild(shared);
    // The same object under two parents is queued by both clears but destroyed only once.
    right->AddChild(shared);
    left->DeleteChildren();
    right->DeleteChildren();
    DeleteDeferredObjects();
    EXPECT_EQ(destroyed, 1);
}

TEST(LayoutNumbers, ConversionsTruncateAndStopAtTheEndsOfTheRange)
{
    // Conversion truncates toward zero, clamps values out of range to INT_MAX or INT_MIN, and
    // turns NaN into 0.
    EXPECT_EQ(FloatToInt(7.9f), 7);
    EXPECT_EQ(FloatToInt(-7.9f), -7);
    EXPECT_EQ(FloatToInt(DoubleToFloat(1e300)), INT_MAX);
    EXPECT_EQ(FloatToInt(DoubleToFloat(-1e300)), INT_MIN);
    EXPECT_EQ(FloatToInt(DoubleToFloat(std::nan(""))), 0);
}
