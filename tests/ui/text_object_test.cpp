// Text objects: input through the headless application (focus, selection, caret, limits,
// password, numbers-only, Return, Tab, clicks elsewhere), and wrapping and layout directly.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/keys.h"
#include "support/temp_dir.h"
#include "ui/layout.h"
#include "ui/text_object.h"
#include "support/widget_app.h"

namespace {

CTextObject* MakeField(WidgetApp& w, const std::string& text, int width = 200)
{
    return w.Add(new CTextObject("Name", text, "Plain", CColour(0u), CColour(0xFFFFFFFFu), 100, 200, width, 20, true,
                                 ""));
}

// The field at (100, 200) is clicked in its middle.
void ClickField(WidgetApp& w)
{
    w.App().LeftClick(150, 210);
}

} // namespace

TEST(TextInput, ClickSelectsTypingReplacesReturnCommits)
{
    WidgetApp w;
    CTextObject* field = MakeField(w, "abc");
    AppHarness& app = w.App();

    ClickField(w);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(field->IsSelected());
    app.PressKey('X');
    app.TypeText("x");
    EXPECT_EQ(*field->GetText(), "x");
    EXPECT_FALSE(field->IsSelected());
    app.TypeText("yz");
    EXPECT_EQ(*field->GetText(), "xyz");

    // Backspace, then Left and Right only drop a selection.
    app.PressKey(VK_BACK);
    EXPECT_EQ(*field->GetText(), "xy");
    ClickField(w);
    EXPECT_TRUE(field->IsSelected());
    ClickField(w);
    EXPECT_FALSE(field->IsSelected()) << "the next click deselects";
    ClickField(w);
    app.PressKey(VK_LEFT);
    EXPECT_FALSE(field->IsSelected());
    EXPECT_EQ(*field->GetText(), "xy");
    w.TakeEvents();

    app.PressKey(VK_RETURN);
    EXPECT_EQ(w.TakeEvents(), (Events{"Name=xy", "RETURN=Name"})) << "and no keyboard click";
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetCommittedText(), "xy");
    EXPECT_EQ(*field->GetText(), "xy") << "the Return character is not typed";

    // Backspace on an empty field does nothing.
    field->SetText("");
    field->BeginEdit(false);
    app.PressKey(VK_BACK);
    EXPECT_EQ(*field->GetText(), "");
}

