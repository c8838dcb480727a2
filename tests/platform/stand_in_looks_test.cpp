// What the build's stand-in pictures and clips show, read back from the made game directory
// through the client's own picture and movie loaders: the tactics pop-up's pitches and
// formations, the stand-by picture, the event clips, and the clips that fill their places.
#include "platform/files.h"
#include "platform/movie.h"
#include "platform/surface.h"
#include "platform/wad_archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kGameDir = std::string(TARNWICK_BINARY_DIR) + "/game";

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A picture or a movie frame as straight colours, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> px;
    const Rgba& At(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

// A picture of the archive, loaded as widgets load it, with premultiplied colours undone.
Picture LoadPicture(const std::string& base)
{
    Picture out;
    char ext[8] = "";
    if (!FindImageFile(base.c_str(), ext)) {
        ADD_FAILURE() << base << " is not in the archive";
        return out;
    }
    CSurface s;
    s.LoadImageFile((base + ext).c_str());
    out.width = s.GetWidth();
    out.height = s.GetHeight();
    const int bytes = BytesPerPixel(s.GetFormat());
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = s.GetRow(y) + size_t(x) * size_t(bytes);
            Rgba c{p[2], p[1], p[0], bytes == 4 ? p[3] : 255};
            // Premultiplied pixels keep the colour times the alpha, and 255 less the alpha.
            if (s.GetFormat() == kFormatPremul32) {
                c.a = 255 - p[3];
                if (c.a > 0) {
                    c.r = std::min(255, c.r * 256 / c.a);
                    c.g = std::min(255, c.g * 256 / c.a);
                    c.b = std::min(255, c.b * 256 / c.a);
                }
            }
            out.px.push_back(c);
        }
    return out;
}

// The frames of a made movie, decoded in order by the client's movie layer.
std::vector<Picture> MovieFrames(const std::string& name, int count)
{
    std::vector<Picture> frames;
    std::string path = kGameDir + "/" + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    CMovie* movie = OpenVideo(path.c_str());
    if (movie == nullptr) {
        ADD_FAILURE() << name << " does not open";
        return frames;
    }
    int w = 0, h = 0;
    GetVideoSize(movie, &w, &h);
    for (int i = 0; i < count && DecodeVideoFrame(movie); ++i) {
        std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
        CopyVideoFrame(movie, bytes.data(), w * 4, w, h, 0, 0);
        Picture p{w, h, {}};
        for (size_t k = 0; k < bytes.size(); k += 4) p.px.push_back({bytes[k + 2], bytes[k + 1], bytes[k], 255});
        frames.push_back(std::move(p));
    }
    CloseVideo(movie);
    return frames;
}

// The mean difference of two pictures of one size, per colour channel (0 to 255).
double MeanDifference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.px.size(); ++i)
        sum += std::abs(a.px[i].r - b.px[i].r) + std::abs(a.px[i].g - b.px[i].g) + std::abs(a.px[i].b - b.px[i].b);
    return sum / (3.0 * double(a.px.size()));
}

// The largest mean difference over the 16 x 16 blocks of two pictures of one size: something
// that moves changes its blocks wholly, where coding noise stays small.
double LargestLocalChange(const Picture& a, const Picture& b)
{
    double largest = 0;
    for (int by = 0; by + 16 <= a.height; by += 8)
        for (int bx = 0; bx + 16 <= a.width; bx += 8) {
            double sum = 0;
            for (int y = by; y < by + 16; ++y)
                for (int x = bx; x < bx + 16; ++x) {
                    const Rgba &p = a.At(x, y), &q = b.At(x, y);
                    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                }
            largest = std::max(largest, sum / (3.0 * 256));
        }
    return largest;
}

struct Blob {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double CentreX() const { return (x0 + x1) / 2.0; }
    double CentreY() const { return (y0 + y1) / 2.0; }
};

