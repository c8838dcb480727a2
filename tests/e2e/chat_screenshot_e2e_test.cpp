// Screenshots under Xvfb of the frame's small and large chat boxes holding more lines than they
// have room for, with the built fonts and pictures: above the first whole line of text each
// box shows its own back, as it does while it is empty.
#include "screens/frame/frame_app.h"
#include "screens/frame/chat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_CHAT_SHOTS";
constexpr CColour kGold(0xFFC8A040u);

// The top of the first line of text that the list shows whole.
int FirstWholeLineTop(CScreenObject* list)
{
    int first = list->GetY() + list->GetHeight();
    for (int i = 0; i < list->GetChildCount(); ++i) {
        auto* line = dynamic_cast<CChatLine*>(list->GetChild(i));
        if (line == nullptr || !line->IsVisible()) continue;
        for (int y = line->GetY(); y < line->GetY() + line->GetHeight(); y += line->GetLineStep())
            if (y >= list->GetY()) first = std::min(first, y);
    }
    return first;
}

void Shots(const std::string& dir)
{
    FrameApp app;
    app.Online();
    auto* screen = new CScreen("ChatShotScr");
    screen->AddChild(new CStaticGraphic("ShotBack", "generic\\background", 0, 0));
    screen->AddChild(FindObject("CommonScr"));
    RegisterScreen(screen);
    app.Enter("ChatShotScr");
    testnet::TestServer& server = app.Server();

    struct Box {
        const char* list;
        const char* opener;
        CColour edge;
        int edgeX, edgeY;
        const char* file;
    } boxes[] = {
        {"MnChatLB", "ChatBut", kGold, 590, 470, "chat-small-full"},
        {"MxChatLB", "MnMaxBut", kGold, 150, 300, "chat-large-full"},
    };
    int said = 0;
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.list);
        SendEvent(box.opener, "LUp");
        CScreenObject* list = app.App().Object(box.list);
        Shot empty;
        ShootAndProbe(app.App(), {{"box's gold edge", box.edgeX, box.edgeY, box.edge}},
                      dir + "/" + box.file + "-before.bmp");
        ASSERT_TRUE(TakeShot(empty));

        // Enough lines, some of them wrapped, to scroll the box whatever its size; their
        // descenders reach the bottom of each line of text, where a cut line would show.
        const int count = list->GetChildCount();
        for (int i = 0; i < 30; ++i)
            server.Push("SAY|FROM=m1|MSG=" +
                        std::string(i % 3 == 0 ? "A longer line that wraps in the small box, " : "") +
                        "happy to play, gaps: jpqy " + std::to_string(++said) + "|TO=*");
        ASSERT_TRUE(app.StepUntil([&] { return list->GetChildCount() == count + 30; }));
        Shot full;
        ShootAndProbe(app.App(), {{"box's gold edge", box.edgeX, box.edgeY, box.edge}},
                      dir + "/" + box.file + ".bmp");
        ASSERT_TRUE(TakeShot(full));

        const int firstWhole = FirstWholeLineTop(list);
        ASSERT_GT(firstWhole, list->GetY()) << "the case has a line that the box's top cuts";
        int changed = 0;
        for (int y = list->GetY(); y < firstWhole; ++y)
            for (int x = list->GetX(); x < list->GetX() + list->GetWidth(); ++x) changed += full.At(x, y) != empty.At(x, y);
        EXPECT_EQ(changed, 0) << "pixels above the first whole line of text differ from the empty box";
        int text = 0;
        for (int y = firstWhole; y < list->GetY() + list->GetHeight(); ++y)
            for (int x = list->GetX(); x < list->GetX() + list->GetWidth(); ++x) text += full.At(x, y) != empty.At(x, y);
        EXPECT_GT(text, 100) << "no lines drawn";
    }
}

} // namespace

TEST(ChatScreenshotE2E, FullBoxesShowWholeLinesOfText)
{
    if (const char* dir = ShotFolder(kShotVariable)) return Shots(dir);
    RunShotsUnderXvfb(kShotVariable, "ChatScreenshotE2E.FullBoxesShowWholeLinesOfText", "chat-full.log");
}
