#pragma once
// The own club 10 on the scripted game server, logged in through the real connection, and the
// client's screens driven by the pointer. Used by the tactics and first-team screen tests;
// every helper lives in an anonymous namespace because all screen tests link into one program.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "support/app_harness.h"
#include "support/recording_object.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "platform/surface.h"
#include "ui/fe_graphic.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Places 0 to 10 fit a 5-3-2 (102 and 106 are wing-backs, 109 an attacking midfielder in a
// central slot), 11 to 15 are the substitutes, 16 the one reserve.
const Lines kSquadRows = {
    "101|10|Abe Keeper|GK|1|70|95|8|0|0|Y",
    "102|10|Ben Wing|LWB LB|3|66|90|7|0|0|Y",
    "103|10|Cal Stone|CD|5|68|92|6|0|0|Y",
    "104|10|Dan Wall|CD|6|64|88|7|5|0|Y",
    "105|10|Eli Rock|CD|4|72|97|9|0|1|Y",
    "106|10|Fox Wing|RWB RB|2|61|85|6|0|0|N",
    "107|10|Gus Pass|CM|8|69|93|7|0|0|Y",
    "108|10|Hal Run|CM|7|63|91|5|0|0|Y",
    "109|10|Ike Spark|AM|10|75|96|8|0|0|Y",
    "110|10|Jay Shot|ST|9|71|94|7|0|0|y",
    "111|10|Kit Head|ST|11|67|90|6|0|0|Y",
    "112|10|Lou Hands|GK|13|55|99|5|0|0|Y",
    "113|10|Max Block|CD|15|58|98|5|0|0|Y",
    "114|10|Ned Link|CM|14|57|97|6|0|0|Y",
    "115|10|Oli Dash|ST|16|59|96|6|0|0|Y",
    "116|10|Pat Side|LB|12|56|95|5|0|0|Y",
    "117|10|Ray Young|CD|21|52|99|4|0|0|N",
};
const char* const kSquadHeader = "ID|TEAM|NAME|POSITION|SQUAD_NUMBER|SKILL|CONDITION|FORM|INJDAYS|SUSPMATCHES|EU_STATUS";

std::string SquadIds(size_t count)
{
    std::string ids;
    for (size_t i = 0; i < count; ++i) ids += (i ? " " : "") + std::to_string(101 + i);
    return ids;
}

std::string TeamLine(const std::string& id, const std::string& players, const std::string& aggression = "3")
{
    return "TEAM|ID=" + id + "|MANAGER=m" + id + "|NAME=Tarnwick|NATIONALITY=EN|DIVISION=DP|FORMATION=532"
           "|STYLE=DE|AGGRESSION=" + aggression + "|CAPTAIN=105|PENALTIES=109 110 111 108 107 |FREEKICKSF=110"
           "|FREEKICKSM=108|FREEKICKSD=104|CORNERSL=107|CORNERSR=106|FREEROLE=|MARKING=1|PLAYERS=" + players;
}

// The pixels where a style's pitch picture differs from the plain one: its caption.
inline std::vector<std::pair<int, int>> CaptionPixels(const std::string& picture)
{
    CFEGraphic plain, styled;
    plain.Load("generic\\pitch2");
    styled.Load(picture);
    const CSurface* a = plain.GetFrame(0, 0);
    const CSurface* b = styled.GetFrame(0, 0);
    std::vector<std::pair<int, int>> out;
    if (a == nullptr || b == nullptr || a->GetFormat() != b->GetFormat() || a->GetWidth() != b->GetWidth() ||
        a->GetHeight() != b->GetHeight())
        return out;
    const int bytes = BytesPerPixel(a->GetFormat());
    for (int y = 0; y < a->GetHeight(); ++y)
        for (int x = 0; x < a->GetWidth(); ++x)
            if (std::memcmp(a->GetRow(y) + x * bytes, b->GetRow(y) + x * bytes, size_t(bytes)) != 0)
                out.emplace_back(x, y);
    return out;
}

