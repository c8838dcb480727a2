/*
 * Builds and fills the player card pop-up. It holds a box, the name, two shirt pictures with the
 * squad number on each, three numbered line sets (3 history, 7 season and 20 info lines) and the
 * sell, contract and sack buttons. Show blanks every line and shirt. ShowPlayer reads the player
 * record (from the user's own team when offline, otherwise after waiting for it) and copies it
 * into a CPlayerViewRecord with FillLines under the record's lock. It then chooses shirt pictures
 * from the club's nationality and name, sends each value to the line named for it as a ChangeText
 * event, and sets the buttons. CCardLine draws its text fitted to its width.
 */
#include "screens/frame/show_player.h"

#include "data/accessors.h"
#include "data/lookup.h"
#include "net/server_comms.h"
#include "platform/font.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/shared/money_text.h"
#include "screens/shared/shirt_picture.h"
#include "ui/fit_text.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

namespace {

// The picture that shows no shirt.
constexpr const char* kNoShirtPicture = "shirts\\invisible";

constexpr const char* kCaptionBlank = " ";

struct LineSet {
    const char* stem;
    int count;
};
// Line names run from stem1R up to the count, for example "SeasText7R".
constexpr LineSet kLineSets[] = {{"HistText", 3}, {"SeasText", 7}, {"InfoText", 20}};

std::string LineName(const char* stem, int i)
{
    return std::string(stem) + IntToString(i) + "R";
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

CTextData* MakeLine(const std::string& name, const std::string& text)
{
    return new CCardLine(name, Upper(name), text, "mbRoman16", CColour(0u));
}

CSelectButton* MakeButton(const std::string& name, const std::string& caption)
{
    return new CSelectButton(name, caption, GetFont("mbRoman14"), 400, 300, "generic\\nographic");
}

// The one redraw switch that CScreen::DisableRedraw and EnableRedraw set.
void SetRedraw(bool on)
{
    g_RedrawEnabled = on;
}

std::string ContractState(const std::string& status)
{
    if (status == "U") return "IN CONTRACT";
    if (status == "L") return "TRANSFER LISTED";
    if (status == "O") return "OUT OF CONTRACT";
    return {};
}

// A date the record does not carry reads as no date at all, never as the calendar's start.
std::string CardDateText(const std::string& seconds)
{
    return IsBlank(seconds) ? "N/A" : PlayerDateText(seconds);
}

// The card's lines from a locked player record.
void FillLines(const CPlayerData& p, CPlayerViewRecord& v)
{
    v.Team = p.TEAM;
    v.Name = p.NAME;
    v.SquadNumber = p.SQUAD_NUMBER;
    v.History[1] = CardDateText(p.DATE_JOINED);
    GetTeamName(StringToInt(p.PREV_TEAM), v.History[2]);
    // A blank fee leaves the line empty. Otherwise ",000" is appended, so "250" reads as 250,000
    // after the prefix byte.
    v.History[3] = IsBlank(p.FEE_PAID) ? std::string() : "\xA3" + p.FEE_PAID + ",000";
    v.Season[1] = p.APPEARANCES;
    v.Season[2] = p.GOALS;
    v.Season[3] = p.YCARDS;
    v.Season[4] = p.RCARDS;
    v.Season[5] = p.SUSPCOUNT;
    v.Season[6] = p.INJCOUNT;
    // An expiry of "0" reads "N/A", the same as a blank one.
    v.Season[7] = p.CONTRACT_EXPIRES == "0" ? "N/A" : CardDateText(p.CONTRACT_EXPIRES);
    const bool keeper = p.POSITION2 == "GK";
    v.Info[1] = p.AGE;
    GetNationalityName(p.NATIONALITY.c_str(), &v.Info[2]);
    v.Info[3] = WeightText(p.WEIGHT);
    v.Info[4] = HeightText(p.HEIGHT);
    v.Info[5] = p.POSITION2;
    v.Info[6] = p.FORM;
    v.Info[7] = p.SKILL;
    v.Info[8] = keeper ? p.SHOTSTOPPING : p.PASSING;
    v.Info[9] = keeper ? p.POSITIONING : p.SHOOTING;
    v.Info[10] = keeper ? p.CROSSES : p.TACKLING;
    // A condition of 0 reads "INJ.".
    v.Info[11] = StringToInt(p.CONDITION2) == 0 ? "INJ." : p.CONDITION2;
    v.Info[12] = TransferValueText(p.VALUE);
    v.Info[13] = p.DRIBBLING;
    v.Info[14] = p.COMMITMENT;
    v.Info[15] = p.INFLUENCE;
    v.Info[16] = p.SETPLAYS;
    v.Info[17] = ContractState(p.CONTRACT_STATUS);
    v.Info[18] = TransferValueText(p.PRICE);
    v.Info[19] = p.HEADING;
    v.Info[20] = p.SPEED;
    SendEvent("MainBox", keeper ? "ChangeGraphic=showplayerpopup\\gkbox" : "ChangeGraphic=showplayerpopup\\box");
}

} // namespace

std::string CCardLine::GetFittedText() const
{
    return FitCellText(m_Font, GetShownText(), m_Width, m_Justify, m_Spacing);
}

void CCardLine::Draw()
{
    DrawShowingText(m_Text, GetFittedText(), [this] { CTextData::Draw(); });
}

void CCardLine::DrawAll()
{
    DrawShowingText(m_Text, GetFittedText(), [this] { CTextData::DrawAll(); });
}

CShowPlayerScreen::CShowPlayerScreen() : CPopUp("ShowPlayerScr")
{
    AddChild(new CStaticGraphic("MainBox", "", 0, 0));
    AddChild(MakeLine("PlayerName", "Player Name"));
    AddChild(new CStaticGraphic("ShirtHomeGr", "", 0, 0));
    AddChild(new CStaticGraphic("ShirtAwayGr", "", 0, 0));
    // Both shirts carry the same squad number.
    for (const char* name : {"ShirtHome", "ShirtAway"}) {
        CTextData* number = MakeLine(name, "12");
        // Centred on its shirt whatever the number's width.
        number->SetStyle(2, true, false, false);
        AddChild(number);
    }
    for (const LineSet& set : kLineSets)
        for (int i = 1; i <= set.count; ++i) AddChild(MakeLine(LineName(set.stem, i), "xxx"));
    m_SellButton = MakeButton("SellButt", "sell player");
    m_ContractButton = MakeButton("ContractButt", "offer new contract");
    m_SackButton = MakeButton("SackButt", "sack player");
    AddChild(m_SellButton);
    AddChild(m_ContractButton);
    AddChild(m_SackButton);
    AddChild(MakeButton("ShowPlayerClose", kCaptionBlank));
}

void CShowPlayerScreen::Show()
{
    // The frame shows its children with redrawing off; that stays so afterwards.
    const bool redraw = g_RedrawEnabled;
    SetRedraw(false);
    CScreenObject::Show();
    // Every line and both shirts are blanked, so nothing from the previous player is shown before
    // ShowPlayer refills them.
    for (const char* name : {"PlayerName", "ShirtHome", "ShirtAway"}) SendEvent(name, "ChangeText=");
    for (const LineSet& set : kLineSets)
        for (int i = 1; i <= set.count; ++i) SendEvent(LineName(set.stem, i), "ChangeText=");
    SendEvent("ShirtHomeGr", std::string("ChangeGraphic=") + kNoShirtPicture);
    SendEvent("ShirtAwayGr", std::string("ChangeGraphic=") + kNoShirtPicture);
    SetRedraw(redraw);
}

bool CShowPlayerScreen::ReadPlayer(const std::string& playerId, CPlayerViewRecord& view, std::string& status)
{
    CPlayerData* player = nullptr;
    if (g_OfflineMode) {
        CTeamData* own = GetMyTeam();
        // When offline, only players of the user's own team can be read; any other id comes back
        // as unknown.
        const auto it = own->Players.find(StringToInt(playerId));
        if (it != own->Players.end()) player = it->second;
    } else {
        player = WaitForPlayer(playerId);
        // A placeholder from the wait is treated as an unknown player.
        if (player == PlaceholderPlayer()) player = nullptr;
    }
    if (player == nullptr) return false;
    CRecordLock hold(*player);
    FillLines(*player, view);
    status = player->CONTRACT_STATUS;
    return true;
}

void CShowPlayerScreen::ShowPlayer(std::string playerId)
{
    CPlayerViewRecord view;
    m_PlayerId = playerId;
    SendEvent("OpenWait", "test");
    RequestPlayers(playerId);
    std::string status;
    const bool known = ReadPlayer(playerId, view, status);

    std::string home = kNoShirtPicture, away = kNoShirtPicture;
    if (known) {
        std::string clubName;
        GetTeamName(StringToInt(view.Team), clubName);
        SendToServer("GETTEAM|ID=" + view.Team);
        std::string nationality = "??";
        // When offline, the own team is used whatever view.Team holds.
        CTeamData* club = g_OfflineMode ? GetMyTeam() : WaitForTeam(view.Team);
        if (club != PlaceholderTeam()) {
            CRecordLock hold(*club);
            nationality = club->NATIONALITY;
        }
        if (nationality != "??" && clubName != "Unknown") {
            home = ShirtPictureName(nationality, clubName, "_home");
            away = ShirtPictureName(nationality, clubName, "_away");
        }
    }

    // All changes go out as one batch. Unlike Show, this turns redraw back on rather than
    // restoring its earlier state.
    SetRedraw(false);
    SendEvent("ShirtHomeGr", "ChangeGraphic=" + home);
    SendEvent("ShirtAwayGr", "ChangeGraphic=" + away);
    SendEvent("ShirtHome", "ChangeText=" + view.SquadNumber);
    SendEvent("ShirtAway", "ChangeText=" + view.SquadNumber);
    SendEvent("PlayerName", "ChangeText=" + view.Name);
    // Each set is indexed from 1, matching the line names, and index 0 is never sent.
    const std::string* lines[] = {view.History, view.Season, view.Info};
    for (int k = 0; k < 3; ++k)
        for (int i = 1; i <= kLineSets[k].count; ++i)
            SendEvent(LineName(kLineSets[k].stem, i), "ChangeText=" + lines[k][i]);
    SetButtons(view.Team, status, known);
    SetRedraw(true);
    SendEvent("CloseWait", "test");
}

void CShowPlayerScreen::SetButtons(const std::string& club, const std::string& status, bool known)
{
    std::string ownId;
    CTeamData* own = GetMyTeam();
    {
        CRecordLock hold(*own);
        ownId = own->ID;
    }
    std::string sell = kCaptionBlank, contract = kCaptionBlank, sack = kCaptionBlank;
    // For an own player, "L" gives "cancel transfer", "O" without "L" leaves sell blank, and any
    // other status gives "sell player". A known player of another club gets only "offer to buy".
    // An unknown player gets no buttons.
    if (known && club == ownId) {
        if (status.find('L') != std::string::npos)
            sell = "cancel transfer";
        else if (status.find('O') == std::string::npos)
            sell = "sell player";
        contract = "offer new contract";
        sack = "sack player";
    } else if (known) {
        contract = "offer to buy";
    }
    // A blank caption means the action does not apply: its button is not offered at all.
    struct {
        CSelectButton* button;
        // The captions refer to the locals above and are only used within this call.
        const std::string& caption;
    } buttons[] = {{m_SellButton, sell}, {m_ContractButton, contract}, {m_SackButton, sack}};
    for (auto& b : buttons) {
        SendEvent(b.button->GetName(), "ChangeText=" + b.caption);
        const bool applies = b.caption != kCaptionBlank;
        // A button that does not apply is both disabled and hidden.
        b.button->SetDisabled(!applies);
        if (applies) b.button->Show();
        else b.button->Hide();
    }
}