// The connected groups (four neighbours) of the pixels that pass the test.
template <typename Test>
std::vector<Blob> Blobs(const Picture& p, Test test)
{
    std::vector<int> seen(p.px.size(), 0);
    std::vector<Blob> blobs;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (seen[size_t(y) * size_t(p.width) + size_t(x)] || !test(p.At(x, y))) continue;
            Blob b;
            std::vector<std::pair<int, int>> todo = {{x, y}};
            seen[size_t(y) * size_t(p.width) + size_t(x)] = 1;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                ++b.count;
                b.x0 = std::min(b.x0, cx), b.y0 = std::min(b.y0, cy), b.x1 = std::max(b.x1, cx), b.y1 = std::max(b.y1, cy);
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= p.width || n[1] >= p.height) continue;
                    const size_t at = size_t(n[1]) * size_t(p.width) + size_t(n[0]);
                    if (!seen[at] && test(p.At(n[0], n[1]))) {
                        seen[at] = 1;
                        todo.push_back({n[0], n[1]});
                    }
                }
            }
            blobs.push_back(b);
        }
    return blobs;
}

// The layout lines of a built screen layout by object name: key -> value.
std::map<std::string, std::map<std::string, std::string>> Layout(const std::string& screen)
{
    std::map<std::string, std::map<std::string, std::string>> objects;
    std::ifstream in(kGameDir + "/Layout/" + screen + ".TXT");
    for (std::string line; std::getline(in, line);) {
        std::map<std::string, std::string> keys;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) {
            const size_t eq = field.find('=');
            if (eq != std::string::npos) keys[field.substr(0, eq)] = field.substr(eq + 1);
        }
        if (keys.count("Name")) objects[keys["Name"]] = keys;
    }
    EXPECT_FALSE(objects.empty()) << screen;
    return objects;
}

int Key(const std::map<std::string, std::string>& object, const std::string& key)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        ADD_FAILURE() << "no " << key;
        return -1;
    }
    return std::stoi(it->second);
}

class StandInLooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(kGameDir + "/WADFILE000.WAD")) << "the game directory has not been built";
        OpenWad(kGameDir.c_str(), "WADFILE");
    }
    void TearDown() override { OpenWad(".\\", "NOSUCHPART"); }
    TempDir m_Dir;
};

bool Green(const Rgba& c)
{
    return c.g > c.r + 20 && c.g > c.b + 20;
}

} // namespace

// Each formation's picture, laid over the pitch, holds its eleven: the keeper before the own
// goal at the bottom, then lines of as many players as the code's digits, on the grass, apart.
TEST_F(StandInLooks, EachFormationPlacesItsElevenInTheirLinesOnThePitch)
{
    const Picture pitch = LoadPicture("tacticspopup\\balanced_pitch");
    for (const char* code : {"442", "433", "343", "424", "334", "352", "532", "145", "451", "541"}) {
        SCOPED_TRACE(code);
        const Picture form = LoadPicture(std::string("tacticspopup\\") + code);
        ASSERT_EQ(form.width, pitch.width);
        ASSERT_EQ(form.height, pitch.height);
        std::vector<Blob> markers = Blobs(form, [](const Rgba& c) { return c.a > 200; });
        ASSERT_EQ(markers.size(), 11u);
        // Rows from the bottom, players of a row from left to right.
        std::sort(markers.begin(), markers.end(), [](const Blob& a, const Blob& b) { return a.CentreY() > b.CentreY(); });
        const double size = markers[0].x1 - markers[0].x0 + 1;
        std::vector<int> rows;
        double rowY = -1;
        for (const Blob& m : markers) {
            if (rows.empty() || std::fabs(m.CentreY() - rowY) > size / 2) {
                rows.push_back(0);
                rowY = m.CentreY();
            }
            ++rows.back();
            EXPECT_TRUE(Green(pitch.At(int(m.CentreX()), int(m.CentreY())))) << "a marker off the grass";
            EXPECT_GE(m.x0, 2);
            EXPECT_GE(m.y0, 2);
            EXPECT_LE(m.x1, form.width - 3);
            EXPECT_LE(m.y1, form.height - 3);
        }
        EXPECT_EQ(rows, (std::vector<int>{1, code[0] - '0', code[1] - '0', code[2] - '0'}));
        for (size_t i = 0; i < markers.size(); ++i)
            for (size_t j = i + 1; j < markers.size(); ++j)
                EXPECT_GE(std::hypot(markers[i].CentreX() - markers[j].CentreX(), markers[i].CentreY() - markers[j].CentreY()),
                          size + 4)
                    << "markers " << i << " and " << j << " crowd each other";
    }
}

