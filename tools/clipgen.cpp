// clipgen NAME WIDTH HEIGHT SECONDS FPS [dim] [scene=KIND]
//
// Writes the frames of a stand-in clip to standard output as raw RGB24, for FFmpeg to encode.
// The scenes:
//   pitch      a pitch seen from above, two teams that follow a moving ball, and the ball;
//              everything moves on paths whose period is the clip's length, so a looping clip
//              has no seam (the default)
//   goal       a ball flying into a net, which bulges as it goes in
//   yellow     a referee raising a yellow card; red: a red card
//   stretcher  two medics carrying a player off on a stretcher
//   board      the substitution board held up: a red number with an arrow out, a green one
//              with an arrow in
//   whistle    a referee's whistle sending out sound waves
// NAME seeds the paths, so clips of one kind still differ. "dim" darkens the picture for a
// caption on top.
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

struct Pt {
    double x, y;
};

constexpr double kPi = 3.14159265358979323846;

void Blend(Rgb& d, const Rgb& s, double a)
{
    d.r += (s.r - d.r) * a;
    d.g += (s.g - d.g) * a;
    d.b += (s.b - d.b) * a;
}

Rgb Mixed(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Calls paint(x, y) for the pixels of a box, cut to the frame.
template <typename Paint>
void ForBox(Frame& f, double x0, double y0, double x1, double y1, Paint paint)
{
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(f.w - 1, static_cast<int>(std::ceil(x1)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(f.h - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) paint(x, y);
}

// A filled disc with a soft edge one pixel wide.
void Disc(Frame& f, double cx, double cy, double rad, const Rgb& c, double alpha = 1.0)
{
    ForBox(f, cx - rad - 1, cy - rad - 1, cx + rad + 1, cy + rad + 1, [&](int x, int y) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        const double a = std::clamp(rad + 0.5 - d, 0.0, 1.0);
        if (a > 0) Blend(f.At(x, y), c, a * alpha);
    });
}

// A line of the given half-width with round ends.
void Stroke(Frame& f, Pt a, Pt b, double half, const Rgb& c, double alpha = 1.0)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = std::max(1e-9, dx * dx + dy * dy);
    ForBox(f, std::min(a.x, b.x) - half - 1, std::min(a.y, b.y) - half - 1, std::max(a.x, b.x) + half + 1,
           std::max(a.y, b.y) + half + 1, [&](int x, int y) {
               const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
               const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
               const double d = std::hypot(px - t * dx, py - t * dy);
               const double cover = std::clamp(half + 0.5 - d, 0.0, 1.0);
               if (cover > 0) Blend(f.At(x, y), c, cover * alpha);
           });
}

bool Inside(const std::vector<Pt>& poly, double x, double y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// A filled polygon, its edges smoothed by nine samples a pixel.
void Poly(Frame& f, const std::vector<Pt>& poly, const Rgb& c, double alpha = 1.0)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : poly) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    ForBox(f, x0, y0, x1, y1, [&](int x, int y) {
        int hits = 0;
        for (int sy = 0; sy < 3; ++sy)
            for (int sx = 0; sx < 3; ++sx) hits += Inside(poly, x + (sx + 0.5) / 3, y + (sy + 0.5) / 3);
        if (hits > 0) Blend(f.At(x, y), c, hits / 9.0 * alpha);
    });
}

void Box(Frame& f, double x0, double y0, double x1, double y1, const Rgb& c, double alpha = 1.0)
{
    Poly(f, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, alpha);
}

void Ring(Frame& f, double cx, double cy, double rad, const Rgb& c)
{
    ForBox(f, cx - rad - 2, cy - rad - 2, cx + rad + 2, cy + rad + 2, [&](int x, int y) {
        const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - rad);
        if (d < 1.0) Blend(f.At(x, y), c, 1.0 - d);
    });
}

