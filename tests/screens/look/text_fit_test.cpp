// Every in-game screen and the frame's pop-ups, offline on the sample club as a user who chose
// WORK OFFLINE sees them: no text object's drawn text may run past its own rectangle (where the
// clip would cut it off mid-letter).
#include "screens/login/login_fixture.h"
#include "support/wait_until.h"

#include "data/accessors.h"
#include "data/server_data.h"
#include "data/user_data.h"
#include "platform/font.h"
#include "platform/window.h"
#include "ui/choice_buttons.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/list_box.h"
#include "ui/list_note.h"
#include "ui/popup.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    std::string under;  // the widget drawn over the text
    bool offScreen = false;
};

// The text's drawn glyphs on the screen.
struct Span {
    int left, top, right, bottom;
};

Span DrawnSpan(CTextObject* text)
{
    const auto& e = text->GetDrawnExtent();
    return {text->GetX() + e.m_Left, text->GetY() + e.m_Top, text->GetX() + e.m_Right, text->GetY() + e.m_Bottom};
}

bool Covers(const CScreenObject* widget, const Span& s)
{
    return widget != nullptr && widget->IsVisible() && s.left < widget->GetX() + widget->GetWidth() &&
           s.right > widget->GetX() && s.top < widget->GetY() + widget->GetHeight() && s.bottom > widget->GetY();
}

// A cycler's value must stand between its arrows, not run under them.
void CollectCycler(CListButton* cycler, const std::string& screen, std::vector<Overrun>& out)
{
    CTextObject* label = cycler->GetLabel();
    if (label == nullptr || !label->IsVisible() || !label->GetDrawnExtent().m_Drawn) return;
    const Span s = DrawnSpan(label);
    for (const char* side : {"Lft", "Rht"}) {
        CScreenObject* arrow = cycler->FindChild(cycler->GetName() + side);
        if (Covers(arrow, s))
            out.push_back({screen, label->GetName(), *label->GetText(), s.left, s.top, s.right, s.bottom,
                           label->GetWidth(), label->GetHeight(), false, arrow->GetName()});
    }
}

void Collect(CScreenObject* object, const std::string& screen, std::vector<Overrun>& out)
{
    if (object == nullptr || !object->IsVisible()) return;
    if (auto* text = dynamic_cast<CTextObject*>(object); text != nullptr && text->TextRunsOver()) {
        const auto& e = text->GetDrawnExtent();
        out.push_back({screen, text->GetName(), *text->GetText(), e.m_Left, e.m_Top, e.m_Right, e.m_Bottom,
                       text->GetWidth(), text->GetHeight(), false, ""});
    }
    if (auto* cycler = dynamic_cast<CListButton*>(object)) CollectCycler(cycler, screen, out);
    if (auto* button = dynamic_cast<CSelectButton*>(object); button != nullptr && !button->CaptionFits())
        out.push_back({screen, button->GetName(), *button->GetText(), 0, 0, 0, 0, button->GetWidth(),
                       button->GetHeight(), true, ""});
    // A button whose picture runs off the picture is cut at the window's edge, caption and all.
    if (auto* button = dynamic_cast<CSelectButton*>(object); button != nullptr && button->GetWidth() > 0) {
        const int left = button->GetX(), top = button->GetY();
        const int right = left + button->GetWidth(), bottom = top + button->GetHeight();
        if (left < 0 || top < 0 || right > GetScreenWidth() || bottom > GetScreenHeight())
            out.push_back({screen, button->GetName(), *button->GetText(), left, top, right, bottom, button->GetWidth(),
                           button->GetHeight(), false, "", true});
    }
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
        if (m_WithFrame && frame != nullptr && frame != GetCurrentScreen()) Collect(frame, what, m_Found);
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
            else if (o.offScreen)
                line << "is a button over " << o.left << ".." << o.right << " x " << o.top << ".." << o.bottom
                     << ", past the screen's edge\n";
            else if (!o.under.empty())
                line << "drawn over " << o.left << ".." << o.right << " x " << o.top << ".." << o.bottom << " runs under "
                     << o.under << "\n";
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
    bool m_WithFrame = true;
};

