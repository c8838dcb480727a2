// The frame's menu and the boxes that ask for an answer: an open menu never covers one.
#include "frame_app.h"
#include "ui/menu_button.h"

TEST(FrameMenu, AnOpenMenuRollsUpWhenABoxOpens)
{
    FrameApp app;
    app.Offline();
    auto* menu = dynamic_cast<CMenuBut*>(app.App().Object("MenuButton"));
    ASSERT_NE(menu, nullptr);
    for (const char* box : {"QuitBoxPopup", "Unpop", "ShowPlayerScr"}) {
        SCOPED_TRACE(box);
        app.Click("MenuButton");
        ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
        SendEvent(box, "ON");
        if (!app.Visible(box)) app.App().Object(box)->Show(); // a pop-up that takes no "ON"
        ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Closed; }));
        EXPECT_FALSE(menu->GetItem(0)->IsVisible());
        EXPECT_TRUE(app.Visible(box)) << "the box stays";
        app.App().Object(box)->Hide();
        app.App().Step();
    }
    // Without a box the menu stays open.
    app.Click("MenuButton");
    ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
    app.App().Step(5);
    EXPECT_EQ(menu->GetMenuState(), CMenuBut::Open);
}
