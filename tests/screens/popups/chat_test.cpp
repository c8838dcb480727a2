// The frame's chat window against the scripted game server: opening and closing, sending,
// the lines of SAY and CHATWHO records with the call filter, dragging and the line limit.
#include "platform/keys.h"
#include "popup_fixture.h"
#include "screens/frame/call_state.h"
#include "screens/frame/chat.h"

namespace {

struct ChatLineSeen {
    std::string text;
    uint32_t colour;
};

class ChatTest : public PopupTest {
protected:
    void SetUp() override
    {
        LogIn();
        if (HasFatalFailure()) return;
        chat = dynamic_cast<CChat*>(app->Object("ComChat"));
        ASSERT_NE(chat, nullptr);
        Store("MANAGER|ID=456|TEAM=102|NAME=Bea Rival");
        Store("MANAGER|ID=789|TEAM=103|NAME=Cal Third");
    }

    std::vector<ChatLineSeen> LinesOf(const char* list) const
    {
        std::vector<ChatLineSeen> out;
        CScreenObject* box = app->Object(list);
        for (int i = 0; i < box->GetChildCount(); ++i)
            if (auto* line = dynamic_cast<CChatLine*>(box->GetChild(i)))
                out.push_back({*line->GetText(), line->GetTextColour().m_Value});
        return out;
    }
    int LineCount() const { return app->Object("MnChatLB")->GetChildCount(); }

    // Pushes the lines and runs frames until both lists have grown by `lines` more lines
    // than before, or until a sync record behind them has been shown.
    void Feed(const Lines& lines)
    {
        const int before = LineCount();
        Lines all = lines;
        all.push_back("SAY|FROM=123|MSG=sync|TO=*");
        ASSERT_TRUE(PushUntil(all, [&] {
            const auto shown = LinesOf("MnChatLB");
            return static_cast<int>(shown.size()) > before && shown.back().text == "Ann Boss : sync";
        }));
        ASSERT_EQ(LinesOf("MxChatLB").size(), LinesOf("MnChatLB").size());
    }
    // The lines that the records before the sync line added.
    std::vector<ChatLineSeen> Added(int before) const
    {
        auto shown = LinesOf("MnChatLB");
        return std::vector<ChatLineSeen>(shown.begin() + before, shown.end() - 1);
    }

    // A call to manager 456 placed as the home screen places it, and answered.
    void InCallWith456()
    {
        SendToServer("PAGE|TO=456|MSG=calling");
        SendEvent("TELEPAGING", "IMcalling");
        SendEvent("Chat", "1-2-1");
        g_CallPartner = "456";
        ASSERT_TRUE(PushUntil({"PAGE|FROM=456|MSG=pickup"}, [&] {
            Pass(20000);  // lets the ticker's current text run off the strip
            return Count("PAGE|MSG=answering|TO=456") == 1;
        }));
        ASSERT_TRUE(chat->IsOpen());
    }

