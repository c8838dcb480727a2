// picmake LINE STAGE_DIR OUT_DIR [TEXTS.txt]
//
// Draws one picture of the manifest. An entry is "name width height [options]":
//   format=tga|bmp        file kind (tga keeps transparency; bmp is opaque 24-bit)
//   fill=RRGGBB[AA]       body colour; gradient=RRGGBB[AA] fades to it towards the bottom
//   border=W:RRGGBB[AA]   frame of W pixels
//   radius=R              rounded corners (transparent outside)
//   shape=rect|ball|pointer|up|down|left|right
//   caption="TEXT"        drawn with the font sheet font= (default mbRoman14) from STAGE_DIR,
//                         in text=RRGGBB, with shadow=1; "^" starts a new line
//   states=1              also name_OVER (lighter) and name_DOWN (darker, caption pressed in)
//   frames=N              an animation: name, then name_1 .. name_(N-1)
//   labels="X,Y,TEXT|..." texts drawn left-aligned with their top-left corner at X, Y, in
//                         the caption's font, colour and shadow (no caption needed)
//   wells="X,Y,W,H,RRGGBB[AA]|..."  filled rectangles drawn over the body, under the texts
//   pitch=balanced|attacking|defensive  a pitch seen from above, its own goal at the bottom,
//                         with the markings over the body and arrows for the style of play
//   formation=DMA         the eleven of a formation (defence, midfield and attack digits)
//                         placed on that pitch; lay it over a pitch picture of the same size
// The files go to OUT_DIR under the name with "\" as folder separator. TEXTS.txt receives the
// box each line of text takes in the picture ("left top right bottom text"), so that tests can
// check that texts stay inside the picture and apart from each other.
#include "image_write.h"
#include "manifest.h"
#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/font.h"
#include "platform/surface.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Recipe {
    std::string name;
    int width = 0;
    int height = 0;
    bool bmp = false;
    unsigned char fill[4] = {0x40, 0x40, 0x40, 0xFF};
    unsigned char gradient[4] = {0, 0, 0, 0};
    bool hasGradient = false;
    int borderWidth = 0;
    unsigned char border[4] = {0, 0, 0, 0xFF};
    int radius = 0;
    std::string shape = "rect";
    std::string caption;
    std::string font = "mbRoman14";
    unsigned char text[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    bool shadow = false;
    bool states = false;
    int frames = 1;
    struct Label {
        int x = 0, y = 0;
        std::string text;
    };
    std::vector<Label> labels;
    struct Well {
        int x = 0, y = 0, w = 0, h = 0;
        unsigned char colour[4] = {0, 0, 0, 0xFF};
    };
    std::vector<Well> wells;
    std::string pitch;
    std::string formation;
};

int Fail(const std::string& what)
{
    std::fprintf(stderr, "picmake: %s\n", what.c_str());
    return 1;
}

// Outline shapes in a 12 x 20 (pointer) or 10 x 10 (arrows) design grid scaled to the picture.
struct Outline {
    const char* name;
    double gridW, gridH;
    int count;
    double xs[7], ys[7];
};
const Outline kOutlines[] = {
    {"pointer", 12, 20, 7, {0, 0, 4, 7, 9.5, 6.5, 11.5}, {0, 17, 13, 20, 19, 12, 12}},
    {"up", 10, 10, 3, {5, 10, 0}, {1, 9, 9}},
    {"down", 10, 10, 3, {0, 10, 5}, {1, 1, 9}},
    {"left", 10, 10, 3, {1, 9, 9}, {5, 0, 10}},
    {"right", 10, 10, 3, {1, 9, 1}, {0, 5, 10}},
};

const Outline* FindOutline(const std::string& shape)
{
    for (const Outline& o : kOutlines)
        if (shape == o.name) return &o;
    return nullptr;
}

bool InOutline(const Outline& o, const Recipe& s, double px, double py)
{
    const double x = px * o.gridW / s.width, y = py * o.gridH / s.height;
    bool inside = false;
    for (int i = 0, j = o.count - 1; i < o.count; j = i++)
        if ((o.ys[i] > y) != (o.ys[j] > y) && x < (o.xs[j] - o.xs[i]) * (y - o.ys[i]) / (o.ys[j] - o.ys[i]) + o.xs[i])
            inside = !inside;
    return inside;
}

