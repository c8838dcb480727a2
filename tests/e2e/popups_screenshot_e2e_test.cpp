// Screenshots under Xvfb of the frame's chat window (both boxes), the news ticker, the ringing
// call header, a goalkeeper's card, the club pop-up and the outbox, on the home screen
// against the scripted server, checked by pixel probes of the built pictures.
#include "screens/frame/frame_app.h"
#include "platform/clock.h"
#include "screens/frame/call_state.h"
#include "screens/frame/news_flash.h"

#include <gtest/gtest.h>

#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_POPUPS_SHOT";

// Colours of the pictures (assets/pictures.txt).
constexpr CColour kGold(0xFFC8A040u), kRedPlateEdge(0xFFFFD060u), kAnswer(0xFF2A9A34u), kKeeperBox(0xFF1E3C2Au),
    kNameBar(0xFF2D4A7Eu), kEuBar(0xFF24406Eu);

// Passes the tick clock on by `ms` in one main-loop pass.
void Pass(FrameApp& app, unsigned ms)
{
    g_LastTickTime -= ms;
    app.App().Step();
}

// The shot of one pop-up beside the run's own picture: "popups.bmp" -> "popups-chat.bmp".
std::string Beside(const std::string& path, const std::string& what)
{
    std::string other = path;
    other.replace(other.rfind(".bmp"), 4, "-" + what + ".bmp");
    return other;
}

std::string Table(const std::string& header, const std::string& row)
{
    return "PLAYER\n" + header + "\n" + row + "\n.";
}

testnet::TestScript PopupsServer()
{
    const std::string header = "ID|TEAM|NAME|SQUAD_NUMBER|POSITION|NATIONALITY|SKILL|CONDITION|FORM|AGE|WEIGHT|"
                               "HEIGHT|VALUE|PRICE|CONTRACT_STATUS|CONTRACT_EXPIRES|DATE_JOINED|PREV_TEAM|FEE_PAID|"
                               "APPEARANCES|GOALS|TGOALS|YCARDS|RCARDS|SUSPCOUNT|INJCOUNT|SHOTSTOPPING|POSITIONING|"
                               "CROSSES|DRIBBLING|COMMITMENT|INFLUENCE|SETPLAYS|HEADING|SPEED|EU_STATUS";
    return FrameLoginChain()
        .Respond(testnet::Exact("GETPLAYER|ID=1001 "),
                 {Table(header, "1001|7|Adam Ashby|1|GK|EN|72|90|7|29|182|74|1500|1800|U|1078099200|983448000|"
                                "103|450|31|0|0|2|0|0|1|81|77|69|30|80|62|41|55|48|Y")})
        .Respond(testnet::Exact("GETTEAM|ID=102"),
                 {"TEAM|ID=102|MANAGER=m2|NAME=Hollin Bridge United|NATIONALITY=EN|STADIUM=5|DIVISION=D1|"
                  "CHAIRMAN=Sir Reginald Moss|FORMATION=442|PLAYERS=2001 2002 2003"})
        .Respond(testnet::Exact("GETMANAGER|ID=m2"), {"MANAGER|ID=m2|TEAM=102|NAME=Dee Hartley"})
        .Respond(testnet::Exact("GETSTADIUM|ID=5"), {"STADIUM|ID=5|NAME=Bridge Park|CAPACITY=31"})
        .Respond(testnet::Exact("GETPLAYER|ID=2001 2002 2003 "),
                 {"PLAYER\nID|TEAM|NAME|SQUAD_NUMBER|POSITION|SKILL|FORM|GOALS|TGOALS|EU_STATUS\n"
                  "2001|102|Owen Caldwell|1|GK|70|6|0|0|Y\n2002|102|Ben Doherty|5|D C|64|7|2|1|N\n"
                  "2003|102|Ewan Irvine|9|F C|78|8|12|3|Y\n."})
        .Respond(testnet::Exact("GETPLAYER|ID=2001 "), {Table("ID|TEAM|NAME", "2001|102|Owen Caldwell")});
}

