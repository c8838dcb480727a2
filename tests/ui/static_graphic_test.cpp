// Picture widgets driven directly: picture changes by event and layout, animation timing,
// label placement and the software pointer.
#include <gtest/gtest.h>

#include <vector>

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "support/app_harness.h"
#include "support/media_files.h"
#include "support/temp_dir.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"

namespace {

// Each test draws into an 800x600 surface set as the back buffer, clipped to its whole area.
// Pictures are written into a temporary directory. g_FrameTicks is set to 1, which the animation
// update counts below rely on.
class StaticGraphicTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Buffer.Create(800, 600, GetDisplayFormat());
        SetBackBuffer(&m_Buffer);
        SetClipRect(0, 0, 800, 600);
        m_Dir.Write("pics/start.TGA", MakeSolidTga(12, 8, CColour(0xFF102030u)));
        m_Dir.Write("pics/ball.TGA", MakeSolidTga(20, 16, CColour(0xFF405060u)));
        // The frames are written as spin and spin_1 to spin_3, and the animation loads them as
        // four frames.
        for (const char* frame : {"spin.TGA", "spin_1.TGA", "spin_2.TGA", "spin_3.TGA"})
            m_Dir.Write(frame, MakeSolidTga(4, 4, CColour(0xFF808080u)));
        g_FrameTicks = 1;
    }
    void TearDown() override
    {
        // Detaches the back buffer before m_Buffer is destroyed and clears layout lines so they do
        // not carry into the next test.
        SetBackBuffer(nullptr);
        ClearLayout();
    }

    TempDir m_Dir;
    CSurface m_Buffer;
};

} // namespace

TEST_F(StaticGraphicTest, ChangeGraphicReplacesThePictureAndItsSize)
{
    CStaticGraphic pic("Pic", "pics\\start", 30, 40);
    EXPECT_EQ(pic.GetWidth(), 12);
    EXPECT_EQ(pic.GetHeight(), 8);
    // Only ChangeGraphic addressed to this object's name is acted on, and the size then follows
    // the new picture.
    pic.HandleEvent("Pic", "Something=else");
    EXPECT_EQ(pic.GetGraphicName(), "pics\\start");
    pic.HandleEvent("Other", "ChangeGraphic=pics\\ball");
    EXPECT_EQ(pic.GetWidth(), 12) << "addressed to another object";
    pic.HandleEvent("Pic", "ChangeGraphic=pics\\ball");
    EXPECT_EQ(pic.GetGraphicName(), "pics\\ball");
    EXPECT_EQ(pic.GetWidth(), 20);
    EXPECT_EQ(pic.GetHeight(), 16);
    pic.Draw();
    // Four bytes per pixel. Row 40 at column 30 is the picture's top-left corner, whose first byte
    // matches the lowest byte of the ball colour.
    const uint8_t* p = m_Buffer.GetRow(40) + 30 * 4;
    EXPECT_EQ(p[0], 0x60);

    // An empty picture name gives a 0x0 object.
    CStaticGraphic none("None", "", 5, 5);
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(none.GetHeight(), 0);
}

TEST_F(StaticGraphicTest, LayoutPlacesUntilSetGraphicTakesOver)
{
    CStaticGraphic pic("Pic", "", 0, 0);
    AddLayoutLine("Pic", "Name=Pic,XPOS=50,YPOS=60,GRAPHIC=pics\\start");
    pic.ApplyLayout();
    EXPECT_EQ(pic.GetX(), 50);
    EXPECT_EQ(pic.GetY(), 60);
    EXPECT_EQ(pic.GetWidth(), 12);

    // SetGraphic takes the object out of the layout, so a later layout line changes neither its
    // place nor its picture.
    pic.SetGraphic("pics\\ball");
    EXPECT_FALSE(pic.IsInLayout());
    ClearLayout();
    AddLayoutLine("Pic", "Name=Pic,XPOS=300,YPOS=200,GRAPHIC=pics\\start");
    pic.ApplyLayout();
    EXPECT_EQ(pic.GetX(), 50);
    EXPECT_EQ(pic.GetGraphicName(), "pics\\ball");
}