// An arc of a circle from angle a0 to a1 (radians, y down), of the given half-width.
void Arc(Frame& f, Pt c, double rad, double a0, double a1, double half, const Rgb& col, double alpha)
{
    const int steps = std::max(6, static_cast<int>(rad * (a1 - a0) / 3));
    for (int i = 0; i < steps; ++i) {
        const double s = a0 + (a1 - a0) * i / steps, e = a0 + (a1 - a0) * (i + 1) / steps;
        Stroke(f, {c.x + rad * std::cos(s), c.y + rad * std::sin(s)}, {c.x + rad * std::cos(e), c.y + rad * std::sin(e)},
               half, col, alpha);
    }
}

uint32_t Next(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

double Unit(uint32_t& seed)
{
    return Next(seed) / 16777216.0;
}

double Ease(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ---- The pitch seen from above ----

// Grass in mown stripes and the white markings, inside a border of darker grass. The lines
// grow with the picture, so a large clip's markings still read.
void Pitch(Frame& f, int m)
{
    const Rgb light{58, 138, 62}, dark{46, 118, 52}, line{235, 240, 235};
    const int stripe = std::max(4, f.w / 12);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) f.At(x, y) = ((x / stripe) % 2) ? dark : light;
    const double half = std::max(0.5, f.w / 400.0);
    const double x0 = m, y0 = m, x1 = f.w - m, y1 = f.h - m, midX = f.w / 2.0, midY = f.h / 2.0;
    auto frame = [&](double l, double t, double r, double b) {
        Stroke(f, {l, t}, {r, t}, half, line);
        Stroke(f, {r, t}, {r, b}, half, line);
        Stroke(f, {r, b}, {l, b}, half, line);
        Stroke(f, {l, b}, {l, t}, half, line);
    };
    frame(x0, y0, x1, y1);
    Stroke(f, {midX, y0}, {midX, y1}, half, line);
    Arc(f, {midX, midY}, f.h / 7.0, 0, 2 * kPi, half, line, 1.0);
    Disc(f, midX, midY, half * 2.4, line);
    const double boxW = f.w / 7.0, boxH = f.h * 5 / 9.0, sixW = f.w / 20.0, sixH = f.h / 4.0;
    frame(x0, midY - boxH / 2, x0 + boxW, midY + boxH / 2);
    frame(x1 - boxW, midY - boxH / 2, x1, midY + boxH / 2);
    frame(x0, midY - sixH / 2, x0 + sixW, midY + sixH / 2);
    frame(x1 - sixW, midY - sixH / 2, x1, midY + sixH / 2);
    const double goalH = std::max(6.0, f.h / 8.0);
    frame(x0 - m + 1 + half, midY - goalH / 2, x0, midY + goalH / 2);
    frame(x1, midY - goalH / 2, x1 + m - 1 - half, midY + goalH / 2);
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
        const double r = Unit(seed);
        Player p{kShape[i][0], kShape[i][1], i == 0 ? 0.08 : 0.25 + 0.3 * r, r * 2 * kPi};
        if (away) p.bx = 1.0 - p.bx;
        team.push_back(p);
    }
    return team;
}

struct PitchScene {
    std::vector<Player> home, away;
    double phaseA, phaseB;

    explicit PitchScene(uint32_t seed)
    {
        home = Team(false, seed);
        away = Team(true, seed);
        phaseA = (seed & 255) / 256.0 * 2 * kPi;
        phaseB = ((seed >> 8) & 255) / 256.0 * 2 * kPi;
    }

    void Draw(Frame& f, double a) const
    {
        const int m = std::max(3, f.w / 40);
        const double pw = f.w - 2.0 * m, ph = f.h - 2.0 * m;
        const double rad = std::max(1.8, f.w / 75.0);
        const Rgb homeShirt{200, 30, 36}, awayShirt{240, 240, 250}, edge{20, 20, 20}, ball{255, 255, 255};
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
    }
};

// ---- Close-ups at pitch level ----

