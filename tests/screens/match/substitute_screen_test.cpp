// The substitutions pop-up of the match-day screen: dragging players with the mouse between the
// line-up and the bench, and what goes to the server on submit.
#include "match_day_fixture.h"
#include "net/server_comms.h"
#include "screens/match/substitute_screen.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/screen_object.h"

#include <algorithm>
#include <vector>

namespace {

// Places 0 to 10 on the pitch (3 booked, 7 injured), 11 to 14 on the bench, 15 taken off.
const char* const kStatus = "P P P Y P P P I P P P S S S S T S";

struct Substitutions : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        ASSERT_TRUE(w.Drain());
        // The screen and the match ask for the own club. The world's TEAM reply carries no
        // states: were it to come after the squad below, the pop-up would find no bench.
        ASSERT_TRUE(w.world.WaitForReplies());
        SetSquad(gameworld::OwnSquad(), kStatus);
        Open();
    }

    void SetSquad(const std::string& players, const std::string& status)
    {
        w.world.Server().Push(TeamWithStatus(players, status));
        ASSERT_TRUE(WaitUntil([&] {
            return w.OwnField(&CTeamData::PLAYER_STATUS) == status && w.OwnField(&CTeamData::PLAYERS) == players;
        }));
    }

    void Open()
    {
        SendEvent("SubstituteBut", "LUp");
        w.Frame();
        ASSERT_TRUE(Pop()->IsVisible());
    }

    CSubstituteScreen* Pop() { return w.screen->GetSubstitutes(); }

    // The first cell of a row, as the user sees it.
    CScreenObject* Cell(const std::string& name, int column = 2)
    {
        for (const char* list : {"SubsPopUpTeamList", "SubsPopUpSubsList"}) {
            CScreenObject* box = Pop()->FindChild(list);
            for (int i = 0; i < box->GetChildCount(); ++i)
                if (box->GetChild(i)->GetName() == name && column-- == 0) return box->GetChild(i);
        }
        return nullptr;
    }

    std::string Text(const std::string& row, int column) { return *Cell(row, column)->GetText(); }
    std::string Bar(const std::string& row) { return dynamic_cast<CMenuText*>(Cell(row))->GetBackgroundName(); }
    uint32_t Colour(const std::string& row) { return dynamic_cast<CMenuText*>(Cell(row))->GetNormalColour().m_Value; }

    void Click(const std::string& row, bool right = false)
    {
        CScreenObject* cell = Cell(row);
        ASSERT_NE(cell, nullptr) << row;
        const int x = cell->GetX() + cell->GetWidth() / 2, y = cell->GetY() + cell->GetHeight() / 2;
        if (right) w.world.App().RightClick(x, y);
        else w.world.App().LeftClick(x, y);
        w.Frame();
        DeleteDeferredObjects();
    }

    void Drag(const std::vector<std::string>& rows)
    {
        for (const std::string& row : rows) Click(row);
    }

    void Press(const std::string& button)
    {
        CScreenObject* b = Pop()->FindChild(button);
        w.world.App().LeftClick(b->GetX() + b->GetWidth() / 2, b->GetY() + b->GetHeight() / 2);
        w.Frame();
    }

    // The server's lines of this kind since the mark: a request sent after them and answered
    // shows that everything before it has arrived.
    std::vector<std::string> Sent(size_t mark, const std::string& word)
    {
        const size_t marker = w.world.Mark();
        SendToServer("GETTEAM|ID=30");
        EXPECT_TRUE(WaitUntil([&] {
            const auto lines = w.world.LinesSince(marker);
            return std::find(lines.begin(), lines.end(), "GETTEAM|ID=30") != lines.end();
        }));
        std::vector<std::string> lines;
        for (const std::string& line : w.world.LinesSince(mark))
            if (line.rfind(word, 0) == 0) lines.push_back(line);
        return lines;
    }

    MatchDayWorld w;
};

TEST_F(Substitutions, RowsShowPlacesNumbersAndStates)
{
    // 532: GK, then the back five; row 4 holds a "SW" where the table wants a centre-back.
    EXPECT_EQ(Text("0", 0), "GK");
    EXPECT_EQ(Text("0", 1), "1");
    EXPECT_EQ(Text("0", 2), "Player 101");
    EXPECT_EQ(Cell("0", 2)->GetCommandId(), "PLYR=101");
    EXPECT_EQ(Bar("3"), "firstteam\\dataname3y");
    EXPECT_EQ(Bar("7"), "firstteam\\dataname3i");
    EXPECT_EQ(Bar("15"), "firstteam\\dataname3x");
    EXPECT_EQ(Bar("0"), "firstteam\\dataname3");
    EXPECT_EQ(Colour("0"), 0x00000000u);
    EXPECT_EQ(Colour("12"), 0xFF808080u) << "the bench is grey";
    // Bench rows show the player's own first position.
    EXPECT_EQ(Text("11", 0), "GK");
    EXPECT_EQ(Text("12", 0), "RB");
}

