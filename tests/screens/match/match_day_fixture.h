#pragma once
// The match-day screen on the shared game world: logged in as club 10, "MatchDayScr" current,
// a clock that the test moves, and the match lines pushed by the scripted server.
#include "data/accessors.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "screens/match/match_day_screen.h"
#include "support/game_world.h"
#include "support/wait_until.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Real time plus what the test adds, so that bounded waits elsewhere still end.
inline std::atomic<uint32_t> g_ClockOffset {0};
inline uint32_t TestClock()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms) + g_ClockOffset.load();
}

// Other screens use some of the same widget names ("Div"), so look inside this screen only.
inline CScreenObject* Widget(const std::string& name)
{
    CScreenObject* screen = FindObject("MatchDayScr");
    return screen != nullptr ? screen->FindChild(name) : nullptr;
}

inline std::string TextOf(const std::string& name)
{
    CScreenObject* object = Widget(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

inline std::string GraphicOf(const std::string& name)
{
    auto* picture = dynamic_cast<CStaticGraphic*>(Widget(name));
    return picture != nullptr ? picture->GetGraphicName() : "<none>";
}

// The newest line of the match's event list; none while it is empty.
inline CTextObject* NewestLine()
{
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    if (list == nullptr || list->GetChildCount() == 0) return nullptr;
    return dynamic_cast<CTextObject*>(list->GetChild(list->GetChildCount() - 1));
}

// The event clips (goals, cards, substitutions, injuries, whistles) that are open now, in the
// screen's drawing order.
inline std::vector<CVideoObject*> OpenEventClips()
{
    std::vector<CVideoObject*> open;
    CScreenObject* screen = FindObject("MatchDayScr");
    for (int i = 0; screen != nullptr && i < screen->GetChildCount(); ++i) {
        auto* clip = dynamic_cast<CVideoObject*>(screen->GetChild(i));
        if (clip != nullptr && clip->GetName() != "Ball" && clip->IsOpen()) open.push_back(clip);
    }
    return open;
}

// The first of them, if any.
inline CScreenObject* OpenEventClip()
{
    const std::vector<CVideoObject*> open = OpenEventClips();
    return open.empty() ? nullptr : open.front();
}

inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A player's surname as the lookup file gives it.
inline std::string Surname(int id)
{
    std::string first, surname;
    GetPlayerName(id, first, surname);
    return surname;
}

// The world's files, and for the edition with sound the game directory's sounds and clips.
inline AppOptions Options(const std::string& model)
{
    namespace fs = std::filesystem;
    AppOptions options = gameworld::WorldOptions();
    options.model = model;
    if (model == "Dld") return options;
    const fs::path game = fs::path(TARNWICK_BINARY_DIR) / "game";
    for (const char* folder : {"sounds", "movies"}) {
        if (!fs::exists(game / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(game / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            options.files[fs::relative(entry.path(), game).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return options;
}

// The world's TEAM line of the own club with other PLAYERS and PLAYER_STATUS.
inline std::string TeamWithStatus(const std::string& players, const std::string& status)
{
    std::string line = gameworld::TeamLine("10");
    const auto replace = [&](const std::string& key, const std::string& value) {
        const size_t at = line.find("|" + key + "=") + key.size() + 2;
        line.replace(at, line.find('|', at) - at, value);
    };
    replace("PLAYERS", players);
    replace("PLAYER_STATUS", status);
    return line;
}

class MatchDayWorld {
public:
    explicit MatchDayWorld(const std::string& model = "Dld") : world(Options(model)) {}

    // Logs in (the extra script answering beside the world) and makes the match-day screen
    // current.
    bool Enter(const testnet::TestScript& extra = {})
    {
        srand(7);
        g_ClockOffset = 0;
        SetTimeSourceForTests(&TestClock);
        FindObject("CommonScr")->SetWidth(0);
        if (!world.LogIn(extra)) return false;
        screen = dynamic_cast<CMatchDayScreen*>(FindObject("MatchDayScr"));
        if (screen == nullptr) return false;
        enterMark = world.Mark();
        SwitchScreen("MatchDayScr", "", "");
        return world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; });
    }

    ~MatchDayWorld() { SetTimeSourceForTests(nullptr); }

    // One main-loop pass with the clock moved on by a frame.
    void Frame(uint32_t ms = 20)
    {
        g_ClockOffset += ms;
        world.App().Step();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit = 5000)
    {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Frames until the queue is empty and the ticker has shown all it had.
    bool Drain()
    {
        return FramesUntil([this] {
            CMatchDayData& match = GetUserData()->MatchDay;
            CRecordLock hold(match);
            return match.Events.empty() && screen->IsTickerIdle();
        });
    }

    // Pushes a server line and waits until the network thread has queued what it makes.
    void Push(const std::string& line, size_t queued = 1)
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        size_t before;
        {
            CRecordLock hold(match);
            before = match.Events.size();
        }
        world.Server().Push(line);
        ASSERT_TRUE(WaitUntil([&] {
            CRecordLock hold(match);
            return match.Events.size() >= before + queued;
        })) << line;
    }

    std::string OwnField(std::string CTeamData::*field)
    {
        CTeamData* club = GetMyTeam();
        CRecordLock hold(*club);
        return (*club).*field;
    }

    gameworld::GameWorld world;
    CMatchDayScreen* screen = nullptr;
    size_t enterMark = 0;  // the server's lines before the screen was entered
};

// The edition with sound, on the dummy audio driver and the game directory's test clips.
struct MatchDaySound : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter());
        w.Push(std::string("MATCHINIT|ID=77|DIVISION=") + Division() + "|TEAM1=10|TEAM2=20");
        // Enter again, so that Show picks the competition's crowd.
        SwitchScreen("HomeScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
        SwitchScreen("MatchDayScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
        if (GetChannelCount() == 0) GTEST_SKIP() << "no sound device";
        ASSERT_TRUE(w.Drain());
    }
    virtual const char* Division() const { return "DP"; }
    MatchDayWorld w {"Retail"};
};

} // namespace