// The crowd in the stand above a band of hoardings and the grass, from the side. The crowd's
// faces are dots placed by the seed.
void Stadium(Frame& f, uint32_t seed, double horizon)
{
    const double hy = f.h * horizon;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            if (y < hy) {
                f.At(x, y) = Mixed(Rgb{22, 26, 44}, Rgb{44, 48, 70}, y / hy);
            } else {
                const double depth = (y - hy) / (f.h - hy);
                const int stripe = static_cast<int>(std::pow(depth, 0.6) * 7);
                f.At(x, y) = stripe % 2 ? Rgb{52, 128, 56} : Rgb{62, 146, 64};
            }
        }
    static const Rgb kShirts[] = {{200, 40, 50}, {230, 230, 235}, {40, 80, 170}, {210, 180, 40}, {150, 150, 160}};
    const double dot = std::max(1.2, f.w / 160.0);
    for (double y = dot * 2; y < hy - f.h * 0.08; y += dot * 3)
        for (double x = dot; x < f.w; x += dot * 3) {
            const double jitter = Unit(seed) - 0.5;
            Disc(f, x + jitter * dot, y, dot * 0.9, kShirts[Next(seed) % 5], 0.55);
        }
    // Hoardings, in two colours that take turns.
    const double top = hy - f.h * 0.07;
    for (int i = 0; i * f.w / 4.0 < f.w; ++i)
        Box(f, i * f.w / 4.0, top, (i + 1) * f.w / 4.0, hy, i % 2 ? Rgb{30, 70, 150} : Rgb{200, 160, 40});
}

const Rgb kSkin{224, 178, 140}, kBlack{18, 18, 22}, kWhite{245, 245, 245};

// A person from the front down to the waist: head at (x, headY), shoulders of the given width.
void Bust(Frame& f, double x, double headY, double unit, const Rgb& shirt)
{
    const double shoulderY = headY + unit * 1.25, half = unit * 1.5;
    Poly(f, {{x - half, shoulderY}, {x + half, shoulderY}, {x + half * 1.15, f.h + 2.0}, {x - half * 1.15, f.h + 2.0}}, shirt);
    Disc(f, x - half, shoulderY + unit * 0.35, unit * 0.38, shirt);
    Disc(f, x + half, shoulderY + unit * 0.35, unit * 0.38, shirt);
    Box(f, x - unit * 0.3, headY + unit * 0.6, x + unit * 0.3, shoulderY + unit * 0.1, kSkin);
    Poly(f, {{x - unit * 0.45, shoulderY - 1}, {x + unit * 0.45, shoulderY - 1}, {x, shoulderY + unit * 0.45}}, kSkin);
    Disc(f, x, headY, unit * 0.78, kSkin);
    Arc(f, {x, headY}, unit * 0.62, kPi * 1.05, kPi * 1.95, unit * 0.22, Rgb{60, 40, 28}, 1.0);
    Disc(f, x - unit * 0.28, headY + unit * 0.05, unit * 0.09, kBlack);
    Disc(f, x + unit * 0.28, headY + unit * 0.05, unit * 0.09, kBlack);
}

// The referee lifts the card from his side to above his head in the first half second.
void CardScene(Frame& f, uint32_t seed, double t, const Rgb& card)
{
    Stadium(f, seed, 0.55);
    const double unit = f.h * 0.1, x = f.w * 0.45, headY = f.h * 0.42;
    Bust(f, x, headY, unit, kBlack);
    const double lift = Ease(t / 0.5);
    const Pt shoulder{x + unit * 1.5, headY + unit * 1.6};
    const Pt hand{x + unit * (2.4 - 0.3 * lift), f.h * (0.95 - 0.78 * lift)};
    const Pt elbow{(shoulder.x + hand.x) / 2 + unit * 0.5, (shoulder.y + hand.y) / 2};
    Stroke(f, shoulder, elbow, unit * 0.36, kBlack);
    Stroke(f, elbow, hand, unit * 0.33, kBlack);
    // The card, upright, held between thumb and fingers.
    const double cw = unit * 0.95, ch = unit * 1.35, tilt = 0.12 * (1 - lift) + 0.05;
    auto corner = [&](double u, double v) {
        return Pt{hand.x + u * std::cos(tilt) - v * std::sin(tilt), hand.y + u * std::sin(tilt) + v * std::cos(tilt)};
    };
    Poly(f, {corner(-cw / 2, -ch), corner(cw / 2, -ch), corner(cw / 2, 0), corner(-cw / 2, 0)}, Rgb{10, 10, 10});
    Poly(f, {corner(-cw / 2 + 1, -ch + 1), corner(cw / 2 - 1, -ch + 1), corner(cw / 2 - 1, -1), corner(-cw / 2 + 1, -1)}, card);
    Disc(f, hand.x, hand.y, unit * 0.32, kSkin);
}

