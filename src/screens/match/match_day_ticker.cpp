/*
 * Reveals a commentary line a piece at a time. AddEventLine adds an empty text line to the events
 * list and resets the reveal. Each TickerStep, run by Update while text remains, first plays any
 * sound cues at the reveal position, then shows the next piece unless a punctuation pause is still
 * running. The pause length is kept in the shared g_CommentaryPauseMs. ChantChance may start a
 * random crowd chant each time a step finds no further cue.
 */
#include "screens/match/match_day_screen.h"

#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "screens/match/sound_cue.h"
#include "ui/list_box.h"
#include "ui/text_object.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lines are named for the life of the process, so a name is never given twice.
int g_LineCounter = 0;

// Once a line has been showing this long, punctuation pauses stop holding it back and it reveals
// on every step.
constexpr uint32_t kNoStopsAfterMs = 7500;

} // namespace

void CMatchDayScreen::AddEventLine(const std::string& text)
{
    // The counter only grows, so a new line never takes an older line's object name.
    m_LineName = "MEvnt" + std::to_string(g_LineCounter++);
    m_CurrentLine = new CTextObject(m_LineName, " ", "mbRoman16", CColour(0u), CColour(0xFFFFFFFFu), 0, 0, 400, 100,
                                    false, "");
    m_CurrentLine->SetStyle(0, true, false, false);
    m_CurrentLine->WrapText(0, "", 0);
    m_EventsList->AddChild(m_CurrentLine);
    m_EventsList->Arrange(0, 0);
    m_EventsList->Arrange(100, 0);
    m_EventsList->Redraw();
    m_Revealed = 0;
    m_TickerText = text;
    m_LastRevealTime = m_LineStartTime = GetTime();
}

void CMatchDayScreen::TickerStep()
{
    // The ticker counts as idle once the text is cleared, and only then does Update take the next
    // event.
    if (m_Revealed >= m_TickerText.size()) {
        m_TickerText.clear();
        return;
    }
    unsigned step = 1;
    // Cues are cut out of the text one by one until none is left at the reveal position; the call
    // that finds none ends the loop.
    while (PlaySoundCue(m_TickerText, m_Revealed, step)) {
    }

    const uint32_t now = GetTime();
    const bool pauseOver = now - m_LastRevealTime > static_cast<uint32_t>(std::max(g_CommentaryPauseMs, 0));
    if (!pauseOver && now - m_LineStartTime <= kNoStopsAfterMs) return;

    m_LastRevealTime = now;
    g_CommentaryPauseMs = 0;
    const std::string fresh = m_TickerText.substr(m_Revealed, step);
    // The checks run in this order, so the later one wins: a piece holding both "." and "?" waits
    // 500 ms, and any "!" makes it 1000 ms.
    if (fresh.find('.') != std::string::npos) g_CommentaryPauseMs = 1000;
    if (fresh.find('?') != std::string::npos) g_CommentaryPauseMs = 500;
    if (fresh.find('!') != std::string::npos) g_CommentaryPauseMs = 1000;

    const std::string visible = m_TickerText.substr(0, m_Revealed + step);
    // The whole list is laid out again only when WrapText returns true; otherwise only this line
    // is redrawn.
    if (m_CurrentLine->WrapText(0, visible, 0)) {
        m_EventsList->Arrange(0, 0);
        m_EventsList->Arrange(100, 0);
        m_EventsList->Redraw();
    } else {
        m_CurrentLine->Redraw();
    }
    m_Revealed += step;
}

bool CMatchDayScreen::PlaySoundCue(std::string& text, unsigned& revealed, unsigned& step)
{
    CSoundCue cue;
    std::string file;
    if (!CutSoundCue(text, revealed, step, m_CrowdFolder, cue, file)) {
        ChantChance(100);
        return false;
    }
    if (g_Model != 2 && !file.empty()) {
        CSoundSample* sample = LoadSound(file.c_str(), false);
        if (cue.fadeIn) PlaySoundFadeIn(sample, cue.loop, cue.duration, cue.volume, cue.pan);
        else PlaySound(sample, cue.loop, cue.volume, cue.pan);
    }
    return true;
}

void CMatchDayScreen::ChantChance(int volume)
{
    // Only r below 32 of 1024 goes on, a chance of 1 in 32. The chant number then takes r's low 3
    // bits (0 to 7), 5 bits (0 to 31) for set 0, or 4 bits (0 to 15) for set 2.
    const int r = rand() & 1023;
    if (r >= 32) return;
    int number = r & 7;
    if (g_CrowdChantSet == 0) number = r & 31;
    else if (g_CrowdChantSet == 2) number = r & 15;
    // No chant starts while two or fewer channels are free.
    if (CountFreeChannels() <= 2) return;
    const std::string file = "sounds\\" + m_CrowdFolder + "lchant" + std::to_string(number) + ".wav";
    PlaySoundFadeIn(LoadSound(file.c_str(), true), false, 0, volume, 0);
}
