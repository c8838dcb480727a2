// Tactics as the server sends them ("TEAM" records and "MATCHTACTICS" events): formation
// positions, the pitch laid out for a formation and style, the cyclers' menu indexes of each
// code, and the club's set of tactical choices.
#include "screens/club/formations.h"
#include "screens/club/tactics_vocabulary.h"
#include "server_lines.h"
#include "ui/screen_manager.h"

#include <cstdlib>
#include <string>

namespace {

CPitch* Pitch()
{
    static CPitch* pitch = [] {
        g_RedrawEnabled = false;
        auto* made = new CPitch("FuzzPitch");
        made->SetWidth(400);
        made->SetHeight(300);
        for (int i = 0; i < 11; ++i) made->AddChild(new CScreenObject("Marker" + std::to_string(i)));
        return made;
    }();
    return pitch;
}

void Check(const std::string& formation, const std::string& style, const std::string& aggression,
           const std::string& marking)
{
    for (int slot = -2; slot <= 15; ++slot) {
        const std::string position = GetFormationPosition(formation, slot);
        if ((slot < 0 || slot > 13) && !position.empty()) std::abort();
    }
    Pitch()->LayoutPitch(formation, style);
    PitchPictureForStyle(style);
    // A code that has a menu entry comes back from that entry.
    if (const int i = FormationIndexOf(formation); i >= 0 && FormationForIndex(i) != formation) std::abort();
    if (const int i = StyleIndexOf(style); i >= 0 && StyleForIndex(i) != style) std::abort();
    if (const int i = AggressionIndexOf(aggression); i >= 0 && AggressionForIndex(i) != aggression) std::abort();
    if (const int i = MarkingIndexOf(marking); i >= 0 && MarkingForIndex(i) != marking) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzz::Text(data, size);
    fuzz::FeedServerLines(input);
    CUserData* store = GetUserData();
    for (const auto& entry : fuzz::RecordsOf(store->TeamList, input)) {
        CTeamSelection first, second;
        first.LoadFrom(*entry.second);
        second.LoadFrom(*entry.second);
        if (!(first == second)) std::abort();
        Check(first.FORMATION, first.STYLE, first.AGGRESSION, first.MARKING);
    }
    for (const CMatchEventRecord& event : store->MatchDay.Events)
        Check(event.Formation, event.Style, event.Formation, event.Style);
    fuzz::EmptyStore();
    return 0;
}