    CChat* chat = nullptr;
};

TEST_F(ChatTest, OnOpensOnceAndOffClosesOnce)
{
    SendEvent("ComChat", "On");
    SendEvent("ComChat", "On");
    ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    EXPECT_EQ(chat->GetState(), 2);
    EXPECT_TRUE(Visible("MinChat"));
    EXPECT_FALSE(Visible("MaxChat"));
    EXPECT_TRUE(static_cast<CTextObject*>(app->Object("MnInput"))->IsFocused());

    SendEvent("ComChat", "Off");
    SendEvent("ComChat", "Off");
    ASSERT_TRUE(server->WaitForLine("CHATCLOSE"));
    EXPECT_FALSE(Visible("MinChat"));
    EXPECT_FALSE(Visible("MaxChat"));
    EXPECT_FALSE(chat->IsOpen());
    SentSince(0);  // a second copy of either would have arrived by now
    EXPECT_EQ(Count("CHATOPEN"), 1u);
    EXPECT_EQ(Count("CHATCLOSE"), 1u);
}

TEST_F(ChatTest, ChatButtonOpensTheRoomChatWithItsLabel)
{
    SendEvent("ChatBut", "LUp");
    ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    EXPECT_EQ(TextOf("PausedmodeMin"), "- Multi        ");
    EXPECT_EQ(TextOf("PausedmodeMax"), "- Multi        ");
}

TEST_F(ChatTest, TypedLinesGoOutWithoutSeparatorsOrBreaks)
{
    SendEvent("ComChat", "On");
    ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    struct Case {
        const char* typed;
        bool returnKey;
        const char* sent;  // nullptr: nothing
    } cases[] = {
        {"hi|there", false, "SAY|MSG=hithere"},
        {"a\rb\nc", true, "SAY|MSG=abc"},
        {"|||", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* input = static_cast<CTextObject*>(app->Object("MnInput"));
        input->SetText(c.typed);
        const size_t mark = Mark();
        if (c.returnKey)
            app->PressKey(VK_RETURN);
        else
            SendEvent("MnSendBut", "LUp");
        EXPECT_EQ(SentSince(mark), c.sent != nullptr ? Lines{c.sent} : Lines{});
        EXPECT_EQ(*input->GetText(), "");
        EXPECT_TRUE(input->IsFocused());  // Return keeps the focus too
    }
}

TEST_F(ChatTest, RecordsBecomeColouredLinesInBothLists)
{
    SendEvent("ComChat", "On");
    SetWaitLimitForTests(500);  // for the sender who never comes
    const int before = LineCount();
    Feed({"SAY|FROM=456|MSG=yo|TO=*", "CHATWHO|TYPE=+|ID=123|TEAM=101", "CHATWHO|TYPE=-|ID=456|TEAM=102",
          "SAY|FROM=999|MSG=who am i|TO=*"});
    if (HasFatalFailure()) return;
    const auto added = Added(before);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0].text, "Bea Rival : yo");
    EXPECT_EQ(added[0].colour, CChat::kSaidColour);
    EXPECT_EQ(added[1].text, "Ann Boss has joined the conversation");
    EXPECT_EQ(added[1].colour, CChat::kJoinedColour);
    EXPECT_EQ(added[2].text, "Bea Rival has left the conversation");
    EXPECT_EQ(added[2].colour, CChat::kLeftColour);
    // A sender whose record never comes is shown by his ID.
    EXPECT_EQ(added[3].text, "999 : who am i");

    // The markers follow: 123 joined, 456 said something and then left.
    CManagerData* ann = FindManager("123");
    CManagerData* bea = FindManager("456");
    EXPECT_EQ(ann->ChatState, "+");
    EXPECT_EQ(bea->ChatState, "-");
    CRecordLock hold(GetUserData()->General);
    EXPECT_TRUE(GetUserData()->General.WhoChanged);
}

TEST_F(ChatTest, DuringACallOnlyTheTwoManagersShowAndLinesAreWhispered)
{
    InCallWith456();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TextOf("PausedmodeMin"), "- 1-2-1        ");

    static_cast<CTextObject*>(app->Object("MnInput"))->SetText("hi");
    SendEvent("MnSendBut", "LUp");
    ASSERT_TRUE(server->WaitForLine("WHISPER|MSG=hi|TO=456"));

    const int before = LineCount();
    Feed({"SAY|FROM=789|MSG=not for you|TO=*", "CHATWHO|TYPE=+|ID=456|TEAM=102", "SAY|FROM=456|MSG=hello|TO=123",
          "CHATWHO|TYPE=-|ID=456|TEAM=102"});
    if (HasFatalFailure()) return;
    const auto added = Added(before);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].text, "Bea Rival : hello");
    EXPECT_EQ(added[1].text, "Bea Rival has hungup");
    EXPECT_EQ(added[1].colour, CChat::kLeftColour);
}

