// clipgen NAME WIDTH HEIGHT SECONDS FPS [dim]
//
// Writes the frames of a stand-in clip to standard output as raw RGB24, for FFmpeg to encode:
// a pitch seen from above, two teams that follow a moving ball, and the ball. Everything moves
// on paths whose period is the clip's length, so a looping clip has no seam. NAME seeds the
// paths, so clips of one size still differ. "dim" darkens the picture for a caption on top.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

struct Frame {
    int w, h;
    std::vector<Rgb> px;
    Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};

constexpr double kPi = 3.14159265358979323846;

void Blend(Rgb& d, const Rgb& s, double a)
{
    d.r += (s.r - d.r) * a;
    d.g += (s.g - d.g) * a;
    d.b += (s.b - d.b) * a;
}

// A filled disc with a soft edge one pixel wide.
void Disc(Frame& f, double cx, double cy, double rad, const Rgb& c)
{
    const int x0 = std::max(0, static_cast<int>(cx - rad - 1)), x1 = std::min(f.w - 1, static_cast<int>(cx + rad + 1));
    const int y0 = std::max(0, static_cast<int>(cy - rad - 1)), y1 = std::min(f.h - 1, static_cast<int>(cy + rad + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double a = std::clamp(rad + 0.5 - d, 0.0, 1.0);
            if (a > 0) Blend(f.At(x, y), c, a);
        }
}

void Rect(Frame& f, int x0, int y0, int x1, int y1, const Rgb& c)
{
    for (int y = std::max(0, y0); y <= std::min(f.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(f.w - 1, x1); ++x) f.At(x, y) = c;
}

void Outline(Frame& f, int x0, int y0, int x1, int y1, const Rgb& c)
{
    Rect(f, x0, y0, x1, y0, c);
    Rect(f, x0, y1, x1, y1, c);
    Rect(f, x0, y0, x0, y1, c);
    Rect(f, x1, y0, x1, y1, c);
}

void Ring(Frame& f, double cx, double cy, double rad, const Rgb& c)
{
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - rad);
            if (d < 1.0) Blend(f.At(x, y), c, 1.0 - d);
        }
}

// Grass in mown stripes and the white markings, inside a border of darker grass.
void Pitch(Frame& f, int m)
{
    const Rgb light{58, 138, 62}, dark{46, 118, 52}, line{235, 240, 235};
    const int stripe = std::max(4, f.w / 12);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) f.At(x, y) = ((x / stripe) % 2) ? dark : light;
    const int x0 = m, y0 = m, x1 = f.w - 1 - m, y1 = f.h - 1 - m;
    const int midX = f.w / 2, midY = f.h / 2;
    Outline(f, x0, y0, x1, y1, line);
    Rect(f, midX, y0, midX, y1, line);
    Ring(f, midX + 0.5, midY + 0.5, f.h / 7.0, line);
    Disc(f, midX + 0.5, midY + 0.5, 1.2, line);
    const int boxW = f.w / 7, boxH = f.h * 5 / 9, sixW = f.w / 20, sixH = f.h / 4;
    Outline(f, x0, midY - boxH / 2, x0 + boxW, midY + boxH / 2, line);
    Outline(f, x1 - boxW, midY - boxH / 2, x1, midY + boxH / 2, line);
    Outline(f, x0, midY - sixH / 2, x0 + sixW, midY + sixH / 2, line);
    Outline(f, x1 - sixW, midY - sixH / 2, x1, midY + sixH / 2, line);
    const int goalH = std::max(6, f.h / 8);
    Outline(f, x0 - m + 1, midY - goalH / 2, x0, midY + goalH / 2, line);
    Outline(f, x1, midY - goalH / 2, x1 + m - 1, midY + goalH / 2, line);
}

struct Player {
    double bx, by;     // place in the formation, 0..1 across the pitch
    double pull;       // how far the player follows the ball
    double phase;      // own wobble
};