TEST_F(StaticGraphicTest, AnimationStepsPausesAndLoops)
{
    CAnimGraphic anim("Spin", 30, 5, true);
    anim.SetGraphic("spin");
    ASSERT_EQ(anim.GetGraphic().GetFrameCount(0), 4);
    // Frame after each update: steps at 6, 11, 16, 21 (back to 0), a pause of 30, then 57.
    std::vector<int> changes;
    int last = 0;
    // Records each update at which the frame differs from the one before. The 5-update steps and
    // the pause between loops show in the expected list.
    for (int update = 1; update <= 62; ++update) {
        anim.Update();
        if (anim.GetFrame() != last) changes.push_back(update);
        if (update == 21) {
            EXPECT_EQ(anim.GetFrame(), 0);
        }
        last = anim.GetFrame();
    }
    EXPECT_EQ(changes, (std::vector<int>{6, 11, 16, 21, 57, 62}));

    // A non-looping animation stops on frame 0 after one run and stays there. ANIMSTART restarts
    // it with the same 6-update first step, and ANIMSTOP stops it back on frame 0.
    CAnimGraphic once("Once", 30, 5, false);
    once.SetGraphic("spin");
    for (int i = 0; i < 21; ++i) once.Update();
    EXPECT_FALSE(once.IsRunning());
    EXPECT_EQ(once.GetFrame(), 0);
    for (int i = 0; i < 50; ++i) once.Update();
    EXPECT_EQ(once.GetFrame(), 0) << "stopped on frame 0";
    once.HandleEvent("Once", "ANIMSTART");
    EXPECT_TRUE(once.IsRunning());
    for (int i = 0; i < 6; ++i) once.Update();
    EXPECT_EQ(once.GetFrame(), 1);
    once.HandleEvent("Once", "ANIMSTOP");
    EXPECT_FALSE(once.IsRunning());
    EXPECT_EQ(once.GetFrame(), 0);

    // The pointer restarts a pausing animation at once, without counting as over it.
    CAnimGraphic hover("Hover", 30, 5, true);
    hover.SetGraphic("spin");
    // After 25 updates the animation is past its last step at 21 and inside the pause. Entering
    // restarts it at once, so 6 updates reach frame 1.
    for (int i = 0; i < 25; ++i) hover.Update(); // now in its pause
    hover.OnMouseEnter();
    EXPECT_FALSE(hover.IsMouseOver());
    for (int i = 0; i < 6; ++i) hover.Update();
    EXPECT_EQ(hover.GetFrame(), 1);
}

TEST_F(StaticGraphicTest, LabelPlacementFollowsJustification)
{
    m_Dir.Write("Fonts/Label8.tga", MakeFontSheet(8, 10));
    CFont* font = GetFont("Label8");
    int w = 0, h = 0;
    // Four 8-pixel glyphs with spacing 2 measure 4 * 8 + 4 * 2 = 40.
    font->MeasureText(&w, &h, "abcd", 2, 0);
    ASSERT_EQ(w, 40);
    const struct {
        int justify;
        int x;
    } cases[] = {{0, 104}, {1, 160}, {2, 130}};
    for (const auto& c : cases) {
        CGraphicText text("Label", "abcd", font, 100, 50, c.justify);
        text.SetWidth(100);
        text.SetHeight(30);
        int x, y;
        text.GetLabelPosition(&x, &y);
        EXPECT_EQ(x, c.x) << c.justify;
        EXPECT_EQ(y, 50 + (30 - 10) / 2 + 1);
        EXPECT_EQ(*text.GetText(), "abcd");
    }
    // Drawn white by default at that place.
    CGraphicText text("Label", "abcd", font, 100, 50, 0);
    text.SetWidth(100);
    text.SetHeight(30);
    text.Draw();
    // Row 61 is the label's top, 50 + (30 - 10) / 2 + 1. Bytes 0 and 2 near 255 show white text.
    const uint8_t* p = m_Buffer.GetRow(61) + 104 * 4;
    EXPECT_GE(p[0], 250);
    EXPECT_GE(p[2], 250);
}

TEST_F(StaticGraphicTest, CursorFollowsTheMouseWhileTheSystemCursorIsHidden)
{
    CCursor cursor("Pointer", "pics\\start");
    // The software pointer takes no layout. It appears only after a mouse move and then sits at
    // the mouse position; showing the system cursor hides it, and hiding that cursor shows it
    // again.
    EXPECT_FALSE(cursor.IsInLayout());
    cursor.Show();
    EXPECT_FALSE(cursor.IsVisible()) << "invisible until the mouse moves";
    cursor.OnMouseMove(200, 150);
    EXPECT_TRUE(cursor.IsVisible());
    EXPECT_EQ(cursor.GetX(), 200);
    EXPECT_EQ(cursor.GetY(), 150);
    EXPECT_FALSE(cursor.IsMouseOver()) << "the pointer is on its border, which does not hit";
    cursor.OnSystemCursorShown();
    EXPECT_FALSE(cursor.IsVisible());
    cursor.OnSystemCursorHidden();
    EXPECT_TRUE(cursor.IsVisible());
}