TEST_F(ChatTest, CloseButtonDuringACallClosesAndHangsUp)
{
    InCallWith456();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    const size_t mark = Mark();
    SendEvent("MnClsBut", "LUp");
    EXPECT_EQ(SentSince(mark), (Lines{"CHATCLOSE", "PAGE|MSG=hangup|TO=456"}));
    EXPECT_EQ(g_CallPartner, "");
    EXPECT_EQ(g_ChatBoxState, "Down");
    EXPECT_FALSE(chat->IsOpen());
    EXPECT_EQ(TextOf("CManH"), "Manager: Ann Boss");
    EXPECT_EQ(TextOf("CTeamH"), "Tarnwick Rovers");
}

TEST_F(ChatTest, SwitchingBoxesAndScreensKeepsTheShownBox)
{
    SendEvent("ComChat", "On");
    SendEvent("MnMaxBut", "LUp");
    EXPECT_EQ(chat->GetState(), 1);
    EXPECT_TRUE(Visible("MaxChat"));
    EXPECT_FALSE(Visible("MinChat"));
    EXPECT_TRUE(static_cast<CTextObject*>(app->Object("MxInput"))->IsFocused());

    static_cast<CTextObject*>(app->Object("MxInput"))->SetText("half typed");
    SendEvent("ComChat", "SETSTATE");
    EXPECT_TRUE(Visible("MaxChat"));
    EXPECT_EQ(TextOf("MxInput"), "");

    SendEvent("MxMinBut", "LUp");
    EXPECT_EQ(chat->GetState(), 2);
    EXPECT_TRUE(Visible("MinChat"));
    EXPECT_FALSE(Visible("MaxChat"));
}

TEST_F(ChatTest, DraggingMovesTheBoxUnderThePointerInsideTheMargin)
{
    SendEvent("ComChat", "On");
    CPopUp* box = chat->GetCurrentBox();
    ASSERT_EQ(box->GetWidth(), 200);
    app->MouseMove(600, 540);  // on the box's own background
    app->LeftDown();
    app->MouseMove(300, 200);
    EXPECT_EQ(box->GetX(), 200);
    EXPECT_EQ(box->GetY(), 190);
    app->MouseMove(5, 300);  // inside the 10-pixel margin: stays
    EXPECT_EQ(box->GetX(), 200);
    app->MouseMove(400, 300);
    EXPECT_EQ(box->GetX(), 300);
    app->LeftUp();
    app->MouseMove(500, 300);
    EXPECT_EQ(box->GetX(), 300);  // the release ended the drag
}

TEST_F(ChatTest, EachListKeepsTheNewest500Lines)
{
    CUserData* store = GetUserData();
    {
        CRecordLock hold(store->Chat);
        for (int i = 1; i <= 501; ++i) store->Chat.Rows.push_back({"*", "123", "line " + std::to_string(i)});
    }
    ASSERT_TRUE(WaitUntil([&] {
        app->Step();
        CRecordLock hold(store->Chat);
        return store->Chat.Rows.empty();
    }));
    app->Step();
    for (const char* list : {"MnChatLB", "MxChatLB"}) {
        const auto shown = LinesOf(list);
        ASSERT_EQ(shown.size(), 500u) << list;
        EXPECT_EQ(shown.front().text, "Ann Boss : line 2");
        EXPECT_EQ(shown.back().text, "Ann Boss : line 501");
    }
}

