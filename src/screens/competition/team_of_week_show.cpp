// The showing of the team-of-the-week screen: the five requests, the records taken as they
// come, each place filled with its player, club and shirt, then the own division's tab.
#include "screens/competition/team_of_week_screen.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "platform/words.h"
#include "screens/shared/shirt_picture.h"
#include "ui/choice_buttons.h"
#include "ui/screen_manager.h"

#include <vector>

namespace {

std::string WordAt(const std::vector<std::string>& words, int n)
{
    return n < static_cast<int>(words.size()) ? words[n] : "";
}

// Runs of blanks made one, outer blanks dropped.
std::string TidyBlanks(const std::string& text)
{
    std::string tidy;
    for (char c : text) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
        tidy += c;
    }
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

// An empty ID counts as none, like "0".
bool IsNone(const std::string& id)
{
    return id.empty() || StringToInt(id) == 0;
}

int DivisionOf(const std::string& code)
{
    for (int d = 0; d < CTeamOfWeekScreen::kDivisions; ++d)
        if (code == CTeamOfWeekScreen::kDivisionCodes[d]) return d;
    return -1;
}

int OwnDivision()
{
    CTeamData* club = GetMyTeam();
    std::string division;
    {
        CRecordLock hold(*club);
        division = club->DIVISION;
    }
    if (division == "PREMIERSHIP") return 0;
    if (division == "1ST DIVISION") return 1;
    if (division == "2ND DIVISION") return 2;
    if (division == "3RD DIVISION") return 3;
    return 4;
}

} // namespace

void CTeamOfWeekScreen::Show()
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    SendEvent("TimeChangeScreen", "");
    CScreen::Show();
    CTOWData& list = GetUserData()->TOW;
    {
        // Rows of an earlier request that came too late must not stand for this one's.
        CRecordLock hold(list);
        list.Rows.clear();
    }
    for (const char* code : kDivisionCodes) SendToServer(std::string("GETTOW|DIVISION=") + code);

    // Offline nothing answers; online each record is awaited with the bound of one wait, so a
    // silent server leaves the divisions as they were instead of freezing the window.
    bool done[kDivisions] = {};
    int left = g_OfflineMode ? 0 : kDivisions;
    while (left > 0) {
        CTowEntry entry;
        if (!WaitForArrival("TOW", [&] { return TakeFirstRow(list, entry); })) break;
        const int division = DivisionOf(entry.DIVISION);
        if (division < 0) continue;  // no place on the screen for it
        FillDivision(division, entry);
        if (!done[division]) --left;
        done[division] = true;
    }

    m_Tabs[OwnDivision()]->Select();
}

void CTeamOfWeekScreen::FillDivision(int division, const CTowEntry& entry)
{
    const std::vector<std::string> players = SplitWords(entry.PLAYERS);
    const std::vector<std::string> clubs = SplitWords(entry.TEAMS);
    for (int n = 0; n < kPlaces; ++n) {
        const int i = division * kPlaces + n;
        const std::string playerId = WordAt(players, n);
        const std::string clubId = WordAt(clubs, n);

        std::string clubName;
        GetTeamName(StringToInt(clubId), clubName);
        clubName = TidyBlanks(clubName);
        GetShortTeamName(StringToInt(clubId), m_ClubNames[i]);
        m_ClubIds[i] = clubId;

        if (!IsNone(clubId)) {
            SendToServer("GETTEAM|ID=" + clubId);
            CTeamData* club = WaitForTeam(clubId);
            std::string nationality;
            if (club != nullptr && club != PlaceholderTeam()) {
                CRecordLock hold(*club);
                nationality = club->NATIONALITY;
            }
            // Without the club's record there is no shirt folder to name.
            m_ShirtPictures[i] = nationality.empty() ? "shirts\\invisible"
                                                     : ShirtPictureName(nationality, clubName, "_home");
        } else {
            m_ShirtPictures[i] = "shirts\\" + clubName;
        }

        std::string firstName;
        std::string surname;
        const bool known = GetPlayerName(StringToInt(playerId), firstName, surname) == 0;
        m_PlayerNames[i] = surname;
        m_PlayerIds[i] = known ? playerId : "-1";

        g_TowSlotFilled[division][n] = 1;
        if (IsNone(playerId)) {
            g_TowSlotFilled[division][n] = 0;
            m_PlayerNames[i] = "No Data";
            m_ClubNames[i] = "Yet";
            m_ShirtPictures[i] = "shirts\\invisible";
        }
        if (m_PlayerNames[i].empty()) m_PlayerNames[i] = "NOPLAYERID";
    }
}
