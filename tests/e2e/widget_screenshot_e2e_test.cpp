// A screenshot under Xvfb of a test screen with one of each list, pop-up, scroll, choice, text
// and menu widget, checked by pixel probes to catch drawing regressions. The test runs itself
// again inside xvfb-run with SDL's real X11 video driver; that second run draws the screen,
// reads the window back from the X server, saves it as a BMP and probes it.
#include "platform/font.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/menu_button.h"
#include "ui/popup.h"
#include "ui/scroll_bar.h"
#include "support/widget_files.h"
#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_WIDGET_SHOT";

constexpr CColour kPanel(0xFF3050A0u), kDialogue(0xFFA05030u), kListBack(0xFFC03030u), kCell(0xFF30C030u),
    kDataBack(0xFF2020A0u), kCycler(0xFFC0C0C0u), kScreen(0xFF3060C0u);

// The second run: one of each widget on the intro screen, drawn and presented on X11.
void DrawAndProbe(const std::string& shotPath)
{
    AppOptions options = MoreWidgetOptions();
    options.files["pics/dialog.TGA"] = MakeSolidTga(200, 100, kDialogue);
    options.files["pics/scroll_button.TGA"] = MakeSolidTga(100, 20, kCycler);
    options.files["pics/back.TGA"] = MakeSolidTga(800, 600, kScreen);
    WidgetApp w(options);
    CFont* font = GetFont("Plain");
    // Like every screen, a full-picture background first, so a redraw repaints what moved away.
    w.Add(new CStaticGraphic("Back", "pics\\back", 0, 0));

    auto* popup = w.Add(new CPopUp("Panel"));
    auto* picture = new CStaticGraphic("PanelPic", "pics\\panel", 20, 20);
    popup->AddChild(picture);

    auto* dialogue = w.Add(new CDialogue("Msg", "error", "ButOk=OK"));
    dialogue->SetGraphic("pics\\dialog");
    dialogue->SetPosition(400, 20);
    dialogue->GetChild(1)->SetPosition(420, 90);

    auto* list = w.Add(new CListBox("Lst", "", 1, kListBack));
    list->SetPosition(20, 250);
    list->SetHeight(150);
    for (int i = 0; i < 12; ++i)
        list->AddChild(new CMenuText("Row" + std::to_string(i), "Row", 60, 20, kCell, ""));
    auto* bar = w.Add(new CScrollListBox("Scrl", list));
    bar->GetUpButton()->SetPosition(230, 250);
    bar->GetDownButton()->SetPosition(230, 380);
    bar->GetThumb()->SetGraphic("pics\\thumb");
    bar->GetThumb()->SetPosition(230, 270);

    auto* table = w.Add(new CTableListBox("Tbl", "", 2, CColour(0u)));
    table->SetPosition(20, 420);
    table->SetHeight(80);
    for (int i = 0; i < 6; ++i)
        table->AddChild(new CMenuText("Tc" + std::to_string(i), "", 50, 20, kCell, ""));
    auto* running = w.Add(new CTextListBox("Run", "", 1, CColour(0u)));
    running->SetPosition(150, 520);
    running->SetHeight(40);
    running->AddChild(new CMenuText("Word", "", 40, 20, kDataBack, ""));

    auto* cycler = w.Add(new CListButton("Form", "Four,442,Five,451", "pics"));
    cycler->MoveBy(300, 450);
    w.Add(new CTabButtonA("TabA", "Grp", "A", font, 500, 300));
    w.Add(new CCheckBox("Tick", "", font, 550, 300));
    auto* data = w.Add(new CTextData("Data1", "REC", "NAME", "Plain", kDataBack));
    data->SetPosition(500, 400);

    auto* menu = w.Add(new CMenuBut());
    menu->SetPosition(700, 20);
    for (int i = 0; i < CMenuBut::kItemCount; ++i) menu->GetItem(i)->SetPosition(700, 50 + 25 * i);

    SwitchScreen("HomeScr", "", "");
    SwitchScreen("IntroScr", "", "");
    list->Arrange(0, 0);
    table->Arrange(0, 0);
    SendEvent("REC", "REC|NAME=Bob");
    SendEvent("Msg", "ChangeText=Saved");
    SendEvent("Msg", "TurnOn");
    // Straight to the event handler: the X server's own pointer events would interleave with
    // injected window events.
    g_ScreenEventHandler.OnMouseMove(710, 30);
    g_ScreenEventHandler.OnLButtonDown();
    g_ScreenEventHandler.OnLButtonUp();
    for (int i = 0; i < CMenuBut::kItemCount; ++i) Frame();
    ASSERT_EQ(menu->GetMenuState(), CMenuBut::Open);

    const std::vector<Probe> probes = {
        {"picture in the pop-up", 30, 30, kPanel},
        {"dialogue", 410, 30, kDialogue},
        {"dialogue's OK button", 425, 95, kPlaceholderColour},
        {"list box back colour", 200, 380, kListBack},
        {"menu text cell", 30, 255, kCell},
        {"scroll thumb", 240, 280, kThumbColour},
        {"scroll arrow", 240, 390, kPlaceholderColour},
        {"table cell", 90, 425, kCell},
        {"cycler field", 350, 460, kCycler},
        {"data text back colour", 550, 415, kDataBack},
        {"last menu entry", 705, 50 + 25 * 9 + 5, kPlaceholderColour},
        {"screen background", 790, 590, kScreen},
        {"where the thumb was before the track was fitted", 240, 5, kScreen},
    };
    ShootAndProbe(w.App(), probes, shotPath);
}

} // namespace

TEST(WidgetScreenshotE2E, OneOfEachWidgetDrawsWhereItShould)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "WidgetScreenshotE2E.OneOfEachWidgetDrawsWhereItShould", "widgets");
}
