// Texts cut to fit their cells, measured with the fonts the game ships: the helper and the
// list cells, labels and picker fields that draw through it.
#include <gtest/gtest.h>

#include "platform/back_buffer.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "ui/choice_buttons.h"
#include "ui/select_button.h"
#include "ui/data_text.h"
#include "ui/fit_text.h"
#include "ui/static_graphic.h"
#include "support/widget_app.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::string FileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's archive of fonts and pictures alone: the whole game directory would start the
// intro movie, whose screen takes over from the widgets' one.
AppOptions GameFonts()
{
    AppOptions options = WidgetAppOptions();
    options.files["WADFILE000.WAD"] = FileBytes(TARNWICK_BINARY_DIR "/game/WADFILE000.WAD");
    return options;
}

int Measure(const CFont* font, const std::string& text, int spacing)
{
    int w = 0, h = 0;
    font->MeasureText(&w, &h, text.c_str(), spacing, 0);
    return w;
}

// Switching to the screen it already shows draws nothing: leave it and come back.
void ShowScreenAgain()
{
    SwitchScreen("HomeScr", "", "");
    SwitchScreen(kWidgetScreen, "", "");
}

// Fills are blended, which may round a channel down by one.
bool Near(CColour a, CColour b)
{
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.R(), b.R()) && close(a.G(), b.G()) && close(a.B(), b.B());
}

bool EndsWithDots(const std::string& text)
{
    return text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0;
}

} // namespace

TEST(FitText, NeverWiderThanItsRoomAndCutOnlyWhenItMustBe)
{
    WidgetApp w(GameFonts());
    struct Case {
        const char* font;
        int spacing;
    };
    const std::string names[] = {"Lewin Achterberg", "Bo", "Jean-Christophe Vanderhoeven-Oosterhuis", "A B C D E F",
                                 "WWWWWWWWWWWWWWWWWWWW", ""};
    for (const Case& c : {Case{"mbRoman14", 1}, Case{"mbRoman14", 2}, Case{"mbRoman16", 1}}) {
        const CFont* font = GetFont(c.font);
        ASSERT_NE(font, nullptr) << c.font;
        for (const std::string& name : names) {
            const int full = Measure(font, name, c.spacing);
            for (int width : {0, 2, 5, 12, 30, 60, 90, 120, 200, 400}) {
                SCOPED_TRACE(std::string(c.font) + " '" + name + "' in " + std::to_string(width));
                const std::string shown = FitText(font, name, width, c.spacing);
                if (full <= width) {
                    EXPECT_EQ(shown, name);
                    continue;
                }
                EXPECT_LE(Measure(font, shown, c.spacing), width);
                if (shown.size() > 3) {
                    // A start of the name, never ending in a blank, then the dots.
                    ASSERT_TRUE(EndsWithDots(shown));
                    const std::string start = shown.substr(0, shown.size() - 3);
                    EXPECT_EQ(name.compare(0, start.size(), start), 0);
                    EXPECT_NE(start.back(), ' ');
                } else {
                    EXPECT_EQ(shown, std::string(shown.size(), '.'));
                }
            }
        }
    }
}

TEST(FitText, KeepsAsMuchOfTheNameAsTheRoomAllows)
{
    WidgetApp w(GameFonts());
    const CFont* font = GetFont("mbRoman14");
    ASSERT_NE(font, nullptr);
    const std::string name = "Lewin Achterberg";
    const int width = Measure(font, name, 1) - 1;
    const std::string shown = FitText(font, name, width, 1);
    ASSERT_TRUE(EndsWithDots(shown));
    // One more letter would not have fitted.
    const std::string longer = name.substr(0, shown.size() - 3 + 1) + "...";
    EXPECT_GT(Measure(font, longer, 1), width);
}

// A long name in a list cell, a label and a picker field stays inside its box, while the whole
// name is still what the widget holds.
TEST(FitText, CellsLabelsAndPickersDrawLongNamesInsideTheirBoxes)
{
    WidgetApp w(GameFonts());
    // A plain backdrop, so that any stray ink shows.
    constexpr uint32_t kBackdrop = 0xFF000040u;
    w.Add(new CMenuText("Backdrop", "", 800, 600, CColour(kBackdrop), ""))->SetPosition(0, 0);
    const std::string name = "Lewin Achterberg-Vanderhoeven";
    auto* cell = w.Add(new CMenuText("Cell", name, 90, 20, CColour(0xFF203040u), ""));
    cell->SetPosition(10, 10);
    cell->SetColour(CColour(0xFFFFFFFFu));
    auto* label = w.Add(new CGraphicText("Label", name, GetFont("mbRoman14"), 10, 50, 0));
    label->SetWidth(90);
    label->SetHeight(20);
    label->SetTextColour(CColour(0xFFFFFFFFu), false);
    auto* picker = w.Add(new CListButton("Picker", name + ",P0,Bo,P1", "training"));
    // The field is 140 wide; the text sits between the arrows, as the layouts put it.
    picker->SetPosition(10, 90);
    picker->GetLabel()->SetPosition(30, 90);
    picker->GetLabel()->SetWidth(100);
    picker->GetLabel()->SetColour(CColour(0xFFFFFFFFu));
    ShowScreenAgain();
    w.App().Step(2);
    ASSERT_EQ(w.App().CurrentScreen(), kWidgetScreen);

    EXPECT_EQ(*cell->GetText(), name);
    EXPECT_EQ(*label->GetText(), name);
    EXPECT_EQ(*picker->GetLabel()->GetText(), name);
    auto* field = dynamic_cast<CFitText*>(picker->GetLabel());
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(EndsWithDots(field->GetFittedText()));

    // Right of each box, up to where the whole name would have ended, nothing was drawn.
    struct Box {
        int top, right;
    };
    for (const Box& box : {Box{10, 100}, Box{50, 100}, Box{90, 150}})
        for (int y = box.top; y < box.top + 20; ++y)
            for (int x = box.right + 1; x < 260; ++x)
                ASSERT_TRUE(Near(w.App().BackBufferPixel(x, y), CColour(kBackdrop))) << x << "," << y;

    // Short names are shown whole, in the same places.
    SendEvent("Cell", "ChangeText=Bo");
    SendEvent("PickerRht", "LUp");
    EXPECT_EQ(field->GetFittedText(), "Bo");
    w.App().Step(2);
    for (int top : {10, 90}) {
        bool ink = false;
        for (int y = top; y < top + 20 && !ink; ++y)
            for (int x = 10; x < 100 && !ink; ++x) {
                const CColour c = w.App().BackBufferPixel(x, y);
                ink = c.R() > 200 && c.G() > 200 && c.B() > 200;
            }
        EXPECT_TRUE(ink) << "no text drawn at " << top;
    }
}