// A ball of radius r: white with dark patches turned by the angle.
void Ball(Frame& f, double x, double y, double r, double turn)
{
    Disc(f, x, y, r + 0.8, kBlack);
    Disc(f, x, y, r, kWhite);
    Disc(f, x + r * 0.15 * std::cos(turn), y + r * 0.15 * std::sin(turn), r * 0.3, Rgb{30, 30, 30});
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * kPi / 5;
        Disc(f, x + r * 0.72 * std::cos(a), y + r * 0.72 * std::sin(a), r * 0.2, Rgb{40, 40, 40});
    }
}

// The goal from in front: posts, crossbar and net. The ball, shot from near the camera, is in
// the net at 0.45 of the clip; from then the net around it bulges away.
void GoalScene(Frame& f, uint32_t seed, double t)
{
    Stadium(f, seed, 0.5);
    const double left = f.w * 0.16, right = f.w * 0.84, bar = f.h * 0.2, line = f.h * 0.7;
    const double back = f.h * 0.05;
    // The target corner and the start of the flight come from the seed.
    const double tx = 0.22 + 0.56 * Unit(seed), ty = 0.2 + 0.55 * Unit(seed);
    const bool fromRight = Next(seed) % 2;
    const Pt target{left + (right - left) * tx, bar + (line - bar) * ty};
    const double hit = 0.45, s = std::clamp(t / hit, 0.0, 1.0);
    // Inside the goal: the shadowed back of the net.
    Box(f, left, bar, right, line, Rgb{30, 60, 36}, 0.55);
    const double bulge = s >= 1.0 ? f.h * 0.06 * Ease((t - hit) / 0.25) : 0.0;
    auto warp = [&](Pt p) {
        const double dx = p.x - target.x, dy = p.y - target.y, d = std::hypot(dx, dy);
        const double k = bulge * std::exp(-d * d / (2 * std::pow(f.h * 0.12, 2)));
        return d < 1e-6 ? p : Pt{p.x + dx / d * k * 0.5, p.y + dy / d * k * 0.5 + k * 0.4};
    };
    const Rgb net{215, 220, 225};
    const double cell = std::max(5.0, f.w / 36.0);
    for (double x = left; x <= right + 0.1; x += cell)
        for (double y = bar; y < line - 0.1; y += cell / 2)
            Stroke(f, warp({x, y}), warp({x, std::min(line, y + cell / 2)}), 0.45, net, 0.8);
    for (double y = bar; y <= line + 0.1; y += cell)
        for (double x = left; x < right - 0.1; x += cell / 2)
            Stroke(f, warp({x, y}), warp({std::min(right, x + cell / 2), y}), 0.45, net, 0.8);
    // The ball, behind the front of the goal once it is in.
    const Pt start{fromRight ? f.w * 0.92 : f.w * 0.08, f.h * 1.05};
    const double bigR = f.h * 0.14, smallR = f.h * 0.045;
    Pt ball{start.x + (target.x - start.x) * s, start.y + (target.y - start.y) * s - f.h * 0.25 * std::sin(kPi * s)};
    double r = bigR + (smallR - bigR) * std::pow(s, 0.6);
    if (s >= 1.0) {
        ball = warp(target);
        ball.y += bulge * 0.3;
    }
    const double turn = t * 14 * (fromRight ? -1 : 1);
    if (s >= 1.0) Ball(f, ball.x, ball.y, r, turn);
    // Posts, crossbar and the goal line, thick enough to read at a small size.
    const double post = std::max(1.5, f.w / 110.0);
    Stroke(f, {left, bar}, {left, line}, post, kWhite);
    Stroke(f, {right, bar}, {right, line}, post, kWhite);
    Stroke(f, {left, bar}, {right, bar}, post, kWhite);
    Stroke(f, {0, line + back * 0.3}, {static_cast<double>(f.w), line + back * 0.3}, 1.0, kWhite, 0.9);
    if (s < 1.0) Ball(f, ball.x, ball.y, r, turn);
}

