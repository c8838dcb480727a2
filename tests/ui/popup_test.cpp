// Pop-up panels and message boxes on the headless application, driven by events and clicks.
#include <gtest/gtest.h>

#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/text_object.h"
#include "support/widget_files.h"

namespace {

// Shows the widgets' screen anew, as a screen change does.
void ShowScreenAgain()
{
    SwitchScreen("HomeScr", "", "");
    SwitchScreen(kWidgetScreen, "", "");
}

std::string TextOf(CDialogue* dialogue)
{
    CListBox* list = dialogue->GetTextList();
    if (list->GetChildCount() != 1) return "<" + std::to_string(list->GetChildCount()) + " cells>";
    return *list->GetChild(0)->GetText();
}

} // namespace

TEST(Dialogue, HiddenWheneverItsScreenIsShownAndOpenedAndClosedByEventsAndItsButton)
{
    WidgetApp w(MoreWidgetOptions());
    auto* dialogue = w.Add(new CDialogue("Msg", "error", "ButOk=OK"));
    ASSERT_EQ(dialogue->GetChildCount(), 2);
    EXPECT_EQ(dialogue->GetChild(0)->GetName(), "MsgTextLB");
    CScreenObject* ok = dialogue->GetChild(1);
    EXPECT_EQ(ok->GetName(), "MsgButOk");
    EXPECT_EQ(*ok->GetText(), "OK");

    ShowScreenAgain();
    EXPECT_FALSE(dialogue->IsVisible());
    EXPECT_FALSE(ok->IsVisible());

    SendEvent("Msg", "TurnOn");
    EXPECT_TRUE(dialogue->IsVisible());
    EXPECT_TRUE(ok->IsVisible());
    w.TakeEvents();
    w.App().LeftClick(410, 310);
    EXPECT_FALSE(dialogue->IsVisible());
    EXPECT_EQ(w.TakeEvents(), (Events{"MsgButOk=LDwn", "MsgButOk=LUp"}));

    // A release on OK after a press elsewhere sends nothing and leaves it open.
    SendEvent("Msg", "TurnOn");
    w.App().MouseMove(100, 100);
    w.App().LeftDown();
    w.App().MouseMove(410, 310);
    w.App().LeftUp();
    EXPECT_TRUE(dialogue->IsVisible());

    SendEvent("Msg", "TurnOff");
    EXPECT_FALSE(dialogue->IsVisible());
}

TEST(Dialogue, EachChangeTextReplacesTheOneTextLine)
{
    WidgetApp w(MoreWidgetOptions());
    auto* dialogue = w.Add(new CDialogue("Msg", "error", "ButOk=OK"));
    dialogue->GetTextList()->SetPosition(200, 200);
    dialogue->GetTextList()->SetWidth(300);
    ShowScreenAgain();

    SendEvent("Msg", "ChangeText=Hello there");
    EXPECT_EQ(TextOf(dialogue), "Hello there");
    ASSERT_NE(dialogue->GetTextLine(), nullptr);
    EXPECT_EQ(dialogue->GetTextLine()->GetName(), "MsgText");
    EXPECT_EQ(dialogue->GetTextLine()->GetWidth(), 300);
    EXPECT_EQ(dialogue->GetTextLine()->GetY(), 200);

    SendEvent("Msg", "ChangeText=Second");
    EXPECT_EQ(TextOf(dialogue), "Second");
    w.App().Pump(); // the first line is deleted at the end of the pass

    // Not exactly "TurnOn": only the text changes.
    SendEvent("Msg", "TurnOn|ChangeText=Third");
    EXPECT_FALSE(dialogue->IsVisible());
    EXPECT_EQ(TextOf(dialogue), "Third");

    // The word without its field leaves an empty line.
    SendEvent("Msg", "ChangeTextual");
    EXPECT_EQ(TextOf(dialogue), "");
}

TEST(Dialogue, CancelButtonClosesItToo)
{
    WidgetApp w(MoreWidgetOptions());
    auto* dialogue = w.Add(new CDialogue("Ask", "question", "ButOk=Yes,ButCancel=No"));
    ASSERT_EQ(dialogue->GetChildCount(), 3);
    EXPECT_EQ(dialogue->GetChild(2)->GetName(), "AskButCancel");
    EXPECT_EQ(*dialogue->GetChild(1)->GetText(), "Yes");
    EXPECT_EQ(*dialogue->GetChild(2)->GetText(), "No");
    dialogue->GetChild(2)->SetPosition(450, 300);
    ShowScreenAgain();
    SendEvent("Ask", "TurnOn");
    w.TakeEvents();
    w.App().LeftClick(460, 310);
    EXPECT_FALSE(dialogue->IsVisible());
    EXPECT_EQ(w.TakeEvents(), (Events{"AskButCancel=LDwn", "AskButCancel=LUp"}));

    // Without either key: only "TurnOff" can close it.
    auto* bare = w.Add(new CDialogue("Bare", "error", ""));
    EXPECT_EQ(bare->GetChildCount(), 1);
}

TEST(PopUp, OnAndOffShowAndHideTheWholePanelAndRedrawIt)
{
    WidgetApp w(MoreWidgetOptions());
    auto* panel = w.Add(new CPopUp("Panel"));
    EXPECT_EQ(panel->GetWidth(), 800);
    EXPECT_EQ(panel->GetHeight(), 600);
    auto* inside = new RecordingObject("Inside", 100, 100, 50, 50);
    panel->AddChild(inside);
    ShowScreenAgain();
    EXPECT_TRUE(panel->IsVisible()); // starts visible like every object

    SendEvent("Panel", "OFF");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(inside->IsVisible());
    int draws = inside->m_Draws;
    SendEvent("Panel", "ON");
    EXPECT_TRUE(inside->IsVisible());
    EXPECT_EQ(inside->m_Draws, draws + 1);
    SendEvent("Panel", "ON"); // already visible: still redrawn
    EXPECT_EQ(inside->m_Draws, draws + 2);
}
