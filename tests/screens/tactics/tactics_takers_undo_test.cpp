// Tactics: set-piece takers who are the goalkeeper or not in the line-up, and what undo leaves
// on the pitch.
#include "screens/club/tactics_screen.h"
#include "ui/static_graphic.h"

#include "club_world.h"

#include <map>
#include <utility>

namespace {

// The club record as the server sends it, with some tactics fields replaced.
std::string TeamWith(const std::map<std::string, std::string>& changes)
{
    std::string line = TeamLine("10", SquadIds(17));
    for (const auto& [key, value] : changes) {
        const std::string key_ = "|" + key + "=";
        const size_t at = line.find(key_);
        const size_t end = line.find('|', at + key_.size());
        line.replace(at + key_.size(), end - at - key_.size(), value);
    }
    return line;
}

std::string FieldOf(const std::string& line, const std::string& key)
{
    const std::string key_ = "|" + key + "=";
    const size_t at = line.find(key_);
    if (at == std::string::npos) return "<missing>";
    const size_t end = line.find('|', at + key_.size());
    return line.substr(at + key_.size(), end == std::string::npos ? std::string::npos : end - at - key_.size());
}

struct TakersWorld : ClubWorld {
    TakersWorld()
    {
        if (ok) Open("TacticsScr");
    }
    // The club record now holds these tactics; the tactics screen is entered afresh.
    void StoreAndReopen(const std::map<std::string, std::string>& changes)
    {
        const std::string line = TeamWith(changes);
        CTeamData* club = GetMyTeam();
        Push(line, [&] {
            CRecordLock hold(*club);
            for (const auto& [key, value] : changes) {
                const std::string& stored = key == "CORNERSL"     ? club->CORNERSL
                                            : key == "CORNERSR"   ? club->CORNERSR
                                            : key == "FREEKICKSF" ? club->FREEKICKSF
                                                                  : club->FREEKICKSM;
                if (stored != value) return false;
            }
            return true;
        });
        Open("HomeScr");
        Open("TacticsScr");
    }
    std::string Submitted(const std::string& key)
    {
        const size_t mark = Mark();
        Click("SubmitBut");
        Click("ButOkS");
        const Lines sent = Requests(SentSince(mark), "SETTEAM");
        return sent.size() == 1 ? FieldOf(sent[0], key) : "<" + std::to_string(sent.size()) + " SETTEAM lines>";
    }
    std::vector<std::pair<int, int>> ShirtPlaces()
    {
        std::vector<std::pair<int, int>> places;
        CScreenObject* pitch = Find("Pitch");
        for (int k = 0; pitch != nullptr && k < pitch->GetChildCount(); ++k)
            places.emplace_back(pitch->GetChild(k)->GetX(), pitch->GetChild(k)->GetY());
        return places;
    }
    std::string PitchPicture() { return dynamic_cast<CStaticGraphic*>(Find("Pitch"))->GetGraphicName(); }
};

// The four pickers whose menu leaves the goalkeeper out. A taker who is the goalkeeper (101, slot 0)
// or is not in the line-up gets menu index -1: an empty label, read back as the goalkeeper until
// stepped; one step right from there selects slot 1.
TEST(TacticsTakers, AGoalkeeperOrAbsentTakerShowsEmptyAndReadsBackAsTheGoalkeeper)
{
    TakersWorld w;
    ASSERT_TRUE(w.ok);
    const struct {
        const char* picker;
        const char* key;
    } pickers[] = {{"Corners0", "CORNERSL"}, {"Corners1", "CORNERSR"}, {"FKickers0", "FREEKICKSF"},
                   {"FKickers1", "FREEKICKSM"}};
    for (const auto& p : pickers) {
        for (const char* stored : {"101", "999"}) {
            SCOPED_TRACE(std::string(p.picker) + " stored " + stored);
            w.StoreAndReopen({{p.key, stored}});
            EXPECT_EQ(w.Text(std::string(p.picker) + "Txt"), "");
            EXPECT_EQ(w.Submitted(p.key), "101");

            w.Open("HomeScr");
            w.Open("TacticsScr");
            w.Click(std::string(p.picker) + "Rht");
            EXPECT_EQ(w.Text(std::string(p.picker) + "Txt"), "Ben Wing");
            EXPECT_EQ(w.Submitted(p.key), "102");
        }
    }
}

// Undo puts the pickers back but not the shirts: they stay in the formation and on the pitch
// picture of the edits until the next arrow lays the pitch out again.
TEST(TacticsUndo, LeavesTheShirtsWhereTheEditsPutThem)
{
    TakersWorld w;
    ASSERT_TRUE(w.ok);
    const auto stored = w.ShirtPlaces();
    ASSERT_EQ(stored.size(), 11u);
    ASSERT_EQ(w.PitchPicture(), "generic\\pitch2def");

    w.Click("StyleButRht");
    w.Click("FormButRht");
    const auto edited = w.ShirtPlaces();
    ASSERT_NE(edited, stored) << "the formation arrow moved no shirt";
    ASSERT_EQ(w.PitchPicture(), "generic\\pitch2");

    w.Click("UndoBut");
    EXPECT_EQ(w.Text("FormButTxt"), "5 - 3 - 2");
    EXPECT_EQ(w.Text("StyleButTxt"), "Defensive");
    EXPECT_EQ(w.ShirtPlaces(), edited);
    EXPECT_EQ(w.PitchPicture(), "generic\\pitch2");
    EXPECT_EQ(w.Find("Pitch")->GetChildCount(), 11);

    // The next arrow gathers the restored pickers and lays the pitch out from them.
    w.Click("AggButRht");
    EXPECT_EQ(w.ShirtPlaces(), stored);
    EXPECT_EQ(w.PitchPicture(), "generic\\pitch2def");
}

} // namespace