// A person walking from the side, facing right: a stick figure with body and limbs.
void Walker(Frame& f, double x, double ground, double unit, double step, const Rgb& shirt)
{
    const double hip = ground - unit * 2.2, neck = hip - unit * 1.9;
    const double swing = std::sin(step) * unit * 0.8;
    Stroke(f, {x, hip}, {x + swing, ground}, unit * 0.28, Rgb{30, 30, 40});
    Stroke(f, {x, hip}, {x - swing, ground}, unit * 0.28, Rgb{30, 30, 40});
    Stroke(f, {x, hip}, {x, neck}, unit * 0.5, shirt);
    Disc(f, x + unit * 0.1, neck - unit * 0.55, unit * 0.55, kSkin);
}

// Two medics carry a player off on a stretcher, left to right across the picture.
void StretcherScene(Frame& f, uint32_t seed, double t)
{
    Stadium(f, seed, 0.45);
    const double unit = f.h * 0.08, ground = f.h * 0.94, span = unit * 7;
    const double centre = f.w * (0.22 + 0.56 * t);
    const double front = centre + span / 2, rear = centre - span / 2;
    const double step = t * 7 * kPi, hands = ground - unit * 2.6;
    const Rgb medic{230, 120, 30};
    Walker(f, rear, ground, unit, step, medic);
    Walker(f, front, ground, unit, step + kPi, medic);
    const double bob = std::sin(step * 2) * unit * 0.08;
    // Poles, the canvas and the player lying on it.
    Stroke(f, {rear - unit * 0.3, hands + bob}, {front + unit * 0.3, hands + bob}, unit * 0.14, Rgb{150, 150, 150});
    Box(f, rear + unit * 0.5, hands - unit * 0.35 + bob, front - unit * 0.5, hands + bob, Rgb{235, 240, 245});
    const double bed = hands - unit * 0.35 + bob;
    Stroke(f, {rear + unit * 1.0, bed - unit * 0.35}, {centre + unit * 0.6, bed - unit * 0.35}, unit * 0.45, Rgb{200, 30, 36});
    Stroke(f, {centre + unit * 0.6, bed - unit * 0.25}, {front - unit * 0.9, bed - unit * 0.2}, unit * 0.3, kWhite);
    Disc(f, rear + unit * 0.85, bed - unit * 0.45, unit * 0.5, kSkin);
    // A red cross on the canvas side.
    const double cx = centre - unit * 0.9, cy = hands - unit * 0.17 + bob, arm = unit * 0.16;
    Box(f, cx - arm * 2.5, cy - arm * 0.8, cx + arm * 2.5, cy + arm * 0.8, kWhite);
    Box(f, cx - arm * 1.8, cy - arm * 0.35, cx + arm * 1.8, cy + arm * 0.35, Rgb{210, 20, 30});
    Box(f, cx - arm * 0.35, cy - arm * 0.75, cx + arm * 0.35, cy + arm * 0.75, Rgb{210, 20, 30});
    // Arms to the poles.
    Stroke(f, {rear, ground - unit * 3.9}, {rear - unit * 0.3, hands + bob}, unit * 0.2, medic);
    Stroke(f, {front, ground - unit * 3.9}, {front + unit * 0.3, hands + bob}, unit * 0.2, medic);
}

// One digit of lit segments, in a cell of width w and height 2w with its top-left at (x, y).
void Digit(Frame& f, int d, double x, double y, double w, const Rgb& c)
{
    static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const double t = w * 0.11;
    const Pt a{x + t, y + t}, b{x + w - t, y + t}, c2{x + w - t, y + w}, d2{x + t, y + w}, e{x + t, y + 2 * w - t},
        g{x + w - t, y + 2 * w - t};
    const Pt ends[7][2] = {{a, b}, {b, c2}, {c2, g}, {e, g}, {d2, e}, {a, d2}, {d2, c2}};
    for (int s = 0; s < 7; ++s)
        if (kSegments[d % 10] & (1 << s)) Stroke(f, ends[s][0], ends[s][1], t, c);
}

