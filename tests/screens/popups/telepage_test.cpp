// Calls between managers through the frame's header, driven by PAGE lines from the scripted
// game server and by the user's clicks: ringing, answering, confirming, hanging up.
#include "platform/clock.h"
#include "popup_fixture.h"
#include "screens/frame/call_state.h"
#include "screens/frame/chat.h"
#include "ui/static_graphic.h"

namespace {

class TelepageTest : public PopupTest {
protected:
    void SetUp() override
    {
        LogIn();
        if (HasFatalFailure()) return;
        Store("MANAGER|ID=456|TEAM=102|NAME=Bea Rival");
        Pass(60000);  // the ticker's welcome text runs off the strip
    }

    // Pushes a PAGE line and waits until the store holds it.
    void Queue(const std::string& line)
    {
        server->Push(line);
        ASSERT_TRUE(WaitUntil([&] {
            CNewsFlashData& news = GetUserData()->NewsFlash;
            CRecordLock hold(news);
            return news.Rows.size() == 1;
        }));
    }
    // The same, then runs frames until the ticker has handed it to the frame.
    void Page(const std::string& line)
    {
        Queue(line);
        if (HasFatalFailure()) return;
        Pass(60000);
        app->Step();
    }

    std::string Picture(const std::string& name) const
    {
        auto* picture = dynamic_cast<CStaticGraphic*>(app->Object(name));
        return picture != nullptr ? picture->GetGraphicName() : "<none>";
    }
    bool ChatOpen() const { return dynamic_cast<CChat*>(app->Object("ComChat"))->IsOpen(); }

    void ExpectIdleHeader()
    {
        EXPECT_EQ(Picture("TeamHead"), "generic\\team_header");
        EXPECT_EQ(Picture("CShrtH"), "shirts\\EN\\Tarnwick Rovers_Home");
        EXPECT_EQ(Picture("CShrtA"), "shirts\\EN\\Tarnwick Rovers_Away");
        EXPECT_EQ(TextOf("CTeamH"), "Tarnwick Rovers");
        EXPECT_EQ(TextOf("CManH"), "Manager: Ann Boss");
        EXPECT_EQ(g_CallRinging, 0);
    }
};

TEST_F(TelepageTest, ACallRingsAndIsAnsweredWithTheHomeShirt)
{
    Page("PAGE|FROM=456|MSG=calling");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Picture("TeamHead"), "generic\\team_header_red");
    EXPECT_EQ(Picture("CShrtH"), "generic\\answer");
    EXPECT_EQ(Picture("CShrtA"), "generic\\hangup");
    EXPECT_EQ(TextOf("CTeamH"), "Bea Rival");
    EXPECT_EQ(TextOf("CManH"), "Hollin Bridge United");
    EXPECT_EQ(g_CallRinging, 1);
    EXPECT_EQ(g_CallPartner, "456");
    EXPECT_EQ(g_ChatBoxState, "Up");

    const size_t mark = Mark();
    SendEvent("CShrtH", "LUp");
    EXPECT_EQ(SentSince(mark), Lines{"PAGE|MSG=pickup|TO=456"});
    ExpectIdleHeader();
    EXPECT_EQ(g_CallPartner, "456");
    EXPECT_FALSE(ChatOpen());  // it opens when the caller confirms

    const size_t confirmed = Mark();
    Page("PAGE|FROM=456|MSG=answering");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ChatOpen());
    EXPECT_EQ(TextOf("PausedmodeMin"), "- 1-2-1        ");
    EXPECT_EQ(SentSince(confirmed), Lines{"CHATOPEN"});
}

TEST_F(TelepageTest, TheCalledSidesPickupIsConfirmedAndOpensTheChat)
{
    // Placed from the home screen: the request, the header's ring and the partner.
    SendToServer("PAGE|TO=456|MSG=calling");
    SendEvent("TELEPAGING", "IMcalling");
    g_CallPartner = "456";
    ASSERT_TRUE(server->WaitForLine("PAGE|MSG=calling|TO=456"));
    EXPECT_EQ(Picture("TeamHead"), "generic\\team_header_red");
    EXPECT_EQ(TextOf("CTeamH"), "Tarnwick Rovers");  // own texts stay while calling
    EXPECT_EQ(g_CallRinging, 1);

    const size_t mark = Mark();
    Page("PAGE|FROM=456|MSG=pickup");
    if (HasFatalFailure()) return;
    EXPECT_EQ(SentSince(mark), (Lines{"PAGE|MSG=answering|TO=456", "CHATOPEN"}));
    EXPECT_TRUE(ChatOpen());
    EXPECT_EQ(g_CallRinging, 0);
    EXPECT_EQ(g_CallPartner, "456");
}

