#include "screens/match/match_day_screen.h"

#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/tokenizer.h"
#include "ui/list_box.h"
#include "ui/text_object.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Lines are named for the life of the process, so a name is never given twice.
int g_LineCounter = 0;

constexpr uint32_t kNoStopsAfterMs = 7500;

bool IsSafeSoundName(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

struct Cue {
    bool fadeIn = false;
    int volume = 100;
    int pan = 0;
    bool loop = false;
    int duration = 0;
    std::string name;
};

Cue ParseCue(const std::string& body, bool fadeIn)
{
    Cue cue;
    cue.fadeIn = fadeIn;
    CTokenizer tokens(body, " ");
    while (tokens.HasMoreTokens()) {
        const std::string token = tokens.NextToken();
        auto value = [&](size_t skip) { return StringToInt(token.substr(skip)); };
        if (token.rfind("Vol=", 0) == 0) cue.volume = std::clamp(value(4), 0, 100);
        else if (token.rfind("Pan=", 0) == 0) cue.pan = std::clamp(value(4), -100, 100);
        else if (token.rfind("Loop=", 0) == 0) cue.loop = value(5) != 0;
        else if (token.rfind("Duration=", 0) == 0) cue.duration = std::max(value(9), 0);
        else cue.name = token;
    }
    return cue;
}

} // namespace

void CMatchDayScreen::AddEventLine(const std::string& text)
{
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
    if (m_Revealed >= m_TickerText.size()) {
        m_TickerText.clear();
        return;
    }
    unsigned step = 1;
    while (PlaySoundCue(m_TickerText, m_Revealed, step)) {
    }

    const uint32_t now = GetTime();
    const bool pauseOver = now - m_LastRevealTime > static_cast<uint32_t>(std::max(g_CommentaryPauseMs, 0));
    if (!pauseOver && now - m_LineStartTime <= kNoStopsAfterMs) return;

    m_LastRevealTime = now;
    g_CommentaryPauseMs = 0;
    const std::string fresh = m_TickerText.substr(m_Revealed, step);
    if (fresh.find('.') != std::string::npos) g_CommentaryPauseMs = 1000;
    if (fresh.find('?') != std::string::npos) g_CommentaryPauseMs = 500;
    if (fresh.find('!') != std::string::npos) g_CommentaryPauseMs = 1000;

    const std::string visible = m_TickerText.substr(0, m_Revealed + step);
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
    const std::string window = revealed < text.size() ? text.substr(revealed, step) : std::string();
    const size_t k = window.find('[');
    if (k == std::string::npos) {
        ChantChance(100);
        return false;
    }
    const size_t start = revealed + k;
    const size_t close = text.find(']');
    const bool closed = close != std::string::npos && close > start;
    const size_t end = closed ? close + 1 : text.size();
    const std::string cue = text.substr(start, end - start);
    text.erase(start, end - start);
    if (revealed + step > text.size()) step = static_cast<unsigned>(text.size() - revealed);

    // An unclosed bracket has no cue to trust; it is only cut out.
    const bool play = cue.rfind("[SFXPlay:", 0) == 0, fade = cue.rfind("[SFXFadeIn:", 0) == 0;
    if (closed && (play || fade)) {
        const size_t skip = play ? 9 : 11;
        const Cue parsed = ParseCue(cue.substr(skip, cue.size() - skip - 1), fade);
        if (g_Model != 2 && IsSafeSoundName(parsed.name)) {
            const std::string file = "sounds\\" + m_CrowdFolder + parsed.name + ".wav";
            CSoundSample* sample = LoadSound(file.c_str(), false);
            if (parsed.fadeIn) PlaySoundFadeIn(sample, parsed.loop, parsed.duration, parsed.volume, parsed.pan);
            else PlaySound(sample, parsed.loop, parsed.volume, parsed.pan);
        }
    }
    return true;
}

void CMatchDayScreen::ChantChance(int volume)
{
    const int r = rand() & 1023;
    if (r >= 32) return;
    int number = r & 7;
    if (g_CrowdChantSet == 0) number = r & 31;
    else if (g_CrowdChantSet == 2) number = r & 15;
    if (CountFreeChannels() <= 2) return;
    const std::string file = "sounds\\" + m_CrowdFolder + "lchant" + std::to_string(number) + ".wav";
    PlaySoundFadeIn(LoadSound(file.c_str(), true), false, 0, volume, 0);
}