// The "|"-separated items of an option, each cut at its first `fields - 1` commas (the last
// field keeps any further commas).
bool SplitItems(const std::string& value, size_t fields, std::vector<std::vector<std::string>>& items)
{
    size_t start = 0;
    while (start <= value.size()) {
        size_t end = value.find('|', start);
        if (end == std::string::npos) end = value.size();
        const std::string item = value.substr(start, end - start);
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t k = 1; k < fields; ++k) {
            const size_t comma = item.find(',', from);
            if (comma == std::string::npos) return false;
            parts.push_back(item.substr(from, comma - from));
            from = comma + 1;
        }
        parts.push_back(item.substr(from));
        items.push_back(parts);
        start = end + 1;
    }
    return !items.empty();
}

bool ParseLabels(const std::string& value, Recipe& s)
{
    std::vector<std::vector<std::string>> items;
    if (!SplitItems(value, 3, items)) return false;
    for (const auto& parts : items) {
        Recipe::Label label;
        if (!ParseInt(parts[0], 0, 4096, label.x) || !ParseInt(parts[1], 0, 4096, label.y)) return false;
        label.text = parts[2];
        s.labels.push_back(label);
    }
    return true;
}

bool ParseWells(const std::string& value, Recipe& s)
{
    std::vector<std::vector<std::string>> items;
    if (!SplitItems(value, 5, items)) return false;
    for (const auto& parts : items) {
        Recipe::Well well;
        if (!ParseInt(parts[0], 0, 4096, well.x) || !ParseInt(parts[1], 0, 4096, well.y) ||
            !ParseInt(parts[2], 1, 4096, well.w) || !ParseInt(parts[3], 1, 4096, well.h) ||
            !ParseColour(parts[4], well.colour))
            return false;
        s.wells.push_back(well);
    }
    return true;
}

bool ParseRecipe(const ManifestLine& line, Recipe& s, std::string& error)
{
    if (line.words.size() != 3 || !ParseInt(line.words[1], 1, 4096, s.width) || !ParseInt(line.words[2], 1, 4096, s.height)) {
        error = "expected \"name width height [options]\"";
        return false;
    }
    s.name = line.words[0];
    for (const auto& [key, value] : line.options) {
        bool ok = true;
        if (key == "format") {
            ok = value == "tga" || value == "bmp";
            s.bmp = value == "bmp";
        } else if (key == "fill") {
            ok = ParseColour(value, s.fill);
        } else if (key == "gradient") {
            ok = s.hasGradient = ParseColour(value, s.gradient);
        } else if (key == "border") {
            const size_t colon = value.find(':');
            ok = colon != std::string::npos && ParseInt(value.substr(0, colon), 0, 100, s.borderWidth) &&
                 ParseColour(value.substr(colon + 1), s.border);
        } else if (key == "radius") {
            ok = ParseInt(value, 0, 2048, s.radius);
        } else if (key == "shape") {
            ok = value == "rect" || value == "ball" || FindOutline(value) != nullptr;
            s.shape = value;
        } else if (key == "caption") {
            s.caption = value;
        } else if (key == "font") {
            ok = !value.empty();
            s.font = value;
        } else if (key == "text") {
            ok = ParseColour(value, s.text);
        } else if (key == "shadow") {
            ok = value == "0" || value == "1";
            s.shadow = value == "1";
        } else if (key == "states") {
            ok = value == "0" || value == "1";
            s.states = value == "1";
        } else if (key == "frames") {
            ok = ParseInt(value, 1, 40, s.frames);
        } else if (key == "labels") {
            ok = ParseLabels(value, s);
        } else if (key == "wells") {
            ok = ParseWells(value, s);
        } else if (key == "pitch") {
            ok = value == "balanced" || value == "attacking" || value == "defensive";
            s.pitch = value;
        } else if (key == "formation") {
            ok = value.size() == 3 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '6'; }) &&
                 (value[0] - '0') + (value[1] - '0') + (value[2] - '0') == 10;
            s.formation = value;
        } else {
            error = "unknown option " + key;
            return false;
        }
        if (!ok) {
            error = "bad value for " + key + ": " + value;
            return false;
        }
    }
    if (s.states && s.frames > 1) {
        // Hover and pressed frames are numbered from 2; no picture needs both yet.
        error = "states and frames cannot be combined";
        return false;
    }
    if (s.bmp && (s.radius > 0 || s.shape != "rect" || s.fill[3] != 255)) {
        error = "a BMP picture is opaque: no radius, shape or transparent fill";
        return false;
    }
    return true;
}