// The style's pitch is a pitch (grass with a halfway line across it), and the three differ.
TEST_F(StandInLooks, EachStyleHasItsOwnPitchWithMarkings)
{
    std::vector<Picture> pitches;
    for (const char* style : {"attacking", "balanced", "defensive"}) {
        SCOPED_TRACE(style);
        pitches.push_back(LoadPicture(std::string("tacticspopup\\") + style + "_pitch"));
        const Picture& p = pitches.back();
        ASSERT_GT(p.height, 0);
        int white = 0, grass = 0;
        for (int x = 0; x < p.width; ++x) {
            const Rgba& c = p.At(x, p.height / 2);
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
        for (const Rgba& c : p.px) grass += Green(c);
        EXPECT_GE(white, p.width * 3 / 4) << "no halfway line";
        EXPECT_GE(grass, int(p.px.size()) * 3 / 4);
    }
    EXPECT_GT(MeanDifference(pitches[0], pitches[1]), 1.0);
    EXPECT_GT(MeanDifference(pitches[2], pitches[1]), 1.0);
    EXPECT_GT(MeanDifference(pitches[0], pitches[2]), 1.0);
}

// Both screens with the tactics pop-up lay the formation exactly over the pitch.
TEST_F(StandInLooks, TheFormationLiesOverThePitchOnEveryTacticsPopUp)
{
    for (const char* screen : {"MatchDayScr", "HalfTimeScr"}) {
        SCOPED_TRACE(screen);
        auto layout = Layout(screen);
        EXPECT_EQ(Key(layout["TacticsForm"], "XPOS"), Key(layout["TacticsPitch"], "XPOS"));
        EXPECT_EQ(Key(layout["TacticsForm"], "YPOS"), Key(layout["TacticsPitch"], "YPOS"));
        const Picture box = LoadPicture(layout["TacticsBox"]["GRAPHIC"]);
        const Picture pitch = LoadPicture(layout["TacticsPitch"]["GRAPHIC"]);
        const int boxX = Key(layout["TacticsBox"], "XPOS"), boxY = Key(layout["TacticsBox"], "YPOS");
        const int x = Key(layout["TacticsPitch"], "XPOS"), y = Key(layout["TacticsPitch"], "YPOS");
        EXPECT_TRUE(x >= boxX && y >= boxY && x + pitch.width <= boxX + box.width && y + pitch.height <= boxY + box.height)
            << "the pitch leaves its box";
    }
}

// The stand-by picture reads as an empty shirt slot: a shirt's size, see-through inside, in a
// neutral grey, with an outline.
TEST_F(StandInLooks, TheStandByPictureIsAnEmptySlotOfAShirtsSize)
{
    const Picture shirt = LoadPicture("shirts\\EN\\Tarnwick Rovers_Home");
    const Picture standBy = LoadPicture("generic\\nographic");
    ASSERT_EQ(standBy.width, shirt.width);
    ASSERT_EQ(standBy.height, shirt.height);
    EXPECT_EQ(standBy.At(standBy.width / 2, standBy.height / 2).a, 0) << "not empty inside";
    int outline = 0;
    for (const Rgba& c : standBy.px) {
        if (c.a == 0) continue;
        ++outline;
        EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 24) << "a coloured pixel";
    }
    EXPECT_GE(outline, standBy.width + standBy.height) << "no outline";
}

// The event clips show their events: a second in, every one differs from every other, each
// card clip has a card of its colour in it, and the goal clip's ball moves.
TEST_F(StandInLooks, EachEventClipShowsItsOwnEvent)
{
    const char* const clips[] = {"movies\\goal1.bik", "movies\\refyell.bik", "movies\\refred.bik",
                                 "movies\\stretcher.bik", "movies\\refsubst.bik", "movies\\refhalf.bik"};
    std::map<std::string, std::vector<Picture>> frames;
    for (const char* clip : clips) {
        frames[clip] = MovieFrames(clip, 16);
        ASSERT_EQ(frames[clip].size(), 16u) << clip;
    }
    for (const char* a : clips)
        for (const char* b : clips) {
            if (std::string(a) >= b) continue;
            const Picture& fa = frames[a][15];
            const Picture& fb = frames[b][15];
            if (fa.width != fb.width) continue;
            EXPECT_GT(MeanDifference(fa, fb), 12.0) << a << " looks like " << b;
        }
    // A card is one solid upright patch of its colour, far larger than a letter.
    const struct {
        const char* clip;
        bool (*colour)(const Rgba&);
    } cards[] = {
        {"movies\\refyell.bik", [](const Rgba& c) { return c.r > 200 && c.g > 160 && c.b < 90; }},
        {"movies\\refred.bik", [](const Rgba& c) { return c.r > 170 && c.g < 70 && c.b < 70; }},
    };
    for (const auto& card : cards) {
        SCOPED_TRACE(card.clip);
        const Picture& f = frames[card.clip][15];
        std::vector<Blob> patches = Blobs(f, card.colour);
        ASSERT_FALSE(patches.empty());
        const Blob& biggest = *std::max_element(patches.begin(), patches.end(),
                                                [](const Blob& a, const Blob& b) { return a.count < b.count; });
        const int w = biggest.x1 - biggest.x0 + 1, h = biggest.y1 - biggest.y0 + 1;
        EXPECT_GE(biggest.count, f.width * f.height / 200);
        EXPECT_GT(h, w) << "not upright";
        EXPECT_GE(biggest.count, w * h * 7 / 10) << "not solid";
    }
    EXPECT_GT(LargestLocalChange(frames["movies\\goal1.bik"][0], frames["movies\\goal1.bik"][6]), 40.0) << "the ball stays put";
}