// A 4-4-2 for each side, the away side mirrored.
std::vector<Player> Team(bool away, uint32_t& seed)
{
    static const double kShape[11][2] = {{0.05, 0.50}, {0.20, 0.15}, {0.18, 0.38}, {0.18, 0.62}, {0.20, 0.85},
                                         {0.36, 0.15}, {0.34, 0.40}, {0.34, 0.60}, {0.36, 0.85}, {0.46, 0.38},
                                         {0.46, 0.62}};
    std::vector<Player> team;
    for (int i = 0; i < 11; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double r = (seed >> 8) / 16777216.0;
        Player p{kShape[i][0], kShape[i][1], i == 0 ? 0.08 : 0.25 + 0.3 * r, r * 2 * kPi};
        if (away) p.bx = 1.0 - p.bx;
        team.push_back(p);
    }
    return team;
}

uint32_t Seed(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: clipgen NAME WIDTH HEIGHT SECONDS FPS [dim]\n");
        return 1;
    }
    const std::string name = argv[1];
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);
    const int fps = std::atoi(argv[5]);
    const bool dim = argc > 6 && std::string(argv[6]) == "dim";
    if (w < 32 || h < 32 || w > 1920 || h > 1080 || seconds <= 0 || seconds > 60 || fps < 1 || fps > 60) {
        std::fprintf(stderr, "clipgen: bad size, length or rate\n");
        return 1;
    }
    uint32_t seed = Seed(name);
    const std::vector<Player> home = Team(false, seed), away = Team(true, seed);
    const double phaseA = (seed & 255) / 256.0 * 2 * kPi, phaseB = ((seed >> 8) & 255) / 256.0 * 2 * kPi;
    const int m = std::max(3, w / 40);
    const double pw = w - 2.0 * m, ph = h - 2.0 * m;
    const double rad = std::max(1.8, w / 75.0);
    const Rgb homeShirt{200, 30, 36}, awayShirt{240, 240, 250}, edge{20, 20, 20}, ball{255, 255, 255};

    const int frames = static_cast<int>(std::lround(seconds * fps));
    Frame f{w, h, std::vector<Rgb>(static_cast<size_t>(w) * h)};
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 3);
    for (int n = 0; n < frames; ++n) {
        const double a = 2 * kPi * n / frames;
        Pitch(f, m);
        // The ball runs a figure of eight over most of the pitch.
        const double ballX = 0.5 + 0.34 * std::sin(a + phaseA), ballY = 0.5 + 0.30 * std::sin(2 * a + phaseB);
        auto draw = [&](const std::vector<Player>& team, const Rgb& shirt) {
            for (const Player& p : team) {
                const double x = p.bx + (ballX - p.bx) * p.pull + 0.015 * std::sin(a + p.phase);
                const double y = p.by + (ballY - p.by) * p.pull + 0.02 * std::cos(a + p.phase);
                const double px = m + x * pw, py = m + y * ph;
                Disc(f, px + 0.8, py + 0.8, rad, Rgb{25, 60, 28});
                Disc(f, px, py, rad + 0.7, edge);
                Disc(f, px, py, rad, shirt);
            }
        };
        draw(home, homeShirt);
        draw(away, awayShirt);
        const double bx = m + ballX * pw, by = m + ballY * ph;
        Disc(f, bx + 1, by + 1, rad * 0.6, Rgb{25, 60, 28});
        Disc(f, bx, by, rad * 0.6 + 0.6, edge);
        Disc(f, bx, by, rad * 0.6, ball);
        for (size_t i = 0; i < f.px.size(); ++i) {
            const double k = dim ? 0.55 : 1.0;
            out[i * 3] = static_cast<unsigned char>(std::clamp(f.px[i].r * k, 0.0, 255.0));
            out[i * 3 + 1] = static_cast<unsigned char>(std::clamp(f.px[i].g * k, 0.0, 255.0));
            out[i * 3 + 2] = static_cast<unsigned char>(std::clamp(f.px[i].b * k, 0.0, 255.0));
        }
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
            std::fprintf(stderr, "clipgen: cannot write frame %d\n", n);
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
