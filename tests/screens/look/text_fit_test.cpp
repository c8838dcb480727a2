// Every in-game screen and the frame's pop-ups, offline on the sample club as a user who chose
// WORK OFFLINE sees them: no text object's drawn text may run past its own rectangle (where the
// clip would cut it off mid-letter).
#include "screens/login/login_fixture.h"

#include "data/accessors.h"
#include "data/server_data.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>

namespace {

std::string FirstSquadPlayer()
{
    CTeamData* team = GetMyTeam();
    CRecordLock hold(*team);
    std::istringstream ids(team->PLAYERS);
    std::string id;
    ids >> id;
    return id;
}

struct Overrun {
    std::string screen, name, text;
    int left, top, right, bottom, width, height;
    bool caption = false;
};

void Collect(CScreenObject* object, const std::string& screen, std::vector<Overrun>& out)
{
    if (object == nullptr || !object->IsVisible()) return;
    if (auto* text = dynamic_cast<CTextObject*>(object); text != nullptr && text->TextRunsOver()) {
        const auto& e = text->GetDrawnExtent();
        out.push_back({screen, text->GetName(), *text->GetText(), e.m_Left, e.m_Top, e.m_Right, e.m_Bottom,
                       text->GetWidth(), text->GetHeight()});
    }
    if (auto* button = dynamic_cast<CSelectButton*>(object); button != nullptr && !button->CaptionFits())
        out.push_back({screen, button->GetName(), *button->GetText(), 0, 0, 0, 0, button->GetWidth(),
                       button->GetHeight(), true});
    for (int i = 0; i < object->GetChildCount(); ++i) Collect(object->GetChild(i), screen, out);
}

class TextFit : public testing::Test {
protected:
    void SetUp() override
    {
        SetWaitLimitForTests(200);
        ClickOn(m_Fx.app, "offlineBut");
        ASSERT_EQ(m_Fx.app.CurrentScreen(), "HomeScr");
    }
    void TearDown() override { SetWaitLimitForTests(30000); }

    // Draws the whole current screen and notes every text cut by its own box.
    void Look(const std::string& what)
    {
        m_Fx.app.Step(3);
        FullRedraw();
        Collect(GetCurrentScreen(), what, m_Found);
        CScreenObject* frame = FindObject("CommonScr");
        if (frame != nullptr && frame != GetCurrentScreen()) Collect(frame, what, m_Found);
    }
    void Visit(const std::string& screen)
    {
        SwitchScreen(screen, "", "");
        m_Fx.app.Step(2);
        Look(screen);
    }
    void Check()
    {
        std::ostringstream failed;
        std::set<std::string> seen;
        for (const Overrun& o : m_Found) {
            std::ostringstream line;
            line << o.screen << ": " << o.name << " \"" << o.text << "\" ";
            if (o.caption)
                line << "is a caption wider than its button of " << o.width << " x " << o.height << "\n";
            else
                line << "drawn over " << o.left << ".." << o.right << " x " << o.top << ".." << o.bottom
                     << " in a box of " << o.width << " x " << o.height << "\n";
            if (!seen.insert(line.str()).second) continue;
            failed << line.str();
        }
        EXPECT_EQ(failed.str(), "");
    }

    LoginApp m_Fx;
    std::vector<Overrun> m_Found;
};

} // namespace

TEST_F(TextFit, EveryScreenOffline)
{
    for (const char* screen : {"HomeScr", "FirstTeamScr", "TacticsScr", "SquadScr", "TrainingScr", "TablesScr",
                               "TeamOfWeekScr", "CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr",
                               "FixtureScr", "FriendlyScr", "CharityScr", "EmailScr", "FPlyrScr", "DiaryScr",
                               "NewsScr", "MatchStatsScr", "HeadToHeadScr", "HalfTimeScr", "MatchDayScr"})
        Visit(screen);
    Check();
}

TEST_F(TextFit, FindPlayerHeadsItsColumnWithEveryAttribute)
{
    // A scout names the chosen attribute over its column; the screen's own showing does not.
    Visit("FPlyrScr");
    for (int i = 0; i < 12; ++i) {
        SendEvent("AttrButRht", "LUp");
        SendEvent("ScoutBut", "LUp");
        m_Fx.app.Step();
        GetCurrentScreen()->Redraw();
        CScreenObject* heading = GetCurrentScreen()->FindChild("But5");
        ASSERT_NE(heading, nullptr);
        Collect(GetCurrentScreen(), "FPlyrScr scouting by " + *heading->GetText(), m_Found);
    }
    EXPECT_EQ(*GetCurrentScreen()->FindChild("But5")->GetText(), "SETPLAYS") << "every attribute was chosen";
    Check();
}

