// Select buttons on a screen of the headless application: looks, sounds, press semantics,
// disabling, captions.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "ui/layout.h"
#include "ui/select_button.h"
#include "support/widget_app.h"

namespace {

// Three distinct solid colours, so one sampled back-buffer pixel tells whether the plain, over or
// down picture was drawn.
constexpr CColour kPlain(0xFF203040u), kOver(0xFF506070u), kDown(0xFF8090A0u);

// Puts three 40x20 pictures under pics/but, with _OVER and _DOWN suffixes. The button is built
// from "pics\\but", and its 40x20 size comes from these files. The edition test passes another
// model name.
AppOptions ButtonOptions(std::string model = "Retail")
{
    AppOptions options = WidgetAppOptions(std::move(model));
    options.files["pics/but.TGA"] = MakeSolidTga(40, 20, kPlain);
    options.files["pics/but_OVER.TGA"] = MakeSolidTga(40, 20, kOver);
    options.files["pics/but_DOWN.TGA"] = MakeSolidTga(40, 20, kDown);
    return options;
}

// Counts the left-button presses and releases it receives and still passes each to the base class.
// The disabled-button test uses it to show that presses stop at a disabled button.
class CountingChild : public CScreenObject {
public:
    CountingChild() : CScreenObject("Counting") {}
    void OnLButtonDown() override
    {
        ++m_Downs;
        CScreenObject::OnLButtonDown();
    }
    void OnLButtonUp() override
    {
        ++m_Ups;
        CScreenObject::OnLButtonUp();
    }
    int m_Downs = 0;
    int m_Ups = 0;
};

// Counts the sounds started, from the sound layer's own trace.
struct PlayedSounds {
    // Keeps only Debug trace lines that begin with "Playing "; rfind at position 0 is a prefix
    // test. The destructor clears the sink so the lambda, which captures this, is not called after
    // the object is destroyed.
    PlayedSounds()
    {
        SetTraceSink([this](TraceKind kind, const std::string& text) {
            if (kind == TraceKind::Debug && text.rfind("Playing ", 0) == 0) m_Played.push_back(text);
        });
    }
    ~PlayedSounds() { SetTraceSink({}); }
    std::vector<std::string> m_Played;
};

} // namespace

TEST(SelectButton, LooksSoundsAndPressSemantics)
{
    WidgetApp w(ButtonOptions());
    auto* button = w.Add(new CSelectButton("ButOk", "OK", GetFont("Plain"), 100, 100, "pics\\but"));
    EXPECT_EQ(button->GetWidth(), 40);
    EXPECT_EQ(button->GetHeight(), 20);
    AppHarness& app = w.App();
    PlayedSounds sounds;

    // (120, 110) lies inside the button at (100, 100) of size 40x20, and (300, 300) lies outside
    // it. Entering sets look 1 and starts the over sound once.
    app.MouseMove(120, 110);
    EXPECT_EQ(button->GetLook(), 1);
    EXPECT_EQ(app.BackBufferPixel(101, 101), kOver);
    ASSERT_EQ(sounds.m_Played.size(), 1u);
    EXPECT_NE(sounds.m_Played[0].find("sounds\\over.wav"), std::string::npos);
    app.MouseMove(300, 300);
    EXPECT_EQ(button->GetLook(), 0);
    EXPECT_EQ(app.BackBufferPixel(101, 101), kPlain);
    // Hovering in and out reports no events.
    EXPECT_TRUE(w.TakeEvents().empty());

    // Press and release on it.
    app.MouseMove(120, 110);
    app.LeftDown();
    EXPECT_EQ(button->GetLook(), 2);
    EXPECT_EQ(app.BackBufferPixel(101, 101), kDown);
    EXPECT_NE(sounds.m_Played.back().find("sounds\\down.wav"), std::string::npos);
    app.LeftUp();
    EXPECT_EQ(button->GetLook(), 1);
    // After the release the look returns to 1, not 0, because the pointer is still over the
    // button.
    EXPECT_EQ(w.TakeEvents(), (Events{"ButOk=LDwn", "ButOk=LUp"}));

    // Pressed on it, moved off, released: no "LUp".
    app.LeftDown();
    // Leaving while the button is held shows the plain look, and the later release reports no LUp.
    app.MouseMove(300, 300);
    EXPECT_EQ(button->GetLook(), 0);
    app.LeftUp();
    EXPECT_EQ(w.TakeEvents(), (Events{"ButOk=LDwn"}));

    // Pressed elsewhere, moved onto it, released: nothing.
    app.LeftDown();
    // The press began off the button, so nothing is reported, though the look still follows the
    // pointer to over.
    app.MouseMove(120, 110);
    app.LeftUp();
    EXPECT_EQ(button->GetLook(), 1);
    EXPECT_TRUE(w.TakeEvents().empty());

    // Shown again, it starts plain.
    button->Show();
    // Show resets the look to plain even while the pointer rests on the button.
    EXPECT_EQ(button->GetLook(), 0);
}