// The fourth official lifts the board: the number going off in red with an arrow out to the
// left, the one coming on in green with an arrow in from the right.
void BoardScene(Frame& f, uint32_t seed, double t)
{
    Stadium(f, seed, 0.55);
    const int out = 2 + static_cast<int>(Next(seed) % 9), in = 12 + static_cast<int>(Next(seed) % 10);
    const double unit = f.h * 0.09;
    const double rise = Ease(t / 0.45);
    Bust(f, f.w * 0.5, f.h * (0.86 - 0.12 * rise), unit, kBlack);
    const double bw = f.w * 0.72, bh = f.h * 0.34, bx = (f.w - bw) / 2, by = f.h * (0.6 - 0.36 * rise);
    Stroke(f, {f.w * 0.5 - bw * 0.3, by + bh}, {f.w * 0.5 - bw * 0.3, by + bh * 1.6}, unit * 0.2, Rgb{120, 120, 120});
    Stroke(f, {f.w * 0.5 + bw * 0.3, by + bh}, {f.w * 0.5 + bw * 0.3, by + bh * 1.6}, unit * 0.2, Rgb{120, 120, 120});
    Box(f, bx, by, bx + bw, by + bh, Rgb{160, 160, 170});
    Box(f, bx + 3, by + 3, bx + bw - 3, by + bh - 3, Rgb{12, 12, 14});
    // The lights come on after the board is up, and blink.
    const bool lit = t > 0.35 && std::fmod(t, 0.6) < 0.5;
    const Rgb red = lit ? Rgb{250, 40, 40} : Rgb{60, 16, 16}, green = lit ? Rgb{40, 240, 70} : Rgb{14, 56, 20};
    const double dw = bh * 0.3, dy = by + bh * 0.18;
    auto number = [&](int n, double x, const Rgb& c) {
        if (n >= 10) Digit(f, n / 10, x, dy, dw, c);
        Digit(f, n % 10, x + dw * 1.2, dy, dw, c);
    };
    const double mid = by + bh / 2, head = bh * 0.18;
    number(out, bx + bw * 0.05, red);
    // Out: an arrow pointing left, beside the red number.
    const double ax = bx + bw * 0.34;
    Poly(f, {{ax, mid}, {ax + head * 1.2, mid - head}, {ax + head * 1.2, mid - head * 0.4}, {ax + head * 2.4, mid - head * 0.4},
             {ax + head * 2.4, mid + head * 0.4}, {ax + head * 1.2, mid + head * 0.4}, {ax + head * 1.2, mid + head}},
         red);
    // In: an arrow pointing right, beside the green number.
    const double bx2 = bx + bw * 0.66;
    Poly(f, {{bx2, mid}, {bx2 - head * 1.2, mid - head}, {bx2 - head * 1.2, mid - head * 0.4}, {bx2 - head * 2.4, mid - head * 0.4},
             {bx2 - head * 2.4, mid + head * 0.4}, {bx2 - head * 1.2, mid + head * 0.4}, {bx2 - head * 1.2, mid + head}},
         green);
    number(in, bx + bw * 0.7, green);
}