TEST_F(TextFit, TheFramesPopUps)
{
    AppHarness& app = m_Fx.app;
    // The menu unrolled, then a help bubble.
    ClickOn(app, "MenuButton");
    app.Step(15);
    Look("menu");
    ClickOn(app, "MenuButton");
    app.Step(15);
    app.MouseMove(700, 500);
    SendEvent("OpenHelp", "Select a screen in the game and move to it");
    Look("help bubble");
    SendEvent("CloseHelp", "");

    // The boxes that ask for an answer (offline, QUIT leaves at once: the box is shown as such).
    for (const char* box : {"QuitBoxPopup", "Unpop", "Un2pop"}) {
        SendEvent(box, "ON");
        Look(box);
        SendEvent(box, "OFF");
    }
    SendEvent("ERROR_MESSAGE", "TurnOn");
    SendEvent("ERROR_MESSAGE", "ChangeText=Your offer could not be sent: the player has already signed elsewhere.");
    Look("error box");
    SendEvent("ERROR_MESSAGE", "TurnOff");

    SendEvent("OpenWait", "look");
    Look("wait box");
    SendEvent("CloseWait", "look");

    // Both chat boxes.
    SendEvent("ComChat", "On");
    Look("small chat");
    SendEvent("MnMaxBut", "LUp");
    Look("large chat");
    SendEvent("MxClsBut", "LUp");

    // A player of the sample squad and the own club.
    SendEvent("CMDID", "PLYR=" + FirstSquadPlayer());
    Look("player pop-up");
    SendEvent("ShowPlayerClose", "LUp");
    SendEvent("CMDID", "TEAM=101");
    Look("club pop-up");
    SendEvent("ViewClubClose", "LUp");
    Check();
}

TEST_F(TextFit, EveryDivisionOfTheTablesAndTheTeamOfTheWeek)
{
    // Offline the tables hold what the copy kept; a division without rows says so in one line
    // that fits, rather than showing an empty grid.
    Visit("TablesScr");
    int empty = 0;
    for (const char* tab : {"PremTab", "Div1Tab", "Div2Tab", "Div3Tab", "Div4Tab"}) {
        ClickOn(m_Fx.app, tab);
        Look(std::string("TablesScr ") + tab);
        for (int d = 0; d < 5; ++d) {
            auto* list = dynamic_cast<CListBox*>(GetCurrentScreen()->FindChild("DivisionLB" + std::to_string(d)));
            ASSERT_NE(list, nullptr);
            if (!list->IsVisible() || list->GetChildCount() > 0) continue;
            ++empty;
            auto* note = dynamic_cast<CListNote*>(GetCurrentScreen()->FindChild("DivisionNote" + std::to_string(d)));
            ASSERT_NE(note, nullptr) << tab << ": an empty division says nothing";
            EXPECT_TRUE(note->IsShowing()) << tab;
            EXPECT_EQ(note->GetNoteText().find('\n'), std::string::npos) << tab;
        }
    }
    EXPECT_GT(empty, 0) << "the sample copy keeps every division: no empty one was looked at";

    // Nothing of the week has come offline: one line over the pitch stands for the eleven places.
    Visit("TeamOfWeekScr");
    CScreenObject* note = GetCurrentScreen()->FindChild("TOWNote");
    ASSERT_NE(note, nullptr) << "an empty division shows its eleven empty places";
    EXPECT_TRUE(note->IsVisible());
    EXPECT_EQ(*note->GetText(), "No Data Yet");
    for (int n = 0; n < 11; ++n)
        for (const char* part : {"TOWName", "TOWTeamName", "box"})
            EXPECT_FALSE(GetCurrentScreen()->FindChild(part + std::to_string(n))->IsVisible()) << part << n;
    auto* text = dynamic_cast<CTextObject*>(note);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->GetDrawnExtent().m_Drawn);
    EXPECT_LE(text->GetDrawnExtent().m_Bottom - text->GetDrawnExtent().m_Top, text->GetHeight()) << "one line";
    Check();
}