// Distance from a pixel centre to the edge of the rounded box filling the picture; negative inside.
double BoxDistance(const Recipe& s, double px, double py)
{
    const double hw = s.width / 2.0, hh = s.height / 2.0;
    const double r = std::min<double>(s.radius, std::min(hw, hh));
    const double qx = std::fabs(px - hw) - (hw - r);
    const double qy = std::fabs(py - hh) - (hh - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

void Mix(unsigned char out[4], const unsigned char a[4], const unsigned char b[4], double t)
{
    for (int k = 0; k < 4; ++k) out[k] = static_cast<unsigned char>(std::lround(a[k] + (b[k] - a[k]) * t));
}

void Shade(unsigned char c[4], double factor)
{
    for (int k = 0; k < 3; ++k) {
        const double v = factor >= 1.0 ? c[k] + (255 - c[k]) * (factor - 1.0) : c[k] * factor;
        c[k] = static_cast<unsigned char>(std::clamp<long>(std::lround(v), 0, 255));
    }
}

ToolImage DrawBody(const Recipe& s, int state, int frame)
{
    unsigned char fill[4], fill2[4], border[4];
    std::memcpy(fill, s.fill, 4);
    std::memcpy(fill2, s.hasGradient ? s.gradient : s.fill, 4);
    std::memcpy(border, s.border, 4);
    if (state == 1) {
        Shade(fill, 1.35);
        Shade(fill2, 1.35);
        Shade(border, 1.5);
    } else if (state == 2) {
        Shade(fill, 0.65);
        Shade(fill2, 0.65);
    }

    ToolImage image(s.width, s.height);
    const double turn = 2.0 * M_PI * frame / s.frames;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            unsigned char* p = image.At(x, y);
            unsigned char body[4];
            Mix(body, fill, fill2, s.height > 1 ? double(y) / (s.height - 1) : 0.0);
            if (const Outline* o = FindOutline(s.shape)) {
                // Hard edges: the pointer's tip must be one exact pixel.
                // Sampled left of the pixel centre so that the pointer's tip column is filled.
                const double cx = x + 0.25, cy = y + 0.5;
                if (!InOutline(*o, s, cx, cy)) continue;
                const bool edge = !InOutline(*o, s, cx - 1, cy) || !InOutline(*o, s, cx + 1, cy) ||
                                  !InOutline(*o, s, cx, cy - 1) || !InOutline(*o, s, cx, cy + 1);
                std::memcpy(p, edge && s.borderWidth > 0 ? border : body, 4);
                continue;
            }
            // Four samples per pixel soften round edges.
            double cover = 0.0, rim = 0.0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const double d = s.shape == "ball"
                                         ? std::hypot(x + 0.25 + 0.5 * sx - s.width / 2.0, y + 0.25 + 0.5 * sy - s.height / 2.0) -
                                               std::min(s.width, s.height) / 2.0
                                         : BoxDistance(s, x + 0.25 + 0.5 * sx, y + 0.25 + 0.5 * sy);
                    if (d <= 0) {
                        cover += 0.25;
                        if (d > -s.borderWidth) rim += 0.25;
                    }
                }
            if (cover == 0.0) continue;
            unsigned char c[4];
            std::memcpy(c, body, 4);
            if (s.shape == "ball") {
                // Two dark patches on a ring; frames turn them round the centre.
                const double r = std::min(s.width, s.height) / 2.0;
                const double dx = x + 0.5 - s.width / 2.0, dy = y + 0.5 - s.height / 2.0;
                for (int k = 0; k < 2; ++k) {
                    const double a = turn + k * M_PI;
                    if (std::hypot(dx - 0.45 * r * std::cos(a), dy - 0.45 * r * std::sin(a)) < 0.28 * r) Mix(c, c, border, 1.0);
                }
            }
            if (rim > 0) Mix(c, c, border, rim / cover);
            c[3] = static_cast<unsigned char>(std::lround(c[3] * cover));
            std::memcpy(p, c, 4);
        }
    return image;
}

void DrawWells(const Recipe& s, ToolImage& image)
{
    for (const Recipe::Well& well : s.wells)
        for (int y = well.y; y < std::min(image.height, well.y + well.h); ++y)
            for (int x = well.x; x < std::min(image.width, well.x + well.w); ++x) {
                unsigned char* p = image.At(x, y);
                const unsigned char alpha = p[3];
                Mix(p, p, well.colour, well.colour[3] / 255.0);
                p[3] = std::max(alpha, well.colour[3]);
            }
}

