#include "ui/menu_button.h"

// The one place where the widget layer reads the data store: the match-day flag.
#include "data/user_data.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "ui/screen_manager.h"

namespace {

struct MenuEntry {
    const char* name;
    const char* target;
    const char* help;
};

const MenuEntry kEntries[CMenuBut::kItemCount] = {
    {"Menu1stTeam", "FirstTeamScr", "Make changes to your teams starting line up"},
    {"MenuTactics", "TacticsScr", "Change the way your team plays"},
    {"MenuSquad", "SquadScr", "Take an in depth look at your players"},
    {"MenuDiary", "DiaryScr", "Plan your season and arrange friendly matches"},
    {"MenuTraining", "TrainingScr", "Realise your players full potential"},
    {"MenuFPlyr", "FPlyrScr", "Search for new players by name, value, or ability"},
    {"MenuFixtures", "FixtureScr", "View the current season and check the latest league results and match stats"},
    {"MenuTables", "TablesScr", "View the updated league tables for your world"},
    {"MenuNews", "NewsScr", "Read up on the latest happenings in your league"},
    {"MenuTOTW", "TeamOfWeekScr", "Find the on form players from today's games"},
};

constexpr int kFixturesItem = 6;
constexpr int kNewsItem = 8;

// The fixtures screen under its other names.
bool IsCupScreen(const std::string& name)
{
    static const char* const kCupScreens[] = {"CharityScr",   "FriendlyScr",  "CupEnglishScr",
                                              "CupEuroScr",   "CupLeagueScr", "CupChampionScr"};
    for (const char* cup : kCupScreens)
        if (name == cup) return true;
    return false;
}

} // namespace

CSlideButton::CSlideButton(std::string name, std::string target)
    : CSelectButton(std::move(name), "", GetFont("mbRoman14"), 400, 300, "generic\\nographic"),
      m_Target(std::move(target))
{
}

void CSlideButton::OnLButtonUp()
{
    CSelectButton::OnLButtonUp();
    // Only the pointer over the entry counts, not where the press began. A greyed entry never
    // switches, also when it was greyed while the pointer rested on it.
    if (m_MouseOver && !m_Disabled) {
        std::string current = GetCurrentScreenName();
        if (current != m_Target && current != "HalfTimeScr") SwitchScreen(m_Target, "", "");
    }
}

CMenuBut::CMenuBut()
    : CSelectButton("MenuButton", "MENU", GetFont("mbRoman14"), 400, 300, "generic\\nographic")
{
    SetHelpText("Select a screen in the game and move to it");
    for (int i = 0; i < kItemCount; ++i) {
        m_Items[i] = new CSlideButton(kEntries[i].name, kEntries[i].target);
        AddChild(m_Items[i]);
        m_Items[i]->SetHelpText(kEntries[i].help);
        m_ItemEnabled[i] = true;
    }
    if (g_Model != 2) m_DownSound = LoadSound("sounds\\MenuButton.wav", false);
}

void CMenuBut::DisableItem(int i)
{
    if (i < 0 || i >= kItemCount) return;
    m_ItemEnabled[i] = false;
    m_Items[i]->SetColours(CColour(0xFF808080u), CColour(0xFF808080u), CColour(0xFF808080u));
    m_Items[i]->SetDisabled(true);
}

void CMenuBut::EnableItem(int i)
{
    if (i < 0 || i >= kItemCount) return;
    m_ItemEnabled[i] = true;
    m_Items[i]->SetColours(CColour(0x00000000u), CColour(0xFFFFFFFFu), CColour(0xFF808080u));
    m_Items[i]->SetDisabled(false);
}

void CMenuBut::HideItems()
{
    for (int i = kItemCount - 1; i >= 0; --i) m_Items[i]->Hide();
}

void CMenuBut::RollUp()
{
    if (m_MenuState == Opening || m_MenuState == Open) {
        m_MenuState = Closing;
        Redraw();
    }
}

void CMenuBut::Show()
{
    std::string current = GetCurrentScreenName();
    m_OpenIndex = 0;
    m_MenuState = Closed;
    m_Look = 0;
    CSelectButton::Show();
    for (int i = 0; i < kItemCount; ++i) EnableItem(i);
    if (g_OfflineMode) {
        for (int i : {5, 6, 7, 9}) DisableItem(i);
        if (!DataFileExists("Data\\MYNEWS.TXT")) DisableItem(kNewsItem);
    }
    // Closed after every Show: all entries hidden.
    for (int i = kItemCount - 1; i >= 0; --i) {
        if (m_Items[i]->GetTarget() == current) DisableItem(i);
        m_Items[i]->ClearSelectedFlag();
        m_Items[i]->Hide();
    }
    if (IsCupScreen(current)) DisableItem(kFixturesItem);
    if (current == "HalfTimeScr")
        for (int i = 0; i < kItemCount; ++i) DisableItem(i);
}

void CMenuBut::OnLButtonUp()
{
    if (m_MouseOver) {
        // A click while the menu unrolls or rolls up does not reverse it.
        if (m_MenuState == Closed) m_MenuState = Opening;
        else if (m_MenuState == Open) m_MenuState = Closing;
    }
    // While the menu opens or is open the button counts as pressed, so that the release
    // reaches the entries and "LUp" is sent whatever the press began on.
    int look = m_Look;
    if (m_MenuState == Opening || m_MenuState == Open) m_Look = 2;
    CSelectButton::OnLButtonUp();
    m_Look = look;
    Redraw();
}

void CMenuBut::Update()
{
    CMatchDayData& matchDay = GetUserData()->MatchDay;
    matchDay.Lock();
    bool inProgress = matchDay.InProgress != 0;
    matchDay.Unlock();

    // First team and tactics cannot be changed while a match is being played.
    std::string current = GetCurrentScreenName();
    for (int i = 0; i < 2; ++i) {
        if (inProgress) {
            if (m_ItemEnabled[i]) DisableItem(i);
        } else if (!m_ItemEnabled[i] && m_Items[i]->GetTarget() != current) {
            EnableItem(i);
        }
    }

    if (m_MenuState == Opening) {
        CSlideButton* item = m_Items[m_OpenIndex];
        item->Show();
        item->Redraw();
        if (m_OpenIndex == kItemCount - 1) m_MenuState = Open;
        else ++m_OpenIndex;
    } else if (m_MenuState == Closing) {
        CSlideButton* item = m_Items[m_OpenIndex];
        item->Hide();
        item->Redraw();
        if (m_OpenIndex == 0) m_MenuState = Closed;
        else --m_OpenIndex;
    }

    int look = m_Look;
    if (m_MenuState == Opening || m_MenuState == Open) m_Look = 2;
    CSelectButton::Update();
    m_Look = look;
}
