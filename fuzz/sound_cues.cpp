// Commentary text from the server run through the ticker's cue cutting, one character step at
// a time as the ticker reveals it. Whatever the text holds, the revealed count stays, the step
// stays inside the text, every cut shortens it, and a sound file is only ever a plain name in
// the crowd folder.
#include "screens/match/sound_cue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const std::string kFolder = "premiership\\";

void CheckFile(const std::string& file, const CSoundCue& cue)
{
    if (file.empty()) return;
    const std::string prefix = "sounds\\" + kFolder;
    if (file.rfind(prefix, 0) != 0 || file.size() < prefix.size() + 4) std::abort();
    if (file.compare(file.size() - 4, 4, ".wav") != 0) std::abort();
    const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    if (name != cue.name || name.find_first_of("./\\:") != std::string::npos) std::abort();
    if (cue.volume < 0 || cue.volume > 100 || cue.pan < -100 || cue.pan > 100 || cue.duration < 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    unsigned revealed = 0;
    while (revealed < text.size()) {
        unsigned step = 1;
        for (;;) {
            const size_t before = text.size();
            CSoundCue cue;
            std::string file;
            if (!CutSoundCue(text, revealed, step, kFolder, cue, file)) break;
            if (text.size() >= before || revealed + step > text.size()) std::abort();
            CheckFile(file, cue);
        }
        revealed += step;
    }
    // Wider windows, as a caller with a larger step would ask.
    std::string again(reinterpret_cast<const char*>(data), size);
    for (unsigned at = 0; at < again.size();) {
        unsigned step = 7;
        CSoundCue cue;
        std::string file;
        const size_t before = again.size();
        if (CutSoundCue(again, at, step, kFolder, cue, file)) {
            if (again.size() >= before || at + step > again.size()) std::abort();
            CheckFile(file, cue);
        } else {
            at += step;
        }
    }
    return 0;
}