// ---- Pitches seen from above ----

struct Field {
    double left, top, right, bottom;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// The playing area inside a pitch picture: a margin of grass all round holds the goals.
Field FieldOf(const ToolImage& image)
{
    const double m = std::max(6.0, image.width / 20.0);
    return {m, m, image.width - m, image.height - m};
}

void Paint(ToolImage& image, int x, int y, const unsigned char colour[4], double cover)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || cover <= 0) return;
    unsigned char* p = image.At(x, y);
    const double a = colour[3] / 255.0 * std::min(cover, 1.0);
    const double under = p[3] / 255.0, out = a + under * (1 - a);
    for (int k = 0; k < 3; ++k)
        p[k] = static_cast<unsigned char>(std::lround(out > 0 ? (colour[k] * a + p[k] * under * (1 - a)) / out : 0));
    p[3] = static_cast<unsigned char>(std::lround(out * 255));
}

// A line of the given half-width with round ends.
void Segment(ToolImage& image, double ax, double ay, double bx, double by, double half, const unsigned char colour[4])
{
    const double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
    for (int y = int(std::min(ay, by) - half - 1); y <= int(std::max(ay, by) + half + 1); ++y)
        for (int x = int(std::min(ax, bx) - half - 1); x <= int(std::max(ax, bx) + half + 1); ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
            Paint(image, x, y, colour, half + 0.5 - std::hypot(px - t * dx, py - t * dy));
        }
}

void Frame(ToolImage& image, double x0, double y0, double x1, double y1, double half, const unsigned char colour[4])
{
    Segment(image, x0, y0, x1, y0, half, colour);
    Segment(image, x1, y0, x1, y1, half, colour);
    Segment(image, x1, y1, x0, y1, half, colour);
    Segment(image, x0, y1, x0, y0, half, colour);
}

void Dot(ToolImage& image, double cx, double cy, double r, const unsigned char colour[4])
{
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            Paint(image, x, y, colour, r + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy));
}

// Mown stripes across the grass, the markings, the goals and, for an attacking or defensive
// style, three chevrons pointing at the goal the team plays towards.
void DrawPitch(const Recipe& s, ToolImage& image)
{
    const Field f = FieldOf(image);
    const double lw = std::max(0.8, image.width / 220.0);
    const unsigned char stripe[4] = {0xFF, 0xFF, 0xFF, 0x12}, line[4] = {0xF0, 0xF0, 0xF0, 0xE8};
    const int band = std::max(8, int(f.Height() / 10));
    for (int y = 0; y < image.height; ++y)
        if ((y / band) % 2)
            for (int x = 0; x < image.width; ++x) Paint(image, x, y, stripe, 1.0);
    // The style's third: the one it plays in most is lit, or shaded when it is its own.
    const double third = f.Height() / 3;
    if (s.pitch != "balanced") {
        const bool attacking = s.pitch == "attacking";
        // Straight B, G, R, A: a warm light over the attacking third, a cold shade over the own.
        const unsigned char tint[4] = {attacking ? uint8_t(0xA0) : uint8_t(0x60), attacking ? uint8_t(0xF0) : uint8_t(0x20),
                                       attacking ? uint8_t(0xFF) : uint8_t(0x10), 0x38};
        const double top = attacking ? f.top : f.bottom - third;
        for (int y = int(top); y < int(top + third); ++y)
            for (int x = int(f.left); x < int(f.right); ++x) Paint(image, x, y, tint, 1.0);
        const unsigned char arrow[4] = {0xFF, 0xFF, 0xFF, 0x70};
        const double cx = (f.left + f.right) / 2, w = f.Width() * 0.22, h = w * 0.55, dir = attacking ? -1.0 : 1.0;
        const double start = attacking ? f.top + third * 1.9 : f.bottom - third * 1.9;
        for (int k = 0; k < 3; ++k) {
            const double tip = start + dir * (k * h * 1.2);
            Segment(image, cx - w, tip - dir * h, cx, tip, lw * 2.2, arrow);
            Segment(image, cx, tip, cx + w, tip - dir * h, lw * 2.2, arrow);
        }
    }
    const double cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    Frame(image, f.left, f.top, f.right, f.bottom, lw, line);
    Segment(image, f.left, cy, f.right, cy, lw, line);
    const double circle = f.Width() * 0.15;
    for (int k = 0; k < 72; ++k) {
        const double a = k * M_PI / 36, b = (k + 1) * M_PI / 36;
        Segment(image, cx + circle * std::cos(a), cy + circle * std::sin(a), cx + circle * std::cos(b), cy + circle * std::sin(b),
                lw, line);
    }
    Dot(image, cx, cy, lw * 1.6, line);
    const double boxW = f.Width() * 0.3, boxD = f.Height() * 0.15, sixW = f.Width() * 0.15, sixD = f.Height() * 0.055;
    const double goalW = f.Width() * 0.09, goalD = (f.top - 1) * 0.8;
    for (const double end : {f.top, f.bottom}) {
        const double in = end == f.top ? 1.0 : -1.0;
        Frame(image, cx - boxW, end, cx + boxW, end + in * boxD, lw, line);
        Frame(image, cx - sixW, end, cx + sixW, end + in * sixD, lw, line);
        Dot(image, cx, end + in * boxD * 0.7, lw * 1.4, line);
        Frame(image, cx - goalW, end - in * goalD, cx + goalW, end, lw, line);
    }
}