// The intro fills its whole screen and the lobby's clip the panel between its scaffolds; each
// clip is as large as the place its layout gives it.
TEST_F(StandInLooks, TheIntroAndLobbyClipsFillTheirPlaces)
{
    auto intro = Layout("IntroScr");
    auto lobby = Layout("BootRoomScr");
    const Picture scaffold = LoadPicture(lobby["SideScaffL"]["GRAPHIC"]);
    const int between = Key(lobby["SideScaffR"], "XPOS") - (Key(lobby["SideScaffL"], "XPOS") + scaffold.width);
    const struct {
        const char* movie;
        std::map<std::string, std::string> place;
        int leastWidth, leastHeight;
    } cases[] = {
        {"movies\\intro.bik", intro["Introvid"], 800, 600},
        {"movies\\tawd-cutup.bik", lobby["FirstVid"], between * 9 / 10, 200},
        {"lomovies\\tawd-cutup.bik", lobby["FirstVid"], between * 9 / 10, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie);
        const std::vector<Picture> frames = MovieFrames(c.movie, 1);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].width, Key(c.place, "WIDTH"));
        EXPECT_EQ(frames[0].height, Key(c.place, "HEIGHT"));
        EXPECT_GE(frames[0].width, c.leastWidth);
        EXPECT_GE(frames[0].height, c.leastHeight);
    }
}

// The pre-match panels' captions stay clear of the rows a clip covers, so none shows at the
// clip's sides.
TEST_F(StandInLooks, NoPreMatchCaptionPeeksOutBesideTheClips)
{
    auto layout = Layout("PrematchAnimScr");
    for (const char* panel : {"StartScr", "EndScr"})
        for (const char* clip : {"Team1vid", "Team2vid", "Endvid"}) {
            SCOPED_TRACE(std::string(panel) + " behind " + clip);
            const Picture p = LoadPicture(layout[panel]["GRAPHIC"]);
            ASSERT_GT(p.height, 0);
            const int y0 = Key(layout[clip], "YPOS");
            const std::string movie = std::string(clip) == "Team1vid" ? "movies\\new_first.bik"
                                      : std::string(clip) == "Team2vid" ? "movies\\new_mid.bik"
                                                                         : "movies\\new_end.bik";
            const std::vector<Picture> frames = MovieFrames(movie, 1);
            ASSERT_EQ(frames.size(), 1u);
            const int x0 = Key(layout[clip], "XPOS"), x1 = x0 + frames[0].width, y1 = y0 + frames[0].height;
            int marked = 0;
            for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y) {
                const Rgba& plain = p.At(0, y);
                for (int x = 0; x < p.width; ++x) {
                    if (x >= x0 && x < x1) continue;
                    const Rgba& c = p.At(x, y);
                    marked += std::abs(c.r - plain.r) + std::abs(c.g - plain.g) + std::abs(c.b - plain.b) > 24;
                }
            }
            EXPECT_EQ(marked, 0);
        }
}