// What is wrong with the markers on a pitch as the user sees them: a marker that reaches
// into the pitch's painted edge (3 pixels) or past it, two markers with less than 4 pixels
// of grass between them, or a marker over the caption of an attacking or defensive style.
// The markers stand by the formation alone, so each style's caption is checked against them.
// Empty when every marker stands clear.
inline std::string PitchFaults(const CScreenObject* pitch)
{
    static const std::pair<const char*, std::vector<std::pair<int, int>>> captions[] = {
        {"generic\\pitch2at", CaptionPixels("generic\\pitch2at")},
        {"generic\\pitch2def", CaptionPixels("generic\\pitch2def")},
    };
    std::ostringstream out;
    for (const auto& [picture, pixels] : captions)
        if (pixels.empty()) out << picture << " has no caption\n";
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (int k = 0; k < pitch->GetChildCount(); ++k) {
        const CScreenObject* m = pitch->GetChild(k);
        const Box b{m->GetX(), m->GetY(), m->GetX() + m->GetWidth(), m->GetY() + m->GetHeight()};
        if (b.left < pitch->GetX() + 3 || b.top < pitch->GetY() + 3 ||
            b.right > pitch->GetX() + pitch->GetWidth() - 3 || b.bottom > pitch->GetY() + pitch->GetHeight() - 3)
            out << "marker " << k << " at " << b.left << "," << b.top << ".." << b.right << "," << b.bottom
                << " leaves the pitch " << pitch->GetX() << "," << pitch->GetY() << " " << pitch->GetWidth() << " x "
                << pitch->GetHeight() << "\n";
        for (const auto& [picture, pixels] : captions) {
            const auto covered = std::count_if(pixels.begin(), pixels.end(), [&](const std::pair<int, int>& p) {
                const int x = pitch->GetX() + p.first, y = pitch->GetY() + p.second;
                return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
            });
            if (covered > 0) out << "marker " << k << " covers " << covered << " pixels of the caption of " << picture << "\n";
        }
        for (size_t j = 0; j < boxes.size(); ++j) {
            const Box& o = boxes[j];
            if (b.right + 4 > o.left && o.right + 4 > b.left && b.bottom + 4 > o.top && o.bottom + 4 > b.top)
                out << "markers " << j << " and " << k << " touch\n";
        }
        boxes.push_back(b);
    }
    return out.str();
}

constexpr uint32_t kShirtColour = 0xFFB02020u;

struct WorldOptions {
    size_t squad = 17;
    std::string aggression = "3";
    size_t missing = 0;  // the first this many players' records never come
};

class ClubWorld {
public:
    explicit ClubWorld(const WorldOptions& world = WorldOptions()) : m_App(Options())
    {
        const std::string players = SquadIds(world.squad);
        const Lines rows(kSquadRows.begin() + static_cast<long>(world.missing),
                         kSquadRows.begin() + static_cast<long>(world.squad));
        testnet::TestScript script = testnet::LoginDialogue{.user = "bob", .password = "pw"}
                                         .Build()
                                         .Send("INIT|MANAGER=m10|TEAM=10|WORLD=Tarn|TIME=5000|VERSION=3")
                                         .Expect("GETMANAGER|ID=m10")
                                         .Expect("WHO|TYPE=ONLINE")
                                         .Expect("WHO|TYPE=ALL")
                                         .Send("MANAGER|ID=m10|TEAM=10|NAME=Ann Boss|POINTS=12")
                                         .Expect("GETTEAM|ID=10")
                                         .Send(TeamLine("10", players, world.aggression))
                                         .Expect("GETPLAYER|ID=" + players + " ")
                                         .SendTable("PLAYER", kSquadHeader, rows);
        server = std::make_unique<testnet::TestServer>(script);
        ok = ConnectToServer(testnet::TestServer::kHost, server->Port(), "bob", "pw");
        if (!ok) return;
        CTeamData* club = GetMyTeam();
        ok = club != PlaceholderTeam() && WaitForArrival([club, &world] {
                 CRecordLock hold(*club);
                 return club->Players.size() == world.squad - world.missing;
             });
        // The stand-in frame covers the whole picture: it must not take the pointer from the
        // screen under it. Events that reach it are what the frame would see.
        CScreenObject* frame = FindObject("CommonScr");
        frame->SetWidth(0);
        frame->SetHeight(0);
        frameLog = new RecordingObject("FrameLog", 0, 0, 0, 0);
        frame->AddChild(frameLog);
    }
    ~ClubWorld() { DisconnectFromServer(); }

