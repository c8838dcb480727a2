// The story box, which grows by whole middle pictures until its wrapped text is covered, and
// the two-column list of a news page.
#include "news_app.h"

#include "platform/clip.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/paths.h"
#include "platform/surface.h"
#include "ui/fe_graphic.h"
#include "ui/scroll_bar.h"

#include <sstream>

namespace {

const std::string kSentence = "Tarnwick Rovers came from behind to beat Brackley Heath at home on Saturday. ";

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

int CountChildren(CScreenObject* box, const std::string& name)
{
    int count = 0;
    for (int i = 0; CScreenObject* child = box->GetChild(i); ++i) count += child->GetName() == name;
    return count;
}

// A cell of a given size, as the list lays out any child.
CScreenObject* Cell(int width, int height)
{
    auto* cell = new CScreenObject("Cell");
    cell->SetWidth(width);
    cell->SetHeight(height);
    return cell;
}

std::unique_ptr<CNewsListBox> MakeList(int height)
{
    auto list = std::make_unique<CNewsListBox>("DivisionLB0", "Division", 2, CColour(0u));
    list->SetX(24);
    list->SetY(192);
    list->SetWidth(712);
    list->SetHeight(height);
    return list;
}

// Widgets delete only their own members: a test's local widget hands its children back here.
void Discard(CScreenObject& object)
{
    object.DeleteChildren();
    DeleteDeferredObjects();
}

} // namespace

TEST(NewsBox, GrowsByWholeMiddlePicturesUntilTheTextIsCovered)
{
    NewsApp app;
    for (int sentences : {0, 1, 4, 12}) {
        CNewsBox box("NewsB", "Title", Repeat(kSentence, sentences), CColour(0xFF006400u));
        CScreenObject* top = box.FindChild("NewsBTOP");
        CScreenObject* bottom = box.FindChild("NewsBBOT");
        CScreenObject* body = box.FindChild("NewsBBDY");
        CScreenObject* header = box.FindChild("NewsBHDR");
        ASSERT_TRUE(top && bottom && body && header);
        ASSERT_GT(top->GetHeight(), 0) << "the game directory's box pictures";

        const int middles = CountChildren(&box, "NewsBMID");
        const int step = middles > 0 ? box.FindChild("NewsBMID")->GetHeight() : 0;
        if (body->GetHeight() <= bottom->GetHeight()) {
            EXPECT_EQ(middles, 0) << sentences;
        } else {
            EXPECT_GE(middles * step + bottom->GetHeight(), body->GetHeight()) << sentences;
            EXPECT_LT((middles - 1) * step + bottom->GetHeight(), body->GetHeight()) << sentences;
        }
        EXPECT_EQ(box.GetWidth(), top->GetWidth());
        EXPECT_EQ(box.GetHeight(), top->GetHeight() + middles * step + bottom->GetHeight()) << sentences;
        EXPECT_EQ(bottom->GetY() + bottom->GetHeight(), box.GetHeight()) << "the bottom closes the box";
        EXPECT_EQ(body->GetY(), top->GetHeight());
        EXPECT_EQ(header->GetX(), 20);
        EXPECT_EQ(header->GetY(), 5);
        EXPECT_EQ(body->GetWidth(), top->GetWidth() - 30);
        // Drawing order: pictures, then the title and the text above them.
        EXPECT_EQ(box.GetChild(box.GetChildCount() - 2), header);
        EXPECT_EQ(box.GetChild(box.GetChildCount() - 1), body);
        // Every line is drawn whole: 4 pixels in from the text's edge, blanks included.
        std::istringstream lines(*body->GetText());
        for (std::string line; std::getline(lines, line);) {
            int width = 0, height = 0;
            GetFont("mbRoman14")->MeasureText(&width, &height, line.c_str(), 1, 0);
            EXPECT_LE(width + 4, body->GetWidth()) << line;
        }
        if (sentences == 12) {
            EXPECT_GT(middles, 2) << "a long story needs several middle pictures";
        }
    }
}

TEST(NewsBox, AMiddlePictureWithoutHeightEndsTheBox)
{
    NewsApp app;
    {
        CNewsBox probe("NewsB", "T", Repeat(kSentence, 4), CColour(0u)); // loads the real pictures into the cache
    }
    CSurface empty;
    CSurface* real = g_SurfaceCache["News\\newsbox_middle"];
    ASSERT_NE(real, nullptr);
    // Pictures already looked up are remembered until the files may have changed: say so.
    g_SurfaceCache["News\\newsbox_middle"] = &empty;
    ForgetDirectoryListings();
    CNewsBox box("NewsB", "Title", Repeat(kSentence, 12), CColour(0u));
    g_SurfaceCache["News\\newsbox_middle"] = real;
    ForgetDirectoryListings();

    EXPECT_EQ(CountChildren(&box, "NewsBMID"), 0);
    EXPECT_EQ(box.GetHeight(), box.FindChild("NewsBTOP")->GetHeight() + box.FindChild("NewsBBOT")->GetHeight());
}

