/*
 * Handles the live match screen's events: the ends of videos, leaving the screen, and the "LUp"
 * messages of its buttons, pop-ups and cyclers. SetRequestPending marks a substitution or tactics
 * request as sent; while that mark is set, the substitute and tactics buttons do nothing.
 * SendTactics reads the cyclers, writes the chosen tactics to the own club, and sends them with
 * the squad list.
 */
#include "screens/match/match_day_screen.h"

#include "data/accessors.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "screens/club/tactics_vocabulary.h"
#include "screens/match/match_tactics_popup.h"
#include "screens/match/substitute_screen.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"

void CMatchDayScreen::SetRequestPending()
{
    // The time of sending is kept next to the flag; Show clears the flag on each showing.
    m_RequestPending = true;
    m_RequestSentAt = GetTime();
}

void CMatchDayScreen::HandleEvent(const std::string& target, const std::string& message)
{
    // Sound is stopped on leaving the screen; on model 2, Show starts no crowd sound.
    if (g_Model != 2 && target == "ChangeScreen") StopAllChannels();
    if (target == "VideoEnds") {
        // Only the two referee movies set m_RefereeMovieFinished; the end of any clip clears the
        // playing flag and the backdrop.
        if (message == "movies\\reffull.bik" || message == "movies\\refhalf.bik") m_RefereeMovieFinished = true;
        g_MatchMoviePlaying = false;
        HideClipBackdropAfterClips();
    }
    CScreen::HandleEvent(target, message);
    // Base handling runs for every message, but the buttons below react only to "LUp".
    if (message != "LUp") return;

    if (target == "SubsPopUpSubmit") {
        // Only a request that went out waits for the server's answer; the pop-up closes either
        // way. A pending request does not stop it: an own-club injury opens this pop-up itself.
        if (m_Substitutes->Submit(m_MatchId)) SetRequestPending();
        m_Substitutes->HideAndRedraw();
    } else if (target == "SubsPopUpDiscard") {
        m_Substitutes->HideAndRedraw();
    } else if (target == "SubstituteBut") {
        if (m_RequestPending) return;
        m_Substitutes->ShowAndRedraw();
        m_Substitutes->Setup(m_FormationCode, m_StyleCode);
    } else if (target == "TacticsBut") {
        if (!m_RequestPending) OpenTacticsPopUp();
    } else if (target == "TacticsCancel") {
        m_TacticsPopUp->HideAndRedraw();
    } else if (target == "TacticsSubmit") {
        SendTactics();
    } else if (target == "FormButLft" || target == "FormButRht") {
        // The code is read back from the cycler's selection and shown in the pop-up at once;
        // nothing is sent until TacticsSubmit.
        m_FormationCode = FormationForIndex(m_FormationCycler->GetSelection());
        SendEvent("TacticsForm", "ChangeGraphic=tacticspopup\\" + m_FormationCode);
    } else if (target == "StyleButLft" || target == "StyleButRht") {
        m_StyleCode = StyleForIndex(m_StyleCycler->GetSelection());
        SendEvent("TacticsPitch", "ChangeGraphic=" + PitchOfStyle(m_StyleCode));
        EnableRedraw();
        m_TacticsPopUp->Redraw();
    }
}

void CMatchDayScreen::OpenTacticsPopUp()
{
    ::OpenTacticsPopUp(*this, {m_TacticsPopUp, m_FormationCycler, m_StyleCycler, m_AggressionCycler}, m_FormationCode,
                     m_StyleCode, m_Aggression);
}

void CMatchDayScreen::SendTactics()
{
    CTeamData* club = GetMyTeam();
    // The squad list is copied under its own lock before the choices are read; the club is locked
    // again for the write.
    club->Lock();
    const std::string players = club->PLAYERS;
    club->Unlock();
    m_StyleCode = StyleForIndex(m_StyleCycler->GetSelection());
    // Selections count from 0 and aggression from 1, so selection 2 sends "3".
    m_Aggression = std::to_string(m_AggressionCycler->GetSelection() + 1);
    m_FormationCode = FormationForIndex(m_FormationCycler->GetSelection());
    club->Lock();
    club->FORMATION = m_FormationCode;
    club->STYLE = m_StyleCode;
    club->AGGRESSION = m_Aggression;
    club->Unlock();
    SendToServer("MATCHTACTICS|ID=" + m_MatchId + "|FORMATION=" + m_FormationCode + "|STYLE=" + m_StyleCode +
                 "|AGGRESSION=" + m_Aggression + "|PLAYERS=" + players);
    // Marked as pending, so the substitute and tactics buttons stay blocked until the flag is
    // cleared.
    SetRequestPending();
    m_TacticsPopUp->HideAndRedraw();
}