// Wherever a shirt sits, a shirt-sized picture (a club's shirt or the stand-by picture) covers
// no text, and where it lies on panels, one of them holds it whole.
TEST_F(StandInLooks, EveryShirtPlaceHoldsAShirtWithoutCoveringTexts)
{
    const Picture standBy = LoadPicture("generic\\nographic");
    const struct {
        const char* screen;
        std::vector<std::string> shirts;
    } screens[] = {
        {"TeamOfWeekScr", {"Shirt0", "Shirt1", "Shirt2", "Shirt3", "Shirt4", "Shirt5", "Shirt6", "Shirt7", "Shirt8", "Shirt9", "Shirt10"}},
        {"HeadToHeadScr", {"HShirt", "AHShirt"}},
        {"MatchStatsScr", {"HomeShirt1", "AwayShirt1", "HomeShirt2", "AwayShirt2"}},
        {"HalfTimeScr", {"HomeShirt1", "AwayShirt1", "HomeShirt2", "AwayShirt2", "TacticsHomeShirt", "TacticsAwayShirt"}},
        {"MatchDayScr", {"TacticsHomeShirt", "TacticsAwayShirt"}},
    };
    struct Box {
        std::string name;
        int x0, y0, x1, y1;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool Holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        auto layout = Layout(s.screen);
        std::vector<Box> texts, panels;
        for (auto& [name, keys] : layout) {
            if (!keys.count("XPOS") || !keys.count("YPOS")) continue;
            const int x = std::stoi(keys["XPOS"]), y = std::stoi(keys["YPOS"]);
            if (keys.count("SHAD") || keys.count("JUST") || keys.count("FONT")) {
                texts.push_back({name, x, y, x + std::stoi(keys["WIDTH"]), y + std::stoi(keys["HEIGHT"])});
            } else if (keys.count("GRAPHIC") && name.find("Shirt") == std::string::npos) {
                const Picture p = LoadPicture(keys["GRAPHIC"]);
                if (p.width < 800) panels.push_back({name, x, y, x + p.width, y + p.height});
            }
        }
        // A pop-up's shirts lie on the pop-up's own panels; the screen's shirts under no pop-up.
        auto sameLayer = [](const std::string& shirt, const std::string& other) {
            auto starts = [&](const char* prefix) { return other.rfind(prefix, 0) == 0; };
            if (shirt.rfind("Tactics", 0) == 0) return starts("Tactics");
            for (const char* popUp : {"Tactics", "FormBut", "StyleBut", "AggBut", "TeamName", "SubsPopUp", "InHand", "m2m",
                                      "status", "Players", "Opponents", "MyTeam", "OtherTeam", "Submit", "Cancel"})
                if (starts(popUp)) return false;
            return true;
        };
        for (const std::string& shirt : s.shirts) {
            const int x = Key(layout[shirt], "XPOS"), y = Key(layout[shirt], "YPOS");
            const Box place{shirt, x, y, x + standBy.width, y + standBy.height};
            for (const Box& t : texts) {
                if (!sameLayer(shirt, t.name)) continue;
                EXPECT_FALSE(place.Overlaps(t)) << shirt << " covers " << t.name;
            }
            std::string under;
            bool held = false;
            for (const Box& p : panels) {
                if (!sameLayer(shirt, p.name) || !place.Overlaps(p)) continue;
                under += " " + p.name;
                held = held || p.Holds(place);
            }
            EXPECT_TRUE(under.empty() || held) << shirt << " sticks out past" << under;
        }
    }
}

// An open menu hides the screen under its column: every entry's picture is opaque to its
// corners and reaches the next entry, so no text behind it shows between two entries.
TEST_F(StandInLooks, TheOpenMenuLeavesNoGapBetweenItsEntries)
{
    auto layout = Layout("CommonScr");
    std::vector<std::pair<int, std::string>> entries; // top, picture
    for (const auto& [name, keys] : layout)
        if (name.rfind("Menu", 0) == 0 && keys.count("GRAPHIC") && keys.at("GRAPHIC") == "generic\\menu_item")
            entries.emplace_back(Key(keys, "YPOS"), keys.at("GRAPHIC"));
    ASSERT_GE(entries.size(), 2u);
    std::sort(entries.begin(), entries.end());
    const Picture entry = LoadPicture(entries.front().second);
    ASSERT_GT(entry.height, 0);
    for (int x : {0, entry.width - 1})
        for (int y : {0, entry.height - 1}) EXPECT_EQ(entry.At(x, y).a, 255) << "corner " << x << "," << y;
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i].first - entries[i - 1].first, entry.height)
            << "a gap above the entry at " << entries[i].first;
}
