// Value cyclers, tabs and check boxes on the headless application.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "ui/choice_buttons.h"
#include "ui/text_object.h"
#include "support/widget_files.h"

namespace {

void ShowScreenAgain()
{
    SwitchScreen("HomeScr", "", "");
    SwitchScreen(kWidgetScreen, "", "");
}

// Only the cycler's announcements: the label's text and the code.
Events Announcements(WidgetApp& w, const std::string& name)
{
    Events out;
    for (const std::string& e : w.TakeEvents())
        if (e.rfind(name + "Txt=ChangeText", 0) == 0 || e.rfind(name + "=", 0) == 0) out.push_back(e);
    return out;
}

} // namespace

TEST(ListButton, ArrowsStepThroughThePairsWithWrapAroundAndAnnounceLabelThenCode)
{
    WidgetApp w(MoreWidgetOptions());
    auto* cycler = new CListButton("Form", "Four,442,Five,451,Three,352,Wide,433", "pics");
    EXPECT_EQ(Announcements(w, "Form"), (Events{"FormTxt=ChangeText=Four", "Form=442"}));
    w.Add(cycler);
    ASSERT_EQ(cycler->GetChildCount(), 4);
    EXPECT_EQ(cycler->GetChild(0)->GetName(), "FormGrph");
    EXPECT_EQ(cycler->GetChild(2)->GetName(), "FormLft");
    EXPECT_EQ(cycler->GetWidth(), 100);
    EXPECT_EQ(cycler->GetHeight(), 20);
    EXPECT_EQ(cycler->GetChild(3)->GetX(), 84); // right arrow inside the field's right edge
    cycler->MoveBy(200, 300);
    ShowScreenAgain();
    w.TakeEvents();

    struct Step {
        int x;
        int selection;
        Events announced;
    } steps[] = {
        {290, 1, {"FormTxt=ChangeText=Five", "Form=451"}},
        {290, 2, {"FormTxt=ChangeText=Three", "Form=352"}},
        {290, 3, {"FormTxt=ChangeText=Wide", "Form=433"}},
        {290, 0, {"FormTxt=ChangeText=Four", "Form=442"}}, // past the last: the first
        {205, 3, {"FormTxt=ChangeText=Wide", "Form=433"}}, // before the first: the last
    };
    for (const Step& s : steps) {
        w.App().LeftClick(s.x, 310);
        EXPECT_EQ(cycler->GetSelection(), s.selection);
        EXPECT_EQ(Announcements(w, "Form"), s.announced) << "to " << s.selection;
    }
    EXPECT_EQ(*cycler->GetLabel()->GetText(), "Wide");

    // A release over an arrow that was pressed elsewhere steps nothing.
    w.App().MouseMove(500, 500);
    w.App().LeftDown();
    w.App().MouseMove(290, 310);
    w.App().LeftUp();
    EXPECT_EQ(cycler->GetSelection(), 3);
}

TEST(ListButton, SelectionWrapsAndSurvivesShowingWhichResendsTheLabel)
{
    WidgetApp w(MoreWidgetOptions());
    auto* cycler = w.Add(new CListButton("Num", "1,1,2,2,3,3,4,4", "pics"));
    w.TakeEvents();
    cycler->SetSelection(-1);
    EXPECT_EQ(cycler->GetSelection(), 3);
    EXPECT_EQ(Announcements(w, "Num"), (Events{"NumTxt=ChangeText=4", "Num=4"}));
    cycler->SetSelection(99);
    EXPECT_EQ(cycler->GetSelection(), 0);
    cycler->SetSelection(2);

    SendEvent("NumTxt", "ChangeText=stale");
    ShowScreenAgain();
    EXPECT_EQ(cycler->GetSelection(), 2);
    EXPECT_EQ(*cycler->GetLabel()->GetText(), "3");

    // A pair past the list announces an empty label and code.
    w.TakeEvents();
    cycler->SetOptions("a,1,b,2", 7);
    EXPECT_EQ(Announcements(w, "Num"), (Events{"NumTxt=ChangeText=", "Num="}));
    EXPECT_EQ(cycler->GetSelection(), 7);
    cycler->SetSelection(1 << 30); // no overflow: past the end is the first pair
    EXPECT_EQ(cycler->GetSelection(), 0);
}

TEST(TabButton, SelectingOneTabReleasesTheOthersOfItsGroup)
{
    WidgetApp w(MoreWidgetOptions());
    CFont* font = GetFont("Plain");
    auto* a = w.Add(new CTabButtonA("TabA", "Grp", "League", font, 100, 100));
    auto* b = w.Add(new CTabButtonA("TabB", "Grp", "Cup", font, 150, 100));
    auto* other = w.Add(new CTabButtonA("TabX", "Other", "X", font, 200, 100));
    EXPECT_EQ(a->GetColour(0), CColour(0xFF808080u));
    EXPECT_EQ(a->GetColour(2), CColour(0x00000000u));
    ShowScreenAgain();

    w.App().MouseMove(110, 110);
    EXPECT_EQ(a->GetLook(), 0); // no hover look
    w.App().LeftDown();
    EXPECT_EQ(a->GetLook(), 2); // selected on the press
    w.App().LeftUp();
    EXPECT_EQ(a->GetLook(), 2);
    other->Select();
    w.TakeEvents();

    w.App().LeftClick(160, 110);
    EXPECT_EQ(a->GetLook(), 0);
    EXPECT_EQ(b->GetLook(), 2);
    EXPECT_EQ(other->GetLook(), 2); // another group
    Events events = w.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Grp=TabB"), events.end());

    w.App().LeftClick(160, 110); // again: stays selected and tells the screen again
    EXPECT_EQ(b->GetLook(), 2);
    events = w.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Grp=TabB"), events.end());

    a->Select();
    EXPECT_EQ(a->GetLook(), 2);
    EXPECT_EQ(b->GetLook(), 0);

    ShowScreenAgain(); // every tab released until the screen selects one
    EXPECT_EQ(a->GetLook(), 0);
    EXPECT_EQ(other->GetLook(), 0);
}

TEST(CheckBox, APressOnItTogglesIt)
{
    WidgetApp w(MoreWidgetOptions());
    auto* box = w.Add(new CCheckBox("Remember", "", GetFont("Plain"), 100, 200));
    ShowScreenAgain();
    EXPECT_FALSE(box->IsTicked());

    w.App().MouseMove(110, 210);
    w.App().LeftDown();
    EXPECT_TRUE(box->IsTicked()); // on the press, not the release
    w.App().LeftUp();
    EXPECT_TRUE(box->IsTicked());
    w.App().LeftClick(110, 210);
    EXPECT_FALSE(box->IsTicked());

    // A press that misses and a release on it change nothing.
    w.App().MouseMove(500, 500);
    w.App().LeftDown();
    w.App().MouseMove(110, 210);
    w.App().LeftUp();
    EXPECT_FALSE(box->IsTicked());

    box->SetDisabled(true); // not consulted
    w.App().LeftClick(110, 210);
    EXPECT_TRUE(box->IsTicked());

    ShowScreenAgain();
    EXPECT_FALSE(box->IsTicked());
    box->Toggle();
    EXPECT_TRUE(box->IsTicked());
}