// The eleven in their lines: the keeper before the own goal at the bottom, then defence,
// midfield and attack towards the top, each line spread evenly across the pitch.
void DrawFormation(const Recipe& s, ToolImage& image)
{
    const Field f = FieldOf(image);
    const double r = std::max(3.0, image.width / 23.0);
    const unsigned char shadow[4] = {0x10, 0x20, 0x10, 0x60}, edge[4] = {0x40, 0x1C, 0x10, 0xFF};
    const unsigned char outfield[4] = {0xF4, 0xF4, 0xF4, 0xFF}, keeper[4] = {0x20, 0xC8, 0xF0, 0xFF};
    auto marker = [&](double x, double y, const unsigned char* shirt) {
        Dot(image, x + r * 0.2, y + r * 0.25, r, shadow);
        Dot(image, x, y, r, edge);
        Dot(image, x, y, r - std::max(1.0, r / 5), shirt);
    };
    const double cx = (f.left + f.right) / 2;
    marker(cx, f.bottom - f.Height() * 0.07, keeper);
    static const double kRows[3] = {0.72, 0.48, 0.22};
    for (int line = 0; line < 3; ++line) {
        const int n = s.formation[size_t(line)] - '0';
        const double y = f.top + f.Height() * kRows[line];
        for (int i = 0; i < n; ++i) marker(f.left + f.Width() * (i + 0.5) / n, y, outfield);
    }
}

// A bare sheet draws a blank three pixels wide whatever the font, which runs the words of a
// large face together ("LEAVETHE GAME?"); there each blank becomes as many blanks as make a word
// space of about a quarter of the line height. A face's metrics carry a word space of its own.
std::string WordSpaced(const std::string& text, const CFont& font)
{
    const int blanks = font.HasFaceMetrics() ? 1 : std::max(1, (font.GetHeight() + 6) / 12);
    std::string out;
    for (char c : text) out.append(c == ' ' ? size_t(blanks) : 1, c);
    return out;
}

struct TextBox {
    int left, top, right, bottom;
    std::string text;
};

int TextWidth(const CFont& font, const std::string& text)
{
    int w = 0, h = 0;
    font.MeasureText(&w, &h, text.c_str(), 1, 0);
    return w;
}

// Where the client's font code puts a text whose first line starts at (x, y): one box per run
// of words, as runs parted by two blanks or more stand for separate columns.
void NoteTextBoxes(const CFont& font, int x, int y, const std::string& text, std::vector<TextBox>& boxes)
{
    size_t start = 0;
    for (int line = 0; start <= text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        const int top = y + line * (font.GetHeight() + 1);
        size_t at = 0;
        while (at < part.size()) {
            const size_t first = part.find_first_not_of(' ', at);
            if (first == std::string::npos) break;
            size_t last = part.find("  ", first);
            if (last == std::string::npos) last = part.size();
            std::string run = part.substr(first, last - first);
            while (!run.empty() && run.back() == ' ') run.pop_back();
            const int left = x + TextWidth(font, part.substr(0, first));
            const int right = left + TextWidth(font, run) - font.GetTrailingSpace(1);
            boxes.push_back({left, top, right, top + font.GetHeight(), run});
            at = last;
        }
        start = end + 1;
    }
}

