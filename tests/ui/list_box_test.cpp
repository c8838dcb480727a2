// List box layouts and sorting, on cells made in code.
#include "support/recording_object.h"

#include "platform/trace.h"
#include "ui/layout.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A cell whose text is what the list sorts by.
class TextCell : public RecordingObject {
public:
    TextCell(std::string name, std::string text, int w = 20, int h = 10)
        : RecordingObject(std::move(name), 0, 0, w, h), m_Text(std::move(text))
    {
    }
    std::string* GetText() override { return &m_Text; }
    std::string m_Text;
};

// A list box does not own its cells: the test deletes them with the box.
struct WithCells {
    void operator()(CListBox* box) const
    {
        box->DeleteChildren();
        DeleteDeferredObjects();
        delete box;
    }
};
template <class T>
using Owned = std::unique_ptr<T, WithCells>;

template <class T>
Owned<T> Make(const std::string& name, int columns)
{
    return Owned<T>(new T(name, "", columns, CColour(0u)));
}

// A box at (100, 100), 200 x 300, as the constructor leaves it.
Owned<CListBox> Grid(int columns, int cells, int w, int h)
{
    auto box = Make<CListBox>("List", columns);
    for (int i = 0; i < cells; ++i) box->AddChild(new RecordingObject("C" + std::to_string(i), 0, 0, w, h));
    return box;
}

std::vector<std::string> Column(CListBox& box, int column)
{
    std::vector<std::string> out;
    for (int r = 0; r < box.GetRows(); ++r)
        out.push_back(*box.GetChild(r * box.GetColumns() + column)->GetText());
    return out;
}

// A sortable list of rows given as texts, one vector per row.
Owned<CListBox> Table(const std::vector<std::vector<std::string>>& rows, int columns)
{
    auto box = Make<CListBox>("Sorted", columns);
    int n = 0;
    for (const auto& row : rows)
        for (const std::string& text : row) box->AddChild(new TextCell("T" + std::to_string(n++), text));
    return box;
}

using ListBoxTest = ::testing::Test;

} // namespace

TEST_F(ListBoxTest, GridPlacesWholeRowsAndLeavesATrailingCellWhereItWas)
{
    auto box = Grid(3, 7, 30, 20);
    box->GetChild(6)->SetPosition(5, 5);
    box->Arrange(0, 4);
    EXPECT_EQ(box->GetRows(), 2);
    struct Expect {
        int cell, x, y;
    } cases[] = {{0, 100, 100}, {1, 134, 100}, {2, 168, 100}, {3, 100, 124}, {5, 168, 124}, {6, 5, 5}};
    for (const Expect& e : cases) {
        EXPECT_EQ(box->GetChild(e.cell)->GetX(), e.x) << "cell " << e.cell;
        EXPECT_EQ(box->GetChild(e.cell)->GetY(), e.y) << "cell " << e.cell;
    }
    EXPECT_EQ(box->GetContentHeight(), 48); // trailing spacing included
    EXPECT_EQ(box->GetSpacing(), 4);
}

TEST_F(ListBoxTest, ContentThatFitsDoesNotMoveButKeepsThePercentage)
{
    auto box = Grid(1, 3, 50, 20);
    box->Arrange(60, 0);
    EXPECT_EQ(box->GetChild(2)->GetY(), 140);
    EXPECT_EQ(box->GetScrollPercent(), 60);
    box->Arrange(-1, 2); // keeps the stored position
    EXPECT_EQ(box->GetScrollPercent(), 60);
    EXPECT_EQ(box->GetChild(2)->GetY(), 144);
}

TEST_F(ListBoxTest, ScrollingTallContentMovesEveryCellAndHidesThoseOutside)
{
    // 25 rows of 20 = 500 in a box of 300: at 50 % everything moves up by 100.
    auto box = Grid(1, 25, 50, 20);
    box->Arrange(50, 0);
    EXPECT_EQ(box->GetChild(0)->GetY(), 0);
    EXPECT_FALSE(box->GetChild(0)->IsVisible()); // bottom 20 < box top 100
    EXPECT_TRUE(box->GetChild(4)->IsVisible());  // 80..100 touches the top
    EXPECT_TRUE(box->GetChild(20)->IsVisible()); // top exactly at the box bottom (400)
    EXPECT_FALSE(box->GetChild(21)->IsVisible());
    EXPECT_EQ(box->GetScrollPercent(), 50);

    // With the box one pixel shorter the same cell lies one pixel below it and is hidden.
    auto shorter = Grid(1, 25, 50, 20);
    shorter->SetHeight(299);
    shorter->Arrange(50, 0);
    EXPECT_EQ(shorter->GetChild(20)->GetY(), 400);
    EXPECT_FALSE(shorter->GetChild(20)->IsVisible());

    box->Arrange(0, 0);
    EXPECT_EQ(box->GetChild(0)->GetY(), 100);
    EXPECT_TRUE(box->GetChild(0)->IsVisible());
}