TEST_F(Substitutions, PairsGoOutAsOneSubstitution)
{
    size_t mark = w.world.Mark();
    Drag({"12", "3"});
    EXPECT_EQ(Colour("12"), 0xFF00A000u) << "incoming green";
    EXPECT_EQ(Colour("3"), 0xFFA00000u) << "outgoing red";
    Drag({"5", "13"});  // either way round
    // Row 12 is paired already: a second pair for it is ignored, and so is one for row 3.
    Drag({"12", "6"});
    Drag({"14", "3"});
    EXPECT_EQ(Colour("6"), 0x00000000u);
    EXPECT_EQ(Colour("14"), 0xFF808080u);
    // Row 15 was taken off: it can be neither picked up nor dropped on.
    Click("15");
    EXPECT_EQ(Pop()->GetInHandRow(), -1);
    Click("8");
    Click("15");
    EXPECT_EQ(Pop()->GetInHandRow(), 8);
    Click("8");
    EXPECT_EQ(Pop()->GetInHandRow(), -1) << "dropped on his own row he is put back";

    Press("SubsPopUpSubmit");
    EXPECT_FALSE(Pop()->IsVisible());
    const auto sent = Sent(mark, "MATCH");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "MATCHSUBSTITUTE|ADD=113 114 |ID=77|REMOVE=104 106 ");
}

TEST_F(Substitutions, ASwapSendsTheNewOrderAndNoPairs)
{
    CTeamData* club = GetMyTeam();
    const std::vector<int32_t> before = [&] { CRecordLock hold(*club); return club->PlayerIDs; }();
    Drag({"12", "3"});
    Drag({"2", "4"});
    // The places stay, the players move: row 2 wants a "CD" and now holds the "SW".
    EXPECT_EQ(Text("2", 0), "CD");
    EXPECT_EQ(Text("2", 2), "Player 105");
    EXPECT_EQ(dynamic_cast<CMenuText*>(Cell("2", 0))->GetBackgroundName(), "firstteam\\data1_over");
    EXPECT_EQ(Text("4", 2), "Player 103");
    // Once the order has changed no pair is made.
    Drag({"13", "5"});
    EXPECT_EQ(Colour("13"), 0xFF808080u);
    {
        CRecordLock hold(*club);
        EXPECT_EQ(club->PlayerIDs, before) << "the swap stays in the pop-up";
    }

    size_t mark = w.world.Mark();
    Press("SubsPopUpSubmit");
    const auto sent = Sent(mark, "MATCH");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "MATCHTACTICS|AGGRESSION=3|FORMATION=532|ID=77|PLAYERS=101 102 105 104 103 106 107 108 109 "
                       "110 111 |STYLE=DE");
}

TEST_F(Substitutions, WithdrawnPairsAndDiscardsSendNothing)
{
    CTeamData* club = GetMyTeam();
    const std::vector<int32_t> before = [&] { CRecordLock hold(*club); return club->PlayerIDs; }();
    size_t mark = w.world.Mark();
    Drag({"12", "3"});
    Drag({"12", "3"});
    EXPECT_EQ(Colour("12"), 0xFF808080u) << "the same pair again withdraws it";
    Press("SubsPopUpSubmit");
    EXPECT_FALSE(Pop()->IsVisible()) << "nothing pending closes all the same";
    EXPECT_FALSE(w.screen->IsRequestPending());

    Open();
    Drag({"1", "9"});
    Press("SubsPopUpDiscard");
    EXPECT_FALSE(Pop()->IsVisible());
    EXPECT_TRUE(Sent(mark, "MATCH").empty());
    CRecordLock hold(*club);
    EXPECT_EQ(club->PlayerIDs, before);
}

TEST_F(Substitutions, RightButtonPutsBackOrOpensThePlayer)
{
    Click("13");
    ASSERT_EQ(Pop()->GetInHandRow(), 13);
    EXPECT_TRUE(Pop()->FindChild("InHandPopUp")->IsVisible());
    EXPECT_EQ(*Pop()->FindChild("InHandName")->GetText(), "Player 114");
    // The name rides beside the pointer.
    w.world.App().MouseMove(300, 200);
    w.Frame();
    EXPECT_EQ(Pop()->FindChild("InHandPopUp")->GetX(), 310);
    Click("4", true);
    EXPECT_EQ(Pop()->GetInHandRow(), -1);
    EXPECT_FALSE(Pop()->FindChild("InHandPopUp")->IsVisible());
    EXPECT_FALSE(FindObject("ShowPlayerScr")->IsVisible()) << "putting back opens nothing";

    Click("12", true);
    EXPECT_TRUE(FindObject("ShowPlayerScr")->IsVisible()) << "PLYR=113 opens the player pop-up";
}

TEST_F(Substitutions, AShortSquadLeavesEmptyRows)
{
    SendEvent("SubsPopUpDiscard", "LUp");
    SetSquad("101 102 103 104 105 106 107 108 109 110 111 112", "P P P P P P P P P P P S");
    Open();
    EXPECT_EQ(Text("11", 2), "Player 112");
    for (int row = 12; row < 16; ++row) {
        const std::string name = "Empty" + std::to_string(row);
        ASSERT_NE(Cell(name), nullptr) << row;
        EXPECT_EQ(*Cell(name)->GetText(), " ");
        EXPECT_EQ(Cell(std::to_string(row)), nullptr) << "no row to click";
    }
    Click("11");
    EXPECT_EQ(Pop()->GetInHandRow(), 11);
}

} // namespace