// Draws the caption and the labels with the client's own font code into the picture.
bool DrawTexts(const Recipe& s, ToolImage& image, int state, std::vector<TextBox>* boxes)
{
    if (s.caption.empty() && s.labels.empty()) return true;
    CFont* font = GetFont(s.font);
    if (font == nullptr || font->GetWidth() == 0) {
        std::fprintf(stderr, "picmake: font %s has no sheet\n", s.font.c_str());
        return false;
    }
    CSurface target;
    if (!target.Create(image.width, image.height, kFormatBGRA32)) return false;
    for (int y = 0; y < image.height; ++y) std::memcpy(target.GetRow(y), image.At(0, y), size_t(image.width) * 4);
    SetBackBuffer(&target);
    SetClipRect(0, 0, image.width, image.height);
    const int push = state == 2 ? 1 : 0;
    const CColour colour(0xFFu, s.text[2], s.text[1], s.text[0]);
    if (!s.caption.empty()) {
        std::string text = WordSpaced(s.caption, *font);
        std::replace(text.begin(), text.end(), '^', '\n');
        int w = 0, h = 0;
        font->MeasureText(&w, &h, text.c_str(), 1, 0);
        font->DrawText(image.width / 2 + push, (image.height - h) / 2 + push, text.c_str(), colour, 1, 2, s.shadow, 0);
        if (boxes != nullptr) NoteTextBoxes(*font, image.width / 2 - w / 2, (image.height - h) / 2, text, *boxes);
    }
    for (const Recipe::Label& label : s.labels) {
        const std::string text = WordSpaced(label.text, *font);
        font->DrawText(label.x + push, label.y + push, text.c_str(), colour, 1, 0, s.shadow, 0);
        if (boxes != nullptr) NoteTextBoxes(*font, label.x, label.y, text, *boxes);
    }
    SetBackBuffer(nullptr);
    for (int y = 0; y < image.height; ++y) std::memcpy(image.At(0, y), target.GetRow(y), size_t(image.width) * 4);
    return true;
}

std::string FilePath(const std::string& outDir, std::string name, const std::string& suffix, bool bmp)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return outDir + "/" + name + suffix + (bmp ? ".bmp" : ".tga");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: picmake LINE STAGE_DIR OUT_DIR [TEXTS.txt]\n");
        return 2;
    }
    std::string text, error;
    ManifestLine line;
    Recipe recipe;
    text = argv[1];
    if (!ParseManifestLine(text, line, error) || !ParseRecipe(line, recipe, error)) return Fail(error + " in: " + text);
    const std::string outDir = argv[3];
    // Font sheets are found as the client finds them, by "Fonts\" names below the stage.
    const bool texts = !recipe.caption.empty() || !recipe.labels.empty();
    if (texts && ::chdir(argv[2]) != 0) return Fail(std::string("cannot enter ") + argv[2]);

    static const char* const kStateSuffix[] = {"", "_OVER", "_DOWN"};
    std::vector<TextBox> boxes;
    const int states = recipe.states ? 3 : 1;
    for (int state = 0; state < states; ++state)
        for (int frame = 0; frame < recipe.frames; ++frame) {
            ToolImage image = DrawBody(recipe, state, frame);
            if (!recipe.pitch.empty()) DrawPitch(recipe, image);
            if (!recipe.formation.empty()) DrawFormation(recipe, image);
            DrawWells(recipe, image);
            if (!DrawTexts(recipe, image, state, state == 0 && frame == 0 ? &boxes : nullptr)) return 1;
            std::string suffix = kStateSuffix[state];
            if (frame > 0) {
                suffix += '_';
                suffix += std::to_string(frame);
            }
            const std::string path = FilePath(outDir, recipe.name, suffix, recipe.bmp);
            if (!(recipe.bmp ? WriteBMP24(path, image) : WriteTGA32(path, image))) return 1;
        }
    if (argc == 5) {
        std::ofstream out(argv[4], std::ios::trunc);
        for (const TextBox& b : boxes) out << b.left << ' ' << b.top << ' ' << b.right << ' ' << b.bottom << ' ' << b.text << '\n';
        if (!out) return Fail(std::string("cannot write ") + argv[4]);
    }
    return 0;
}
