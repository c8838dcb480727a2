// Data texts filled from record events, and menu texts that light up when pressed, on the
// headless application.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "support/widget_files.h"

namespace {

// Leaves the widget screen for the home screen and comes back, so the widget screen is shown
// afresh; the tests rely on this to lay out and draw their widgets and to reset what showing
// resets.
void ShowScreenAgain()
{
    SwitchScreen("HomeScr", "", "");
    SwitchScreen(kWidgetScreen, "", "");
}

// Order and repeats in the event list do not matter, only whether the exact text appears at least
// once.
bool Saw(const Events& events, const std::string& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Fills are blended, which may round a channel down by one.
bool Near(CColour a, CColour b)
{
    // Each channel may differ by one either way and alpha is not compared: 0xFE against 0xFF
    // passes, 0xFD does not.
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.R(), b.R()) && close(a.G(), b.G()) && close(a.B(), b.B());
}

// Opaque and different from the highlight colour, so a test can tell from the text colour alone
// whether a cell is lit.
constexpr CColour kCellText(0xFF102030u);
constexpr CColour kHighlight(CMenuText::kHighlight);

} // namespace

// A record event carries the record type, then FIELD=value parts split by '|'. Each data text
// bound to that event's key takes the field it names and announces itself as "<name>=<text>". A
// text bound to another key is left alone.
TEST(TextData, OneRecordEventFillsEveryDataTextBoundToItsKey)
{
    WidgetApp w(MoreWidgetOptions());
    auto* name = w.Add(new CTextData("Name1", "PLAYERREC", "NAME", "Plain", CColour(0u)));
    auto* age = w.Add(new CTextData("Age1", "PLAYERREC", "AGE", "Plain", CColour(0u)));
    auto* team = w.Add(new CTextData("Team1", "TEAMREC", "NAME", "Plain", CColour(0u)));
    EXPECT_EQ(*name->GetText(), "NAME"); // the field name until data arrives
    w.TakeEvents();

    SendEvent("PLAYERREC", "PLAYER|ID=7|NAME=Bob Smith|AGE=20");
    EXPECT_EQ(*name->GetText(), "Bob Smith");
    EXPECT_EQ(*age->GetText(), "20");
    EXPECT_EQ(*team->GetText(), "NAME"); // another key
    Events events = w.TakeEvents();
    EXPECT_TRUE(Saw(events, "Name1=Bob Smith"));
    EXPECT_TRUE(Saw(events, "Age1=20"));

    // No NAME part here, so the name text keeps "Bob Smith" while the age still changes.
    SendEvent("PLAYERREC", "PLAYER|ID=8|AGE=21"); // a missing field leaves its text alone
    EXPECT_EQ(*name->GetText(), "Bob Smith");
    EXPECT_EQ(*age->GetText(), "21");
    SendEvent("TEAMREC", "TEAM|NAME=Rovers");
    EXPECT_EQ(*team->GetText(), "Rovers");
    EXPECT_EQ(*name->GetText(), "Bob Smith");
}

// The cells sit in a list box driven by a scroll bar whose up arrow is at (310, 100) and thumb at
// (310, 120). A press on a cell lights it and unlights the other; only a press on the thumb keeps
// the lit cell.
TEST(MenuText, PressingOneCellHighlightsItAndAnythingElseButTheThumbClearsIt)
{
    WidgetApp w(MoreWidgetOptions());
    auto* list = w.Add(new CListBox("Lst", "", 1, CColour(0u)));
    auto* a = new CMenuText("CellA", "Ames", 0, 0, kCellText, "pics\\cell");
    auto* b = new CMenuText("CellB", "Bell", 0, 0, kCellText, "pics\\cell");
    list->AddChild(a);
    list->AddChild(b);
    auto* bar = w.Add(new CScrollListBox("Scrl", list));
    bar->GetUpButton()->SetPosition(310, 100);
    bar->GetDownButton()->SetPosition(310, 280);
    bar->GetThumb()->SetGraphic("pics\\thumb");
    bar->GetThumb()->SetPosition(310, 120);
    auto* elsewhere = w.Add(new CSelectButton("ButElse", "", GetFont("Plain"), 500, 500, "generic\\nographic"));
    ShowScreenAgain();
    // Stacks the cells from the list's origin: a on top, b placed below it at y 120, so y 110 hits
    // a and y 130 hits b.
    list->Arrange(0, 0);
    EXPECT_EQ(a->GetWidth(), 120); // the picture's size
    EXPECT_EQ(a->GetTextColour(), kCellText);
    EXPECT_EQ(b->GetY(), 120);

    w.App().LeftClick(150, 110);
    EXPECT_TRUE(a->IsHighlighted());
    EXPECT_EQ(a->GetTextColour(), kHighlight);
    w.App().LeftClick(150, 130);
    EXPECT_FALSE(a->IsHighlighted());
    EXPECT_EQ(a->GetTextColour(), kCellText);
    EXPECT_TRUE(b->IsHighlighted());

    // (320, 130) lands on the thumb placed at (310, 120).
    w.App().LeftClick(320, 130); // the thumb "ScrlBut": the selection stays
    EXPECT_TRUE(b->IsHighlighted());
    w.App().LeftClick(320, 110); // its arrow does not keep it
    EXPECT_FALSE(b->IsHighlighted());

    w.App().LeftClick(150, 130);
    // A press on an unrelated button also clears the lit cell, and that button stays shown.
    w.App().LeftClick(510, 510);
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_TRUE(elsewhere->IsVisible());
}

// An empty cell with no picture draws as a box filled with its colour, and its text colour becomes
// black. A pictured cell takes the picture's size, here 120 wide.
TEST(MenuText, ColoursSizePictureChangeAndDrawing)
{
    WidgetApp w(MoreWidgetOptions());
    constexpr CColour kFill(0xFF00FF00u);
    auto* plain = w.Add(new CMenuText("Plain1", "", 60, 20, kFill, ""));
    plain->SetStyle(2, false, false, false); // centred, and empty: no characters
    plain->SetPosition(500, 400);
    auto* pictured = w.Add(new CMenuText("Pic1", "Cole", 10, 10, kCellText, "pics\\cell"));
    pictured->SetPosition(500, 450);
    EXPECT_EQ(plain->GetWidth(), 60);
    EXPECT_EQ(plain->GetTextColour(), CColour(0xFF000000u)); // black on the filled box
    EXPECT_EQ(plain->GetNormalColour(), CColour(0xFF000000u));
    ShowScreenAgain();
    // (530, 410) lies inside the 60 by 20 box at (500, 400); the fill is blended, hence Near.
    EXPECT_TRUE(Near(w.App().BackBufferPixel(530, 410), kFill));
    EXPECT_EQ(w.App().BackBufferPixel(610, 455), CColour(0xFFE0E0A0u));

    // A ChangeGraphic event swaps the picture, and the cell takes the new picture's size.
    SendEvent("Pic1", "ChangeGraphic=pics\\panel");
    EXPECT_EQ(pictured->GetWidth(), 300);
    EXPECT_EQ(pictured->GetHeight(), 150);
}