// Where the outbox's fields stand against its sentence: each field on one line of the prose,
// after the last word before it and inside the box. Empty when all is well.
std::string FieldFaults(CScreenObject* list)
{
    std::ostringstream out;
    CTextObject* before = nullptr;
    for (int i = 0; i < list->GetChildCount(); ++i) {
        CScreenObject* item = list->GetChild(i);
        auto* text = dynamic_cast<CTextObject*>(item);
        const bool prose = text != nullptr && (item->GetName() == "PreOutTxt" || item->GetName() == "OutTxt");
        if (prose) {
            before = text;
            continue;
        }
        if (item->GetX() + item->GetWidth() > list->GetX() + list->GetWidth())
            out << item->GetName() << " runs out of the box\n";
        if (before == nullptr) continue;
        const CFont* font = GetFont("mbRoman16");
        const int pitch = CTextObject::GetFontHeight(font) + 1;
        if (item->GetHeight() > pitch)
            out << item->GetName() << " is " << item->GetHeight() << " high, taller than a line of " << pitch << "\n";
        const int lineTop = before->GetY() + before->GetTextEndY();
        const bool sameLine = item->GetY() == lineTop;
        // The prose is drawn 4 pixels in; its pen ends after the last word and its blank.
        if (sameLine && item->GetX() < before->GetX() + 4 + before->GetTextEndX())
            out << item->GetName() << " at " << item->GetX() << " covers the prose ending at "
                << before->GetX() + 4 + before->GetTextEndX() << "\n";
        if (!sameLine && item->GetY() < before->GetY() + before->GetHeight())
            out << item->GetName() << " overlaps the lines above it\n";
    }
    return out.str();
}

// The login screen itself, before any road is taken.
class TextFitOnLogin : public TextFit {
protected:
    void SetUp() override
    {
        SetWaitLimitForTests(200);
        m_WithFrame = false;  // no in-game frame around the login screen
    }
};

} // namespace

TEST_F(TextFitOnLogin, OptionsPanelsWithEveryChoice)
{
    ASSERT_EQ(m_Fx.app.CurrentScreen(), "LoginScr");
    ClickOn(m_Fx.app, "OptionsBut");
    ClickOn(m_Fx.app, "ExtraOptionsBut");
    for (const char* cycler : {"WINDOW", "SOUND", "Help", "COLOUR", "PROXY1", "PROXY2"})
        for (int step = 0; step < 3; ++step) {
            Look(std::string("login options, ") + cycler + " stepped " + std::to_string(step));
            SendEvent(std::string(cycler) + "Rht", "LUp");
        }
    Check();
}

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

TEST_F(TextFit, TheOutboxFormStandsItsFieldsInTheSentence)
{
    // The player's card first: the form's money fields take his value.
    SendEvent("CMDID", "PLYR=" + FirstSquadPlayer());
    SendEvent("ShowPlayerClose", "LUp");
    const char* forms[] = {
        "Offer [command:RENEW][var:PLAYER] a new contract of [input number:CONTRACT] years at a wage of "
        "[input money:VALUE] a year, starting at once.",
        "Bid [command:BID][input money:OFFER] for [var:PLAYER]?",
        "We [command:W]would like to renew the contract of our most loyal servant for another "
        "[input number:CONTRACT] years, so that he stays.",
    };
    for (const char* form : forms) {
        {
            // As the network thread stores a RESOURCE reply.
            CMailTemplateData& templates = GetUserData()->MailTemplate;
            CRecordLock hold(templates);
            templates.Rows.push_back({"24", "TEXT", form, ""});
        }
        ASSERT_TRUE(WaitUntil([&] {
            m_Fx.app.Step();
            CMailTemplateData& templates = GetUserData()->MailTemplate;
            CRecordLock hold(templates);
            return templates.Rows.empty();
        }));
        ASSERT_TRUE(FindObject("OutboxPopup")->IsVisible());
        // Looked at as it opens.
        FullRedraw();
        Collect(FindObject("OutboxPopup"), std::string("outbox \"") + form + "\"", m_Found);
        EXPECT_EQ(FieldFaults(FindObject("OutText")), "") << form;
        SendEvent("CloseOutBut", "LUp");
    }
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
    {
        // A message of two lines stands centred in its box, as a one-liner does.
        auto* box = dynamic_cast<CDialogue*>(FindObject("ERROR_MESSAGE"));
        ASSERT_NE(box, nullptr);
        CTextObject* line = box->GetTextLine();
        ASSERT_NE(line, nullptr);
        const auto& e = line->GetDrawnExtent();
        ASSERT_TRUE(e.m_Drawn);
        EXPECT_GT(e.m_Bottom - e.m_Top, CTextObject::GetFontHeight(GetFont("mbRoman16"))) << "the message took one line";
        const int leftRoom = e.m_Left, rightRoom = line->GetWidth() - e.m_Right;
        EXPECT_LE(std::abs(leftRoom - rightRoom), 4) << "room left " << leftRoom << ", right " << rightRoom;
    }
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