void Shots(const std::string& path)
{
    AppOptions options = FrameAppOptions();
    options.files["Data/PLAYERID.TXT"] = ReadFileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/Data/PLAYERID.TXT");
    FrameApp app(options);
    app.Online(PopupsServer());
    // A quiet screen of the test's own with a background behind the frame, as every real
    // screen has, so that only the pop-ups change the picture.
    auto* screen = new CScreen("PopupShotScr");
    screen->AddChild(new CStaticGraphic("ShotBack", "generic\\background", 0, 0));
    screen->AddChild(FindObject("CommonScr"));
    RegisterScreen(screen);
    app.Enter("PopupShotScr");
    testnet::TestServer& server = app.Server();
    server.Push("MANAGER|ID=m2|TEAM=102|NAME=Dee Hartley");
    ASSERT_TRUE(app.StepUntil([] { return FindManager("m2") != nullptr; }));

    // Chat: room lines in the small box, then the large one.
    SendEvent("ChatBut", "LUp");
    for (const char* line : {"CHATWHO|TYPE=+|ID=m2|TEAM=102", "SAY|FROM=m2|MSG=Anyone for a friendly on Saturday?|TO=*",
                             "SAY|FROM=m1|MSG=Yes - my reserves need a game.|TO=*", "CHATWHO|TYPE=-|ID=m2|TEAM=102"})
        server.Push(line);
    ASSERT_TRUE(app.StepUntil([&] { return app.App().Object("MnChatLB")->GetChildCount() == 4; }));
    ShootAndProbe(app.App(), {{"small box's gold edge", 590, 470, kGold}}, Beside(path, "chat-small"));
    SendEvent("MnMaxBut", "LUp");
    ShootAndProbe(app.App(), {{"large box's gold edge", 150, 300, kGold}}, Beside(path, "chat-large"));
    SendEvent("MxClsBut", "LUp");

    // Ticker: a goal, 400 pixels into the strip.
    Pass(app, 60000);
    server.Push("NEWSFLASH|TYPE=GOAL|TEAM1=101|TEAM2=102|PLAYER=1009|SCORE1=1|SCORE2=0|SIDE=H|GOALTYPE=G|TIME=1380");
    ASSERT_TRUE(app.StepUntil([&] {
        auto* ticker = dynamic_cast<CNewsFlash*>(app.App().Object("NewsFlash"));
        return ticker->GetTickerText().find("Irvine") != std::string::npos;
    }));
    Pass(app, 2500);
    ShootAndProbe(app.App(), {}, Beside(path, "ticker"));
    Shot shot;
    ASSERT_TRUE(TakeShot(shot));
    bool text = false;
    for (int x = 0; x < 800 && !text; ++x)
        for (int y = 566; y < 596 && !text; ++y) text = (shot.At(x, y) & 0xE0E0E0u) == 0xE0E0E0u;
    EXPECT_TRUE(text) << "no white ticker text on the strip";

    // A call rings.
    Pass(app, 60000);
    server.Push("PAGE|FROM=m2|MSG=calling");
    ASSERT_TRUE(app.StepUntil([] { return g_CallRinging != 0; }));
    g_RingFlashTime = GetTime() + 60000;  // hold the red plate for the picture
    ShootAndProbe(app.App(), {{"red plate's edge", 5, 30, kRedPlateEdge}, {"answer shirt", 234, 48, kAnswer}}, Beside(path, "ringing"));
    SendEvent("CShrtA", "LUp");

    // A goalkeeper's card.
    SendEvent("CMDID", "PLYR=1001");
    ShootAndProbe(app.App(), {{"card's gold edge", 121, 300, kGold}, {"keeper's box", 400, 84, kKeeperBox}}, Beside(path, "keeper-card"));
    SendEvent("ShowPlayerClose", "LUp");

    // Another club, its second player pressed: blue text on the cell's own picture.
    SendEvent("CMDID", "TEAM=102");
    SendEvent("VCName1", "LDwn");
    ShootAndProbe(app.App(), {{"club box's gold edge", 101, 300, kGold}, {"name cell", 348, 245, kNameBar},
                   {"pressed name cell", 348, 267, kNameBar},
                   {"EU cell", 640, 245, kEuBar}}, Beside(path, "club"));
    SendEvent("ViewClubClose", "LUp");

    // The outbox of an offer.
    SendEvent("CMDID", "PLYR=1001");
    SendEvent("ShowPlayerClose", "LUp");
    server.Push("RESOURCE|ID=90|TYPE=TEXT|DATA=Offer [command:RENEW]Adam Ashby a new contract for "
                "[input number:CONTRACT] years at [input money:VALUE] a year.");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("OutboxPopup"); }));
    ShootAndProbe(app.App(), {{"outbox's edge", 191, 300, kGold}}, path);
}

const char* ShotPath()
{
    const char* path = std::getenv(kShotVariable);
    return path != nullptr && path[0] != '\0' ? path : nullptr;
}

} // namespace

TEST(PopupsScreenshotE2E, ChatTickerCallCardsAndOutbox)
{
    if (const char* path = ShotPath()) return Shots(path);
    RunSelfUnderXvfb(kShotVariable, "PopupsScreenshotE2E.ChatTickerCallCardsAndOutbox", "popups");
}
