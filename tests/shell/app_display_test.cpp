// Presenting the back buffer through the headless application.
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "support/app_harness.h"
#include "support/report_log.h"
#include "ui/screen_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Fills all 800 by 600 pixels of the back buffer with one colour while a CDisplayLock is held.
// Each pixel is 4 bytes, stored as blue, green, red, alpha.
void PaintBackBuffer(CColour colour)
{
    CDisplayLock hold;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t* p = g_BackBuffer->GetRow(y) + x * 4;
            p[0] = colour.B();
            p[1] = colour.G();
            p[2] = colour.R();
            p[3] = colour.A();
        }
}

} // namespace

TEST(AppDisplay, PresentedRectanglesAreClampedToThePicture)
{
    AppHarness app;
    // The window pixel before anything is presented. The cases compare against it to show a pixel
    // was left alone.
    const uint32_t start = WindowPixel(0, 0);
    PaintBackBuffer(CColour(0xFF112233u));

    // Each case presents one rectangle. It checks one window pixel that must now show the paint,
    // or none when insideX is -1, and one pixel that must keep its start value. For example,
    // -10,-10,30,30 is raised to 0,0 with its 30 by 30 size kept, so 29,29 is reached and 31,31 is
    // not.
    struct Case {
        int x, y, w, h;
        int insideX, insideY;   // a window pixel the present reaches
        int outsideX, outsideY; // one it leaves alone
    } cases[] = {
        {-10, -10, 30, 30, 29, 29, 31, 31}, // raised to 0 with the size kept
        {790, 590, 100, 100, 799, 599, 780, 580},
        {100, 100, 0, 50, -1, -1, 100, 100}, // empty: nothing
        {900, 100, 50, 50, -1, -1, 799, 120},
    };
    for (const Case& c : cases) {
        PresentRect(c.x, c.y, c.w, c.h);
        if (c.insideX >= 0) {
            // Only the red, green and blue bytes are compared, so the paint's 0xFF alpha does not
            // show here.
            EXPECT_EQ(WindowPixel(c.insideX, c.insideY), 0x112233u) << c.x;
        }
        EXPECT_EQ(WindowPixel(c.outsideX, c.outsideY), start) << c.x;
    }

    // With presenting switched off, PresentRect changes nothing in the window.
    g_PresentEnabled = false; // while a screen is being shown
    PresentRect(400, 400, 10, 10);
    EXPECT_EQ(WindowPixel(405, 405), start);
    g_PresentEnabled = true;
}

TEST(AppDisplay, CopiesBeyondTheSourceAreClippedToIt)
{
    AppHarness app;
    PaintBackBuffer(CColour(0xFF445566u));
    // The copy asks for 400 by 400 from 700,500, but only the part up to 799,599 exists.
    BlitToPrimary(GetDisplaySurface(), 700, 500, 400, 400, 700, 500, 400, 400);
    EXPECT_EQ(WindowPixel(799, 599), 0x445566u);
    const uint32_t before = WindowPixel(10, 10);
    // Source columns left of the buffer would land on 0..49: only 50..99 are copied.
    BlitToPrimary(GetDisplaySurface(), -50, -50, 100, 100, 0, 0, 100, 100);
    EXPECT_EQ(WindowPixel(10, 10), before);
    EXPECT_EQ(WindowPixel(60, 60), 0x445566u);
    BlitToPrimary(nullptr, 0, 0, 10, 10, 0, 0, 10, 10); // no source: nothing
}

TEST(AppDisplay, OnlyTheDisplaysOwnFormatCanBeWrapped)
{
    AppHarness app;
    ReportLog log;
    uint8_t pixels[16 * 16 * 4] = {};
    // A surface in a format other than the display's is not wrapped. It logs the message and
    // leaves m_Surface null.
    CDisplaySurface* other = CreateDisplaySurface(pixels, 3, 16, 16, false);
    EXPECT_TRUE(log.Contains("Texture Format not supported "));
    EXPECT_EQ(other->m_Surface, nullptr);
    BlitToPrimary(other, 0, 0, 16, 16, 0, 0, 16, 16); // draws nothing, fails nothing
    EXPECT_EQ(GetDisplayFormat(), 8);
    delete other;
}

TEST(AppDisplay, APaintMessageRedrawsTheCurrentScreen)
{
    AppHarness app;
    PaintBackBuffer(CColour(0xFF000000u));
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(GetRenderWindow());
    // The buffer is repainted blue after the black fill. If the window shows blue after the pump,
    // the expose event presented the buffer's current contents.
    PaintBackBuffer(CColour(0xFF0000FFu));
    SDL_PushEvent(&e);
    app.Pump();
    EXPECT_EQ(WindowPixel(400, 300), 0x0000FFu);
}