TEST_F(ListBoxTest, ArrangeFromRowPutsThatRowAtTheTop)
{
    auto box = Grid(2, 40, 50, 20); // 20 rows, 400 high
    box->Arrange(30, 0);
    box->ArrangeFromRow(12, 0);
    EXPECT_EQ(box->GetChild(24)->GetY(), 100);
    EXPECT_TRUE(box->GetChild(24)->IsVisible());
    EXPECT_TRUE(box->GetChild(22)->IsVisible());  // its bottom touches the top
    EXPECT_FALSE(box->GetChild(20)->IsVisible());
    EXPECT_EQ(box->GetScrollPercent(), 30); // not changed by it
    box->ArrangeFromRow(99, 0); // not a row: from the top
    EXPECT_EQ(box->GetChild(0)->GetY(), 100);
}

TEST_F(ListBoxTest, FewerThanOneColumnCountsOne)
{
    for (int columns : {0, -3}) {
        auto box = Grid(columns, 3, 50, 20);
        EXPECT_EQ(box->GetColumns(), 1);
        box->Arrange(0, 0);
        EXPECT_EQ(box->GetRows(), 3);
        auto table = Make<CTableListBox>("Tab", columns);
        table->AddChild(new RecordingObject("X", 0, 0, 40, 20));
        table->Arrange(0, 0);
        EXPECT_EQ(table->GetRows(), 1);
        table->SortByColumn(0, false, false, false);
    }
}

TEST_F(ListBoxTest, BoxLayoutLinesApplyButCellsNeverTakeTheirs)
{
    auto box = Grid(1, 1, 50, 20);
    ClearLayout();
    AddLayoutLine("List", "Name=List,XPOS=40,YPOS=60,WIDTH=120,HEIGHT=90");
    AddLayoutLine("C0", "Name=C0,XPOS=7,YPOS=8");
    box->ApplyLayout();
    EXPECT_EQ(box->GetX(), 40);
    EXPECT_EQ(box->GetHeight(), 90);
    EXPECT_EQ(box->GetChild(0)->GetX(), 0);
    ClearLayout();
}

TEST_F(ListBoxTest, ButMovedArrangesAtThePosition)
{
    auto box = Grid(1, 25, 50, 20);
    box->HandleEvent("BUTMOVED", "POS=25");
    EXPECT_EQ(box->GetScrollPercent(), 25);
    EXPECT_EQ(box->GetChild(0)->GetY(), 50);
    box->HandleEvent("BUTMOVED", "SOMETHING=3"); // no POS: nothing
    EXPECT_EQ(box->GetScrollPercent(), 25);
    box->HandleEvent("BUTMOVED", "POS=2147483647"); // huge: no overflow, every cell far above
    EXPECT_FALSE(box->GetChild(24)->IsVisible());
}

TEST_F(ListBoxTest, SortingByEachKindOfKey)
{
    const std::string pound = "\xA3";
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        int column;
        bool descending, numeric, currency;
        std::vector<std::string> firstColumn;
    } cases[] = {
        {"text ascending", {{"a", "pear"}, {"b", "Apple"}, {"c", "apple"}, {"d", "app"}}, 1, false, false, false,
         {"b", "d", "c", "a"}},
        {"text descending", {{"a", "pear"}, {"b", "Apple"}, {"c", "apple"}}, 1, true, false, false,
         {"a", "c", "b"}},
        {"bytes compare unsigned", {{"a", "\xE9t\xE9"}, {"b", "zoo"}}, 1, false, false, false, {"b", "a"}},
        {"numbers", {{"a", "10"}, {"b", "9"}, {"c", "100"}, {"d", "42abc"}}, 1, false, true, false,
         {"b", "a", "d", "c"}},
        {"money", {{"a", pound + "1,500"}, {"b", pound + "950"}, {"c", pound + "12,000,000"}}, 1, false, true, true,
         {"b", "a", "c"}},
        {"money descending", {{"a", pound + "1,500"}, {"b", pound + "950"}}, 1, true, true, true, {"a", "b"}},
        {"stable on equal keys", {{"a", "5"}, {"b", "3"}, {"c", "5"}, {"d", "3"}}, 1, false, true, false,
         {"b", "d", "a", "c"}},
        {"stable descending", {{"a", "5"}, {"b", "3"}, {"c", "5"}, {"d", "3"}}, 1, true, true, false,
         {"a", "c", "b", "d"}},
        {"column past the last is the last", {{"a", "x", "3"}, {"b", "y", "1"}, {"c", "z", "2"}}, 5, false, true,
         false, {"b", "c", "a"}},
    };
    for (const Case& c : cases) {
        int columns = static_cast<int>(c.rows[0].size());
        auto box = Table(c.rows, columns);
        box->SortByColumn(c.column, c.descending, c.numeric, c.currency);
        EXPECT_EQ(Column(*box, 0), c.firstColumn) << c.what;
        // Whole rows moved together.
        for (int r = 0; r < box->GetRows(); ++r) {
            const std::string& name = box->GetChild(r * columns)->GetName();
            int oldRow = std::stoi(name.substr(1)) / columns;
            for (int k = 1; k < columns; ++k)
                EXPECT_EQ(box->GetChild(r * columns + k)->GetName(), "T" + std::to_string(oldRow * columns + k))
                    << c.what;
        }
    }
}

