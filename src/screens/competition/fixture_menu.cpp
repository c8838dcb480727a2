/*
 * Builds seven slide buttons from a fixed table, each with a target screen name and a help text.
 * Show enables every button except the one whose target is the screen now current, which it greys
 * and disables, and then hides them all. HandleEvent shows or hides the whole row when its own
 * name gets "On" or "Off".
 */
#include "screens/competition/fixture_menu.h"

#include "ui/menu_button.h"
#include "ui/screen_manager.h"

namespace {

struct MenuEntry {
    const char* name;
    const char* target;
    const char* help;
};

// The table's order is the buttons' index order, which GetButton uses.
const MenuEntry kEntries[CFixtureMenu::kButtonCount] = {
    {"FixtureMenuFixtures", "FixtureScr", "View the current season"},
    {"FixtureMenuEC", "CupEnglishScr", "View English cup results, fixtures and match stats"},
    {"FixtureMenuEU", "CupEuroScr", "View EC cup results, fixtures and match stats"},
    {"FixtureMenuLC", "CupLeagueScr", "View League cup results, fixtures and match stats"},
    {"FixtureMenuCL", "CupChampionScr", "View Champions League cup results, fixtures, tables and match stats"},
    {"FixtureMenuFriendly", "FriendlyScr", "View Friendly results, fixtures, tables and match stats"},
    {"FixtureMenuCharity", "CharityScr", "View the Charity Shield results, fixtures, tables and match stats"},
};

} // namespace

CFixtureMenu::CFixtureMenu() : CScreenObject("FixtureMenu")
{
    for (int i = 0; i < kButtonCount; ++i) {
        m_Buttons[i] = new CSlideButton(kEntries[i].name, kEntries[i].target);
        AddChild(m_Buttons[i]);
        m_Buttons[i]->SetHelpText(kEntries[i].help);
    }
}

void CFixtureMenu::Show()
{
    // The current screen's name is read before the base Show runs.
    const std::string current = GetCurrentScreenName();
    CScreenObject::Show();
    for (CSlideButton* button : m_Buttons) {
        if (button->GetTarget() == current) {
            button->SetDisabled(true);
            // All three colours are grey, so the disabled button looks the same in every state.
            button->SetColours(CColour(0xFF808080u), CColour(0xFF808080u), CColour(0xFF808080u));
        } else {
            button->SetDisabled(false);
            button->SetColours(CColour(0x00000000u), CColour(0xFFFFFFFFu), CColour(0xFF808080u));
        }
        // Every button ends hidden and unselected, so the row stays closed until an "On" arrives.
        button->ClearSelectedFlag();
        button->Hide();
    }
}

// The buttons get no events through the menu: only "On" and "Off" to its own name count.
void CFixtureMenu::HandleEvent(const std::string& target, const std::string& message)
{
    if (target != GetName()) return;
    if (message == "On") {
        for (CSlideButton* button : m_Buttons) button->Show();
    } else if (message == "Off") {
        for (CSlideButton* button : m_Buttons) button->Hide();
    }
}
