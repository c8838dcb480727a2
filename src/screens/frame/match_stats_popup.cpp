/*
 * Builds the match-statistics pop-up: a background graphic, the two club names, eleven home and
 * eleven away figures and two buttons, all named so that events reach them by name. Fill waits for
 * the match's record, then sends each text its new value with redraws held off. It also gives each
 * club name a TEAM command id and closes the frame's wait box; the caller redraws afterwards.
 */
#include "screens/frame/match_stats_popup.h"

#include "data/fill_wait.h"
#include "platform/font.h"
#include "platform/tokenizer.h"
#include "data/lookup.h"
#include "screens/shared/match_stats_wait.h"
#include "ui/data_text.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

namespace {

CTextData* Text(const std::string& name, const std::string& key, const std::string& initial)
{
    return new CTextData(name, key, initial, "mbRoman14", CColour(0x00000000u));
}

} // namespace

CMatchStatsPopUp::CMatchStatsPopUp() : CPopUp("MatchInfoPopUpScr")
{
    AddChild(new CStaticGraphic("MSPopUpBox", "", 0, 0));
    m_HomeName = Text("MSPopUpHomeName", "MSPopUpHOMENAME", "Home Club");
    AddChild(m_HomeName);
    m_AwayName = Text("MSPopUpAwayName", "MSPopUpAWAYNAME", "Away Club");
    AddChild(m_AwayName);
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        // Each figure starts as "10" or "20" followed by its index, so i = 3 gives "103" and
        // "203", until Fill replaces it.
        AddChild(Text("MSPopUpHomeStat" + n, "MSPopUpHOMESTAT" + n, "10" + n));
        AddChild(Text("MSPopUpAwayStat" + n, "MSPopUpAWAYSTAT" + n, "20" + n));
    }
    AddChild(new CSelectButton("MSPopUpPlayerStats", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
    AddChild(new CSelectButton("MSPopUpClose", " ", GetFont("mbRoman14"), 400, 300, "generic\\nographic"));
}

CMatchStatsPopUp::~CMatchStatsPopUp() = default;

void CMatchStatsPopUp::Show()
{
    // Redraws are held off while the base class shows the pop-up and its children.
    g_RedrawEnabled = false;
    CPopUp::Show();
    g_RedrawEnabled = true;
}

void CMatchStatsPopUp::Fill(const std::string& matchId)
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    CMatchStatsRecord record;
    WaitForMatchStats(record, matchId);
    const std::string home = ClubNameOf(record.Side1.TEAM), away = ClubNameOf(record.Side2.TEAM);
    g_RedrawEnabled = false;
    SendEvent("MSPopUpHomeName", "ChangeText=" + home);
    SendEvent("MSPopUpAwayName", "ChangeText=" + away);
    // The TEAM= form is the field that the frame's OnCommandId looks for to open the club pop-up.
    m_HomeName->SetCommandId("TEAM=" + record.Side1.TEAM);
    m_AwayName->SetCommandId("TEAM=" + record.Side2.TEAM);
    for (int i = 0; i < 11; ++i) {
        const std::string n = std::to_string(i);
        SendEvent("MSPopUpHomeStat" + n, "ChangeText=" + StatisticText(record.Side1, i));
        SendEvent("MSPopUpAwayStat" + n, "ChangeText=" + StatisticText(record.Side2, i));
    }
    g_RedrawEnabled = true;
    // Any non-empty message closes the wait box that the frame opened before calling Fill.
    SendEvent("CloseWait", "test");
}