TEST_F(ListBoxTest, SortEndsAtTheTopWithNoSpacingAndLogsTheTexts)
{
    auto box = Table({{"b"}, {"a"}, {"c"}}, 1);
    box->Arrange(40, 6);
    std::vector<std::string> logged;
    SetTraceSink([&](TraceKind kind, const std::string& text) {
        if (kind == TraceKind::Debug) logged.push_back(text);
    });
    box->SortByColumn(0, false, false, false);
    SetTraceSink({});
    EXPECT_EQ(logged, (std::vector<std::string>{"a\n", "b\n", "c\n"}));
    EXPECT_EQ(box->GetSpacing(), 0);
    EXPECT_EQ(box->GetScrollPercent(), 0);
    EXPECT_EQ(box->GetChild(0)->GetY(), 100);
    EXPECT_EQ(box->GetChild(1)->GetY(), 110);
}

TEST_F(ListBoxTest, SortingLeavesTrailingCellsAtTheEnd)
{
    // Two whole rows of two and one odd cell: rows swap, the odd cell stays last.
    auto box = Table({{"r0", "9"}, {"r1", "1"}, {"odd"}}, 2);
    box->SortByColumn(1, false, true, false);
    ASSERT_EQ(box->GetChildCount(), 5);
    EXPECT_EQ(*box->GetChild(0)->GetText(), "r1");
    EXPECT_EQ(*box->GetChild(2)->GetText(), "r0");
    EXPECT_EQ(*box->GetChild(4)->GetText(), "odd");
}

TEST_F(ListBoxTest, TableUsesThePreviousContentHeightAndParksHiddenRows)
{
    auto table = Make<CTableListBox>("Table", 2);
    for (int r = 0; r < 20; ++r) {
        table->AddChild(new RecordingObject("A" + std::to_string(r), 0, 0, r == 0 ? 60 : 5, 20));
        table->AddChild(new RecordingObject("B" + std::to_string(r), 0, 0, r == 0 ? 90 : 5, 20));
    }
    // Before any arrangement the content height is the box height: no scrolling yet.
    table->Arrange(50, 0);
    EXPECT_EQ(table->GetChild(0)->GetY(), 100);
    EXPECT_EQ(table->GetContentHeight(), 540);
    // Now the range is 540 - 300 = 240: 50 % moves up by 120.
    table->Arrange(50, 0);
    EXPECT_EQ(table->GetChild(0)->GetY(), -20);
    EXPECT_EQ(table->GetChild(0)->GetX(), 800); // above the box: parked right of the picture
    EXPECT_EQ(table->GetChild(10)->GetY(), 115);
    EXPECT_EQ(table->GetChild(10)->GetX(), 100);
    EXPECT_EQ(table->GetChild(11)->GetX(), 160); // column widths of the first row
    EXPECT_EQ(table->GetChild(11)->GetWidth(), 90);
    EXPECT_TRUE(table->GetChild(0)->IsVisible()); // no cell is hidden by this layout
    table->Arrange(0, 0);
    EXPECT_EQ(table->GetChild(0)->GetX(), 100);
    EXPECT_EQ(table->GetChild(0)->GetY(), 100);
}

TEST_F(ListBoxTest, RunningTextContinuesOnTheLineWhereTheLastTextEnded)
{
    auto box = Make<CTextListBox>("Out", 1);
    auto* first = new CTextObject("First", "ab", "mbRoman14", CColour(0u), CColour(0xFF000000u), 0, 0, 200, 18,
                                  false, "");
    auto* second = new CTextObject("Second", "cd", "mbRoman14", CColour(0u), CColour(0xFF000000u), 0, 0, 200, 18,
                                   false, "");
    first->WrapText(0, "", 0);
    second->WrapText(0, "", 0);
    int alone = second->GetTextEndX();
    auto* icon = new RecordingObject("Icon", 0, 0, 30, 12);
    box->AddChild(first);
    box->AddChild(second);
    box->AddChild(icon);
    box->Arrange(0, 0);
    ASSERT_GT(first->GetTextEndX(), 0);
    // Same line: the second text's end moved right by where the first ended.
    EXPECT_EQ(second->GetY(), first->GetY());
    EXPECT_EQ(second->GetTextEndX(), first->GetTextEndX() + alone);
    // A widget flows after the text on the same line, clear of its last glyph (the text is
    // drawn 4 pixels in from its box, the widget as far again from the pen).
    EXPECT_EQ(icon->GetX(), 100 + second->GetTextEndX() + 8);
    EXPECT_EQ(icon->GetY(), 100);
}