// A whistle close up on its cord, blown: sound waves ring out from its mouth in turn.
void WhistleScene(Frame& f, uint32_t seed, double t)
{
    Stadium(f, seed, 0.6);
    Box(f, 0, 0, f.w, f.h, Rgb{10, 14, 24}, 0.55);
    const double r = f.h * 0.2, cx = f.w * 0.42, cy = f.h * 0.58;
    const double shake = std::sin(t * 40) * f.h * 0.004;
    // The cord, looping down from the ring.
    const Pt ring{cx - r * 0.95, cy - r * 0.75 + shake};
    for (int i = 0; i < 24; ++i) {
        const double a = i / 24.0, b = (i + 1) / 24.0;
        auto at = [&](double u) { return Pt{ring.x - f.w * 0.3 * u, ring.y - f.h * 0.6 * u + f.h * 0.35 * u * u}; };
        Stroke(f, at(a), at(b), std::max(1.0, f.h / 120.0), Rgb{20, 20, 120});
    }
    Ring(f, ring.x, ring.y, r * 0.18, Rgb{200, 200, 210});
    Ring(f, ring.x, ring.y, r * 0.18 - 1, Rgb{200, 200, 210});
    // The barrel and the mouthpiece, shaded from light above to dark below.
    const Rgb steel{190, 195, 205}, shade{110, 115, 128};
    const double top = cy - r + shake;
    Box(f, cx, top, cx + r * 1.9, top + r * 0.75, shade);
    Box(f, cx, top + 1, cx + r * 1.9 - 1, top + r * 0.55, steel);
    Disc(f, cx, cy + shake, r, shade);
    Disc(f, cx - r * 0.08, cy - r * 0.08 + shake, r * 0.88, steel);
    Disc(f, cx - r * 0.35, cy - r * 0.4 + shake, r * 0.2, Rgb{245, 245, 250}, 0.8);
    // The opening on top of the barrel.
    Box(f, cx + r * 0.15, top - 0.5, cx + r * 0.6, top + r * 0.18, Rgb{40, 40, 48});
    // Three waves move out from the mouthpiece's end and fade as they go.
    const Pt mouth{cx + r * 1.9, top + r * 0.35};
    for (int k = 0; k < 3; ++k) {
        const double phase = std::fmod(t * 2.0 + k / 3.0, 1.0);
        const double rad = r * (0.4 + 1.4 * phase);
        Arc(f, mouth, rad, -0.7, 0.7, std::max(1.0, f.h / 90.0), Rgb{255, 240, 160}, 1.0 - phase);
    }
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
        std::fprintf(stderr, "usage: clipgen NAME WIDTH HEIGHT SECONDS FPS [dim] [scene=KIND]\n");
        return 1;
    }
    const std::string name = argv[1];
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);
    const int fps = std::atoi(argv[5]);
    bool dim = false;
    std::string scene = "pitch";
    for (int i = 6; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "dim") {
            dim = true;
        } else if (word.rfind("scene=", 0) == 0) {
            scene = word.substr(6);
        } else {
            std::fprintf(stderr, "clipgen: unknown word %s\n", word.c_str());
            return 1;
        }
    }
    static const char* const kScenes[] = {"pitch", "goal", "yellow", "red", "stretcher", "board", "whistle"};
    if (std::none_of(std::begin(kScenes), std::end(kScenes), [&](const char* s) { return scene == s; })) {
        std::fprintf(stderr, "clipgen: unknown scene %s\n", scene.c_str());
        return 1;
    }
    if (w < 32 || h < 32 || w > 1920 || h > 1080 || seconds <= 0 || seconds > 60 || fps < 1 || fps > 60) {
        std::fprintf(stderr, "clipgen: bad size, length or rate\n");
        return 1;
    }
    const uint32_t seed = Seed(name);
    const PitchScene pitch(seed);

    const int frames = static_cast<int>(std::lround(seconds * fps));
    Frame f{w, h, std::vector<Rgb>(static_cast<size_t>(w) * h)};
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 3);
    for (int n = 0; n < frames; ++n) {
        const double t = double(n) / fps;
        if (scene == "goal") {
            GoalScene(f, seed, t);
        } else if (scene == "yellow") {
            CardScene(f, seed, t, Rgb{250, 214, 0});
        } else if (scene == "red") {
            CardScene(f, seed, t, Rgb{222, 16, 28});
        } else if (scene == "stretcher") {
            StretcherScene(f, seed, t / seconds);
        } else if (scene == "board") {
            BoardScene(f, seed, t);
        } else if (scene == "whistle") {
            WhistleScene(f, seed, t);
        } else {
            pitch.Draw(f, 2 * kPi * n / frames);
        }
        const double k = dim ? 0.55 : 1.0;
        for (size_t i = 0; i < f.px.size(); ++i) {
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