TEST_F(TelepageTest, HangingUpWhileRingingAndReceivingAHangup)
{
    struct Case {
        const char* target;  // the header object released, or nullptr for a received hangup
        Lines sent;
    } cases[] = {
        {"CShrtA", {"PAGE|MSG=hangup|TO=456"}},
        {"TeamHead", {"PAGE|MSG=hangup|TO=456"}},
        {"CManH", {"PAGE|MSG=hangup|TO=456"}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target != nullptr ? c.target : "received");
        Page("PAGE|FROM=456|MSG=calling");
        if (HasFatalFailure()) return;
        ASSERT_EQ(g_CallRinging, 1);
        const size_t mark = Mark();
        if (c.target != nullptr)
            SendEvent(c.target, "LUp");
        else
            Page("PAGE|FROM=456|MSG=hangup");
        EXPECT_EQ(SentSince(mark), c.sent);
        ExpectIdleHeader();
        EXPECT_EQ(g_CallPartner, "");
        EXPECT_EQ(g_ChatBoxState, "Down");
    }
    // Without a ring the header's releases do nothing.
    const size_t mark = Mark();
    SendEvent("CShrtH", "LUp");
    SendEvent("CShrtA", "LUp");
    EXPECT_EQ(SentSince(mark), Lines{});
}

TEST_F(TelepageTest, AScreenChangeAnswersARingingCall)
{
    Page("PAGE|FROM=456|MSG=calling");
    if (HasFatalFailure()) return;
    const size_t mark = Mark();
    SwitchScreen("SquadScr", "", "");
    app->Step();
    ASSERT_EQ(app->CurrentScreen(), "SquadScr");
    // The squad screen asks for its club as it shows; only the call's own traffic counts here.
    Lines calls = SentSince(mark);
    std::erase_if(calls, [](const std::string& line) { return line.rfind("PAGE|", 0) != 0; });
    EXPECT_EQ(calls, Lines{"PAGE|MSG=pickup|TO=456"});
    ExpectIdleHeader();
}

TEST_F(TelepageTest, TheCallerIsTheMessageLessTheCallWord)
{
    // Manager 1234 is unknown to the store: the header names him by his ID.
    SetWaitLimitForTests(500);
    Page("PAGE|FROM=1234|MSG=calling");
    if (HasFatalFailure()) return;
    EXPECT_EQ(g_CallPartner, "1234");
    EXPECT_EQ(TextOf("CTeamH"), "1234");
    const size_t mark = Mark();
    SendEvent("CShrtA", "LUp");
    EXPECT_EQ(SentSince(mark), Lines{"PAGE|MSG=hangup|TO=1234"});
}

TEST_F(TelepageTest, ACallQueuedBeforeTheCallersRecordDoesNotStall)
{
    // While the frame waits for the caller's record, the network thread goes on storing the
    // lines behind the call, the caller's record among them.
    Queue("PAGE|FROM=555|MSG=calling");
    if (HasFatalFailure()) return;
    SetWaitLimitForTests(10000);
    // Usually still on their way when the frame takes the call and waits.
    server->Push("NEWSFLASH|TYPE=TEXT|Msg=queued behind the call");
    server->Push("MANAGER|ID=555|TEAM=104|NAME=Dee Fourth");
    const uint32_t start = GetTime();
    Pass(60000);
    app->Step();
    EXPECT_EQ(TextOf("CTeamH"), "Dee Fourth");
    EXPECT_EQ(TextOf("CManH"), "Stennick Town");
    EXPECT_LT(GetTime() - start, 9000u);
}

TEST_F(TelepageTest, TheRingingPlateFlashesEveryHalfSecond)
{
    Page("PAGE|FROM=456|MSG=calling");
    if (HasFatalFailure()) return;
    const char* plates[] = {"generic\\team_header", "generic\\team_header_red", "generic\\team_header"};
    for (const char* plate : plates) {
        g_RingFlashTime = GetTime() - 501;
        app->Step();
        EXPECT_EQ(Picture("TeamHead"), plate);
    }
    g_RingFlashTime = GetTime();
    app->Step();
    EXPECT_EQ(Picture("TeamHead"), plates[2]);  // not yet half a second
}

} // namespace