TEST(SelectButton, DisabledButtonIgnoresPointerAndButtons)
{
    WidgetApp w(ButtonOptions());
    auto* button = w.Add(new CSelectButton("ButOk", "", nullptr, 100, 100, "pics\\but"));
    auto* child = new CountingChild;
    button->AddChild(child);
    AppHarness& app = w.App();
    PlayedSounds sounds;

    app.MouseMove(120, 110);
    // The button is hovered first so that disabling can be seen to drop the look from 1 to 0.
    ASSERT_EQ(button->GetLook(), 1);
    button->SetDisabled(true);
    EXPECT_EQ(button->GetLook(), 0);
    app.MouseMove(300, 300);
    // Sounds are cleared after moving away, so re-entering would log an over sound if the disabled
    // button still reacted.
    sounds.m_Played.clear();
    app.MouseMove(120, 110);
    app.LeftDown();
    app.LeftUp();
    EXPECT_EQ(button->GetLook(), 0);
    EXPECT_TRUE(sounds.m_Played.empty());
    EXPECT_TRUE(w.TakeEvents().empty());
    EXPECT_EQ(child->m_Downs, 0);
    EXPECT_EQ(child->m_Ups, 0);
    // A disabled button is still drawn, in its plain picture.
    EXPECT_EQ(app.BackBufferPixel(101, 101), kPlain) << "still drawn";

    // The pointer is still at (120, 110), so once the button is enabled again the press reaches
    // the child once.
    button->SetDisabled(false);
    app.LeftDown();
    EXPECT_EQ(child->m_Downs, 1);
}

TEST(SelectButton, ChangeTextSetsAndClearsTheCaption)
{
    WidgetApp w(ButtonOptions());
    auto* button = w.Add(new CSelectButton("ButQuit", "Go", GetFont("Plain"), 100, 100, "pics\\but"));
    // Only events sent under the button's own name change the caption. An empty value clears it.
    SendEvent("ButQuit", "ChangeText=Quit");
    EXPECT_EQ(*button->GetText(), "Quit");
    SendEvent("Other", "ChangeText=Nope");
    EXPECT_EQ(*button->GetText(), "Quit");
    SendEvent("ButQuit", "ChangeText=");
    EXPECT_EQ(*button->GetText(), "");

    // The caption is centred in the colour of the look.
    SendEvent("ButQuit", "ChangeText=AB");
    button->SetColours(CColour(0xFFFF0000u), CColour(0xFF00FF00u), CColour(0xFF0000FFu));
    w.App().MouseMove(120, 110);
    // "AB" is 10 x 8 with spacing 1: placed at (100 + 15, 100 + 6).
    const CColour caption = w.App().BackBufferPixel(116, 107);
    // The over look uses the second colour, green, so the caption pixel is green with no red. "AB"
    // starts at x 100 + (40 - 10) / 2 = 115, so x 113 still shows the over picture.
    EXPECT_GE(caption.G(), 250);
    EXPECT_EQ(caption.R(), 0);
    EXPECT_EQ(w.App().BackBufferPixel(113, 107), kOver);
}

// A layout line may give the caption another font than the code chose, as a screen whose
// column captions need a smaller one does.
TEST(SelectButton, ALayoutLineGivesTheCaptionItsFont)
{
    AppOptions options = ButtonOptions();
    options.files["Fonts/Wide.tga"] = MakeFontSheet(8, 8);
    WidgetApp w(options);
    auto* button = w.Add(new CSelectButton("ButFont", "ABCDEF", GetFont("Wide"), 100, 100, "pics\\but"));
    ASSERT_NE(GetFont("Wide"), GetFont("Plain"));
    // The Wide sheet has 8x8 glyphs, so six of them need at least 48 pixels, more than the
    // button's 40.
    EXPECT_FALSE(button->CaptionFits()) << "six wide glyphs are more than the 40-pixel button";
    // The line is removed right after ApplyLayout so that later tests do not pick it up. Its
    // FONT=Plain replaces the Wide font given to the constructor.
    g_LayoutLines.emplace("ButFont", "Name=ButFont,FONT=Plain,TEXT=ABCDEF");
    button->ApplyLayout();
    g_LayoutLines.erase("ButFont");
    EXPECT_TRUE(button->CaptionFits());
    EXPECT_EQ(*button->GetText(), "ABCDEF");
}

TEST(SelectButton, EditionWithoutSoundLoadsAndPlaysNothing)
{
    WidgetApp w(ButtonOptions("Dld"));
    // With this model the press still shows the down look. No sound channel exists, and LoadSound
    // returns null.
    ASSERT_EQ(g_Model, 2);
    PlayedSounds sounds;
    auto* button = w.Add(new CSelectButton("ButOk", "", nullptr, 100, 100, "pics\\but"));
    w.App().MouseMove(120, 110);
    w.App().LeftDown();
    EXPECT_EQ(button->GetLook(), 2);
    EXPECT_TRUE(sounds.m_Played.empty());
    EXPECT_EQ(GetChannelCount(), 0) << "no sound system in this edition";
    EXPECT_EQ(LoadSound("sounds\\over.wav", false), nullptr);
}