// Scrolled to the newest line, or shown from the oldest as a screen shows the lists, each box
// shows whole lines only: of each line of text (a chat line may wrap to several) either all of
// it or nothing. The test fonts draw solid blocks on
// the boxes' solid backs, so every pixel tells whether text is there.
TEST_F(ChatTest, TheBoxesShowOnlyWholeLinesOfText)
{
    constexpr int kPushed = 40;  // more than either box has room for
    const CColour boxBack(0xFF203040u);
    const std::string wraps = "a message long enough to wrap onto a second line and then onto a third one as well";
    struct Case {
        const char* list;
        const char* opener;  // the event that shows the box
        std::string message;
        size_t wrappedLines;
        bool fromOldest;
    } cases[] = {
        {"MnChatLB", "", "short", 1, false},
        {"MnChatLB", "", wraps, 3, false},
        {"MnChatLB", "", wraps, 3, true},
        {"MxChatLB", "MnMaxBut", "short", 1, false},
        {"MxChatLB", "", wraps + " " + wraps + " " + wraps, 3, false},
        {"MxChatLB", "", "short", 1, true},
    };
    SendEvent("ComChat", "On");
    app->Step();
    CUserData* store = GetUserData();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.fromOldest ? " from the oldest: " : ": ") + c.message);
        if (c.opener[0] != '\0') SendEvent(c.opener, "LUp");
        app->Step();
        CScreenObject* list = app->Object(c.list);
        const int left = list->GetX(), top = list->GetY(), bottom = top + list->GetHeight();
        // Rows of the list's rectangle in which something other than the box's back is drawn.
        auto inked = [&](int from, int to) {
            int rows = 0;
            for (int y = std::max(from, top); y < std::min(to, bottom); ++y)
                for (int x = left; x < left + list->GetWidth(); ++x)
                    if (!(app->BackBufferPixel(x, y) == boxBack)) {
                        ++rows;
                        break;
                    }
            return rows;
        };
        {
            CRecordLock hold(store->Chat);
            for (int i = 0; i < kPushed; ++i) store->Chat.Rows.push_back({"*", "123", c.message});
        }
        ASSERT_TRUE(WaitUntil([&] {
            app->Step();
            CRecordLock hold(store->Chat);
            return store->Chat.Rows.empty();
        }));
        app->Step();
        if (c.fromOldest) {
            list->Show();
            list->Redraw();
        }

        int whole = 0, cut = 0, step = 0;
        const int count = list->GetChildCount();
        for (int i = 0; i < count; ++i) {
            auto* line = dynamic_cast<CChatLine*>(list->GetChild(i));
            ASSERT_NE(line, nullptr);
            const std::string& text = *line->GetText();
            const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
            if (i >= count - kPushed) {
                ASSERT_EQ(size_t(lines), c.wrappedLines) << text;
            }
            step = line->GetHeight() / lines;
            ASSERT_EQ(step * lines, line->GetHeight());
            if (!line->IsVisible()) continue;
            for (int k = 0; k < lines; ++k) {
                const int from = line->GetY() + k * step, to = from + step;
                if (to <= top || from >= bottom) continue;
                if (from >= top && to <= bottom) {
                    ++whole;
                    // All of the text's height: the test font's glyphs are a step less a pixel.
                    EXPECT_EQ(inked(from, to), step - 1) << "the line of text at " << from;
                } else {
                    ++cut;
                    EXPECT_EQ(inked(from, to), 0) << "part of the line of text at " << from << " shows";
                }
            }
        }
        EXPECT_EQ(whole, list->GetHeight() / step) << "as many whole lines as the box has room for";
        EXPECT_EQ(cut, 1) << "the box's edge cuts one line of text";
    }
}

} // namespace

TEST_F(ChatTest, AScreenShownDuringACallShowsOneBoxOrNone)
{
    // The chat was closed while the call went on: the new screen shows neither box.
    g_CallPartner = "456";
    SwitchScreen(kBareScreen, "", "");
    app->Step(2);
    EXPECT_FALSE(Visible("MinChat"));
    EXPECT_FALSE(Visible("MaxChat"));
    g_CallPartner.clear();

    // Answered and open in the small box: only the small box comes back.
    InCallWith456();
    if (HasFatalFailure()) return;
    SwitchScreen(kBareScreen, "", "");
    app->Step(2);
    EXPECT_TRUE(Visible("MinChat"));
    EXPECT_FALSE(Visible("MaxChat"));
}

TEST_F(ChatTest, TypedTextShowsInTheInputLine)
{
    SendEvent("ComChat", "On");
    app->Step();
    app->TypeText("hello there");
    app->Step();
    EXPECT_EQ(TextOf("MnInput"), "hello there");
    auto* input = static_cast<CTextObject*>(app->Object("MnInput"));
    EXPECT_TRUE(input->GetDrawnExtent().m_Drawn) << "the typed text was drawn";
    EXPECT_FALSE(input->TextRunsOver());
}