TEST(NewsBox, DrawsTwoMarkerBarsInItsColour)
{
    NewsApp app;
    CNewsBox box("NewsB", "Title", Repeat(kSentence, 4), CColour(0xFF0064C8u));
    box.SetPosition(100, 200);
    CSurface* back = GetBackBuffer();
    ASSERT_NE(back, nullptr);
    SetClipRect(0, 0, 800, 600);
    back->FillRect(0, 0, 800, 600, CColour(0xFF000000u));
    box.Draw();
    // The back buffer may keep fewer bits a channel than the colour has.
    auto bar = [&](int x, int y) {
        const CColour pixel = app.App().BackBufferPixel(x, y);
        return pixel.R() <= 2 && std::abs(pixel.G() - 0x64) <= 2 && std::abs(pixel.B() - 0xC8) <= 2;
    };
    EXPECT_TRUE(bar(108, 215)) << "beside the title";
    EXPECT_TRUE(bar(108, 200 + box.GetHeight() - 9)) << "beside the text, down to 8 pixels above the bottom";
    EXPECT_FALSE(bar(108, 200 + box.GetHeight() - 4));
    EXPECT_FALSE(bar(113, 215)) << "7 pixels wide";
}

TEST(NewsList, EachCellGoesToTheColumnThatIsNotTaller)
{
    struct Case {
        std::vector<int> heights;
        std::vector<std::pair<int, int>> places; // x, y from the list's corner
        int content;
    } cases[] = {
        {{100, 40, 30, 50}, {{0, 0}, {356, 0}, {356, 40}, {356, 70}}, 120},
        {{50, 50, 20}, {{0, 0}, {356, 0}, {0, 50}}, 70},
        {{30}, {{0, 0}}, 30},
    };
    for (const Case& c : cases) {
        auto list = MakeList(356);
        for (int h : c.heights) list->AddChild(Cell(356, h));
        list->Arrange(0, 5);
        for (size_t i = 0; i < c.heights.size(); ++i) {
            EXPECT_EQ(list->GetChild(int(i))->GetX() - 24, c.places[i].first) << i;
            EXPECT_EQ(list->GetChild(int(i))->GetY() - 192, c.places[i].second) << i << ": spacing takes no part";
        }
        EXPECT_EQ(list->GetContentHeight(), c.content);
        EXPECT_EQ(list->GetSpacing(), 5);
        EXPECT_EQ(list->GetRows(), int(c.heights.size()) / 2);
        Discard(*list);
    }
}

TEST(NewsList, ScrollsOnlyWhenTallerThanTheList)
{
    NewsApp app; // the scroll bar's pictures
    auto list = MakeList(150);
    CScrollListBox bar("ScrlLBox0", list.get());
    // Left column 120 + 60, right 80 + 90: 30 pixels to scroll.
    for (int h : {120, 80, 90, 60}) list->AddChild(Cell(356, h));

    list->Arrange(100, 0);
    EXPECT_EQ(list->GetChild(3)->GetY() + list->GetChild(3)->GetHeight(), list->GetY() + list->GetHeight())
        << "the taller column ends at the list's bottom";
    EXPECT_EQ(list->GetChild(0)->GetY(), 192 - 30);
    EXPECT_EQ(bar.GetThumb()->GetPosition(), 100);
    list->Arrange(0, 0);
    EXPECT_EQ(list->GetChild(0)->GetY(), 192);
    EXPECT_EQ(list->GetChild(1)->GetY(), 192);
    EXPECT_EQ(bar.GetThumb()->GetPosition(), 0);

    // Far down, the first cells leave the list and are hidden.
    list->AddChild(Cell(356, 400));
    list->Arrange(100, 0);
    EXPECT_FALSE(list->GetChild(0)->IsVisible());
    EXPECT_TRUE(list->GetChild(4)->IsVisible());

    // A page that fits keeps the column places and the cells' visibility, and the thumb is 0.
    auto small = MakeList(356);
    CScrollListBox smallBar("ScrlLBox1", small.get());
    for (int h : {120, 80}) small->AddChild(Cell(356, h));
    small->GetChild(1)->Hide();
    smallBar.GetThumb()->SetScrollPos(40);
    small->Arrange(100, 0);
    EXPECT_EQ(small->GetChild(0)->GetY(), 192);
    EXPECT_EQ(small->GetChild(1)->GetY(), 192);
    EXPECT_FALSE(small->GetChild(1)->IsVisible());
    EXPECT_EQ(smallBar.GetThumb()->GetPosition(), 0);

    for (CScreenObject* object : {static_cast<CScreenObject*>(list.get()), static_cast<CScreenObject*>(small.get()),
                                  static_cast<CScreenObject*>(&bar), static_cast<CScreenObject*>(&smallBar)})
        Discard(*object);
}
