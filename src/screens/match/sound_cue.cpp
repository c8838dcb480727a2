/*
 * Reads sound cues out of commentary text. CutSoundCue looks for a "[" inside the stretch about to
 * be revealed and removes the whole bracket from the text. Only for a closed "[SFXPlay:" or
 * "[SFXFadeIn:" bracket does it pass the body to ParseSoundCue. It builds a file path only when
 * the cue's name passes the character check.
 */
#include "screens/match/sound_cue.h"

#include "platform/tokenizer.h"

#include <algorithm>

namespace {

// Letters, digits, "_" and "-" only: a name from the server can never leave the crowd folder.
bool IsSafeSoundName(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

} // namespace

CSoundCue ParseSoundCue(const std::string& body, bool fadeIn)
{
    CSoundCue cue;
    cue.fadeIn = fadeIn;
    CTokenizer tokens(body, " ");
    while (tokens.HasMoreTokens()) {
        const std::string token = tokens.NextToken();
        auto value = [&](size_t skip) { return StringToInt(token.substr(skip)); };
        // The numbers passed to value are the lengths of the option prefixes, so "Vol=150" becomes
        // 100 and "Pan=-30" stays -30. Any other token replaces the name, so the last one wins.
        if (token.rfind("Vol=", 0) == 0) cue.volume = std::clamp(value(4), 0, 100);
        else if (token.rfind("Pan=", 0) == 0) cue.pan = std::clamp(value(4), -100, 100);
        else if (token.rfind("Loop=", 0) == 0) cue.loop = value(5) != 0;
        else if (token.rfind("Duration=", 0) == 0) cue.duration = std::max(value(9), 0);
        else cue.name = token;
    }
    return cue;
}

bool CutSoundCue(std::string& text, unsigned revealed, unsigned& step, const std::string& crowdFolder,
                 CSoundCue& cue, std::string& file)
{
    file.clear();
    // A window starting at or past the end of the text is empty and finds no bracket.
    const std::string window = revealed < text.size() ? text.substr(revealed, step) : std::string();
    const size_t k = window.find('[');
    if (k == std::string::npos) return false;
    const size_t start = revealed + k;
    // The search for "]" starts at the beginning of the text, so a "]" lying before the bracket
    // makes it count as unclosed and cuts to the end.
    const size_t close = text.find(']');
    const bool closed = close != std::string::npos && close > start;
    const size_t end = closed ? close + 1 : text.size();
    const std::string bracket = text.substr(start, end - start);
    text.erase(start, end - start);
    // Example: in a 20-character text with revealed 15 and step 5, cutting 3 characters leaves 17,
    // so step becomes 2.
    if (revealed + step > text.size()) step = static_cast<unsigned>(text.size() - revealed);

    // An unclosed bracket has no cue to trust; it is only cut out.
    const bool play = bracket.rfind("[SFXPlay:", 0) == 0, fade = bracket.rfind("[SFXFadeIn:", 0) == 0;
    if (closed && (play || fade)) {
        // 9 and 11 are the lengths of "[SFXPlay:" and "[SFXFadeIn:", and the extra -1 leaves out
        // the closing "]".
        const size_t skip = play ? 9 : 11;
        cue = ParseSoundCue(bracket.substr(skip, bracket.size() - skip - 1), fade);
        if (IsSafeSoundName(cue.name)) file = "sounds\\" + crowdFolder + cue.name + ".wav";
    }
    return true;
}