    static AppOptions Options()
    {
        AppOptions options;
        options.files["WADFILE000.WAD"] = FileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/WADFILE000.WAD");
        // The frame's own layout too: unplaced, its buttons would sit over the screen's.
        for (const char* screen : {"CommonScr", "TacticsScr", "FirstTeamScr"})
            options.files[std::string("Layout/") + screen + ".TXT"] =
                FileBytes(std::string(TARNWICK_SOURCE_DIR) + "/assets/Layout/" + screen + ".TXT");
        // The club of this world has a shirt of its own; the game's shirts are for the clubs of
        // the lookup tables.
        options.files["shirts/EN/Tarnwick_Home.TGA"] = MakeSolidTga(30, 32, CColour(kShirtColour));
        return options;
    }

    void Open(const std::string& screen)
    {
        SwitchToScreen(screen);
        m_App.Step();
        EventLog().clear();
    }
    // The named object of the current screen (names repeat across screens).
    CScreenObject* Find(const std::string& name) const
    {
        CScreenObject* screen = GetCurrentScreen();
        return screen != nullptr ? screen->FindChild(name) : nullptr;
    }
    void PointAt(const std::string& name)
    {
        CScreenObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        m_App.MouseMove(o->GetX() + o->GetWidth() / 2, o->GetY() + o->GetHeight() / 2);
        m_App.Step();
    }
    // A left click as a user makes it: point, a frame, press, release, a frame.
    void Click(const std::string& name)
    {
        PointAt(name);
        m_App.LeftDown();
        m_App.LeftUp();
        m_App.Step();
    }
    void RightClick(const std::string& name)
    {
        PointAt(name);
        m_App.RightDown();
        m_App.RightUp();
        m_App.Step();
    }
    // Every line the server got since the mark, up to a sync line the test sends itself: the
    // client's sends are synchronous, so whatever the screen sent comes before it.
    Lines SentSince(size_t mark)
    {
        const std::string sync = "SYNC|N=" + std::to_string(++m_Syncs);
        SendToServer(sync);
        EXPECT_TRUE(server->WaitForLine(sync));
        const Lines all = server->Lines();
        Lines out(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
        out.erase(std::remove_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("SYNC|", 0) == 0; }),
                  out.end());
        return out;
    }
    size_t Mark() const { return server->Lines().size(); }
    // The lines starting with the word.
    Lines Requests(const Lines& lines, const std::string& word) const
    {
        Lines out;
        for (const std::string& l : lines)
            if (l.rfind(word, 0) == 0) out.push_back(l);
        return out;
    }
    // Pushes a server line and steps frames until the store shows it (bounded).
    void Push(const std::string& line, const std::function<bool()>& arrived)
    {
        server->Push(line);
        EXPECT_TRUE(WaitUntil(arrived)) << line;
        m_App.Step();
    }
    bool FrameSaw(const std::string& event) const
    {
        const Lines& log = EventLog();
        return std::find(log.begin(), log.end(), "FrameLog:" + event) != log.end();
    }
    // The frame's notice that this needs the server stays over the screen until its OK.
    bool CloseOfflineNotice()
    {
        if (!Visible("Unpop")) return false;
        Click("UNOK");
        return !Visible("Unpop");
    }
    std::string Text(const std::string& name) const
    {
        CScreenObject* o = Find(name);
        return o != nullptr && o->GetText() != nullptr ? *o->GetText() : std::string("<none>");
    }
    bool Visible(const std::string& name) const
    {
        CScreenObject* o = Find(name);
        return o != nullptr && o->IsVisible();
    }
    AppHarness& App() { return m_App; }

    std::unique_ptr<testnet::TestServer> server;
    RecordingObject* frameLog = nullptr;
    bool ok = false;

private:
    AppHarness m_App;
    int m_Syncs = 0;
};

} // namespace