TEST(TextInput, TabReportsWithoutCommittingAndClickElsewhereCommits)
{
    WidgetApp w;
    CTextObject* field = MakeField(w, "first");
    AppHarness& app = w.App();
    field->BeginEdit(false);
    app.TypeText("+tab");
    w.TakeEvents();
    app.PressKey(VK_TAB);
    EXPECT_EQ(w.TakeEvents(), (Events{"Name=first+tab"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetCommittedText(), "first");
    field->WrapText(0, "", 0);
    EXPECT_EQ(*field->GetText(), "first") << "the committed text comes back";

    field->BeginEdit(false);
    app.TypeText("!");
    app.LeftClick(500, 500);
    EXPECT_EQ(w.TakeEvents(), (Events{"Name=first!"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetCommittedText(), "first!");
}

TEST(TextInput, LimitsMasksAndAcceptedCharacters)
{
    WidgetApp w;
    CTextObject* field = MakeField(w, "");
    AppHarness& app = w.App();
    field->BeginEdit(false);
    app.TypeText(std::string(70, 'a'));
    EXPECT_EQ(field->GetText()->size(), 64u) << "64 characters by default";

    field->SetText("");
    app.TypeText("\xA3\x01\x7F\xE9ok");
    EXPECT_EQ(*field->GetText(), "\xA3ok") << "pound sign and 32..126 only";

    field->SetText("");
    field->SetInputLimits(10, true);
    app.TypeText("1a,2b34.50$x");
    EXPECT_EQ(*field->GetText(), "1,234.50$");
    app.TypeText("9999");
    EXPECT_EQ(*field->GetText(), "1,234.50$9");

    // A letter key over a selection in a numbers-only field does not clear it.
    field->BeginEdit(true);
    app.PressKey('A');
    EXPECT_EQ(*field->GetText(), "1,234.50$9");

    field->SetStyle(2, true, false, true);
    field->SetText(std::string(50, 'p'));
    EXPECT_EQ(field->GetShownText(), std::string(43, '*'));
    field->SetText("pw");
    EXPECT_EQ(field->GetShownText(), "**");
}

TEST(TextInput, LongFocusedTextIsRightAlignedWithTheCaretAtItsEnd)
{
    WidgetApp w;
    CTextObject* field = MakeField(w, std::string(50, 'w'), 100); // 250 pixels of text
    field->BeginEdit(false);
    // Right-aligned: the text ends 10 pixels before the right edge, the caret 2 after the text.
    EXPECT_EQ(field->GetCaretX(), 100 + 100 - 10 + 2);
    EXPECT_EQ(field->GetCaretY(), 200 + 1 + (20 - 8) / 2 - 2 + 8);

    // The caret blinks every 20 ticks while focused.
    bool before = field->IsCaretOn();
    g_FrameTicks = 20;
    field->Update();
    EXPECT_NE(field->IsCaretOn(), before);
}

TEST(TextInput, ChangeTextShowsAndReportsTheText)
{
    WidgetApp w;
    CTextObject* field = MakeField(w, "old");
    SendEvent("Name", "ChangeText=Hello");
    EXPECT_EQ(*field->GetText(), "Hello");
    EXPECT_EQ(field->GetCommittedText(), "Hello");
    EXPECT_EQ(w.TakeEvents(), (Events{"Name=ChangeText=Hello", "Name=Hello"}));
}

namespace {

class TextWrapTest : public testing::Test {
protected:
    void SetUp() override { m_Dir.Write("Fonts/Wrap.tga", MakeFontSheet(4, 8)); }
    // Measured as drawn: with the default spacing 1 a character is 5 pixels (glyph 4 +
    // spacing), a blank 3; with spacing s, 4 + s and 3 s. Centred text may use the whole width,
    // left-justified text loses the 4 pixels it is drawn in from the edge.
    std::string Wrap(const std::string& text, int width, int startX = 0, int spacing = 1, int justify = 2)
    {
        CTextObject t("Wrap", "", "Wrap", CColour(0u), CColour(0xFFFFFFFFu), 0, 0, width, 10, false, "");
        if (spacing != 1) {
            AddLayoutLine("Wrap", "Name=Wrap,SPACE=" + std::to_string(spacing));
            t.ApplyLayout();
            ClearLayout();
        }
        t.SetStyle(justify, false, false, false);
        t.WrapText(0, text, startX);
        m_EndX = t.GetTextEndX();
        m_EndY = t.GetTextEndY();
        m_Height = t.GetHeight();
        return *t.GetText();
    }
    TempDir m_Dir;
    int m_EndX = 0, m_EndY = 0, m_Height = 0;
};

} // namespace

TEST_F(TextWrapTest, BreaksAtBlanksThenInsideWords)
{
    const struct {
        const char* text;
        int width;
        int startX;
        const char* wrapped;
    } cases[] = {
        {"one two three", 31, 0, "one\ntwo\nthree"},
        {"ab abcdefghij", 31, 0, "ab\nabcde\nfghij"},
        // The first line overflows before any blank: every character is kept.
        {"abcdefghij", 31, 0, "abcde\nfghij"},
        // A caller's start offset with a leading blank moves the first word down.
        {" word", 31, 28, "\nword"},
        // With an offset and no blank, the break goes before the overflowing character.
        {"word", 31, 28, "\nword"},
        // A character wider than the box stays on a line of its own; nothing loops.
        {"abc", 3, 0, "a\nb\nc"},
        {"one\\ntwo", 200, 0, "one \ntwo"},
        // A blank of an earlier line is never broken again.
        {"a b\ncdefghij", 31, 0, "a b\ncdefg\nhij"},
        {"", 31, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width, c.startX), c.wrapped) << c.text;

    // Blanks, the object's spacing and the left margin all take room on the line.
    const struct {
        const char* text;
        int width;
        int spacing;
        int justify;
        const char* wrapped;
    } measured[] = {
        // a b c d = 29 pixels; the blank and "e" would end at 37.
        {"a b c d e f", 31, 1, 2, "a b c d\ne f"},
        // Runs of blanks count each blank.
        {"ab    cd", 31, 1, 2, "ab   \ncd"},
        // Spacing 3: a character is 7 pixels, a blank 9: "ab" 14, "ab c" 30.
        {"ab cd", 31, 3, 2, "ab\ncd"},
        {"abcde", 31, 3, 2, "abcd\ne"},
        // Left-justified: 27 pixels of room, so "a b c d" (29) no longer fits.
        {"a b c d", 31, 1, 0, "a b c\nd"},
        // Colour codes are not drawn and take no room.
        {"{C}a{W}b{C}c{W}d{C}e", 31, 1, 2, "{C}a{W}b{C}c{W}d{C}e"},
    };
    for (const auto& c : measured)
        EXPECT_EQ(Wrap(c.text, c.width, 0, c.spacing, c.justify), c.wrapped)
            << c.text << " spacing " << c.spacing << " justify " << c.justify;

    Wrap("one two three", 31);
    EXPECT_EQ(m_EndY, 2 * 9);
    EXPECT_EQ(m_EndX, 25);
    EXPECT_EQ(m_Height, 3 * 9);
    Wrap("ab cd", 60, 0, 3);
    EXPECT_EQ(m_EndX, 4 * 7 + 9) << "the blank counts where the last line ends";
    EXPECT_EQ(m_Height, 8 + 3);
}

// The text widget reports where its drawn text went against its own rectangle, so that a
// screen whose text is cut off can be found.
TEST(TextExtent, ReportsTextThatRunsPastItsRectangle)
{
    WidgetApp w;
    const struct {
        const char* text;
        int width;
        int height;
        int justify;
        bool wrap;
        bool over;
    } cases[] = {
        {"abcde", 25, 20, 2, false, false},  // 5 glyphs of 4 with 4 gaps: 24 pixels
        {"abcdef", 25, 20, 2, false, true},  // 29 pixels, centred: past both ends
        {"abcde", 25, 20, 0, false, true},   // from x 4 on: ends at 28
        {"abcde", 28, 20, 0, false, false},
        {"abc   ", 19, 20, 0, false, false}, // trailing blanks do not show
        {"ab", 25, 7, 2, false, true},       // 8 pixels high in a box of 7
        {"aaa bbb ccc ddd eee fff", 40, 10, 0, true, false},
        {"aaa bbb ccc ddd eee fff", 40, 10, 2, true, false},
        {"", 10, 5, 2, false, false},
    };
    for (const auto& c : cases) {
        auto* t = w.Add(new CTextObject("T", c.text, "Plain", CColour(0u), CColour(0xFFFFFFFFu), 100, 100, c.width,
                                        c.height, false, ""));
        t->SetStyle(c.justify, false, c.wrap, false);
        if (c.wrap) t->WrapText(0, c.text, 0);
        t->Draw();
        EXPECT_EQ(t->TextRunsOver(), c.over) << c.text << " in " << c.width << "x" << c.height;
        const auto& e = t->GetDrawnExtent();
        EXPECT_EQ(e.m_Drawn, *c.text != 0) << c.text;
        if (c.wrap) {
            EXPECT_GT(e.m_Bottom, 8) << "several lines";
        }
    }
}

TEST_F(TextWrapTest, LayoutTextSetsCommittedTextWithLineBreaks)
{
    CTextObject t("Info", "", "Wrap", CColour(0u), CColour(0xFFFFFFFFu), 0, 0, 100, 10, false, "");
    AddLayoutLine("Info", "Name=Info,XPOS=10,TEXT=Line one^^Line two,JUST=0,SHAD=0,SPACE=3,COL=FF00FF00");
    t.ApplyLayout();
    EXPECT_EQ(*t.GetText(), "Line one\nLine two");
    EXPECT_EQ(t.GetCommittedText(), "Line one\nLine two");
    EXPECT_EQ(t.GetX(), 10);
    t.SetText("changed");
    t.SetStyle(0, false, true, false); // word wrap at once, from the committed text
    EXPECT_EQ(*t.GetText(), "Line one\nLine two");
    ClearLayout();
}
