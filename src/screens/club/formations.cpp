#include "screens/club/formations.h"

#include "ui/screen_manager.h"

#include <algorithm>

namespace {

constexpr FormationRow Row(const char* a, const char* b, const char* c, const char* d, const char* e,
                           const char* f, const char* g, const char* h, const char* i, const char* j,
                           const char* k)
{
    return {a, b, c, d, e, f, g, h, i, j, k, "", "", ""};
}

const FormationRow k442 = Row("GK", "LB", "CD", "CD", "RB", "LM", "CM", "CM", "RM", "ST", "ST");
const FormationRow k532 = Row("GK", "LWB", "CD", "CD", "CD", "RWB", "CM", "CM", "CM", "ST", "ST");

struct Line {
    int inset;
    int width;
};
// Defence, midfield, attack: the lines narrow towards the opponents' goal at the top.
constexpr Line kLines[3] = {{2, 363}, {29, 307}, {57, 253}};
// Room kept between the markers and the pitch's edge, which carries its painted lines.
constexpr int kEdge = 6;

} // namespace

const std::map<std::string, FormationRow> g_FormationTable = {
    {"424", Row("GK", "LB", "CD", "CD", "RB", "CM", "CM", "ST", "ST", "ST", "ST")},
    {"352", Row("GK", "CD", "CD", "CD", "LM", "CM", "CM", "CM", "RM", "ST", "ST")},
    {"334", Row("GK", "CD", "CD", "CD", "LM", "CM", "RM", "ST", "ST", "ST", "ST")},
    {"442", k442},
    {"442D", k442},
    {"442A", k442},
    {"433", Row("GK", "LB", "CD", "CD", "RB", "CM", "CM", "CM", "ST", "ST", "ST")},
    {"532", k532},
    {"532D", k532},
    {"532A", k532},
    {"541", Row("GK", "LB", "CD", "CD", "CD", "RB", "LM", "CM", "CM", "RM", "ST")},
    {"343", Row("GK", "CD", "CD", "CD", "LM", "CM", "CM", "RM", "ST", "ST", "ST")},
    {"451", Row("GK", "LB", "CD", "CD", "RB", "LM", "CM", "CM", "CM", "RM", "ST")},
    {"145", Row("GK", "CD", "LM", "CM", "CM", "RM", "ST", "ST", "ST", "ST", "ST")},
};

std::string GetFormationPosition(std::string formation, int slot)
{
    if (slot < 0 || slot >= 14) return "";
    auto it = g_FormationTable.find(formation);
    if (it == g_FormationTable.end()) it = g_FormationTable.find("442");
    return it->second[static_cast<size_t>(slot)];
}

std::string PitchPictureForStyle(const std::string& style)
{
    if (style == "AT") return "generic\\pitch2at";
    if (style == "DE") return "generic\\pitch2def";
    return "generic\\pitch2";
}

CPitch::CPitch(std::string name) : CStaticGraphic(std::move(name), "", 0, 0) {}

CPitch::~CPitch() = default;

void CPitch::LayoutPitch(std::string formation, std::string style)
{
    const int x = m_X, y = m_Y, h = m_Height;
    // The keeper's row at the bottom, the attack's at the top and defence and midfield evenly
    // between, all measured by the tallest marker: every marker stands wholly on the pitch,
    // clear of its lines and of the other rows.
    int markerHeight = 0;
    for (int k = 0; k < GetChildCount(); ++k)
        if (const CScreenObject* marker = GetChild(k)) markerHeight = std::max(markerHeight, marker->GetHeight());
    const int band = std::max(0, h - 2 * kEdge - markerHeight);
    const auto rowTop = [&](int rowsFromTop) { return y + kEdge + band * rowsFromTop / 3; };
    if (CScreenObject* keeper = GetChild(0)) {
        keeper->SetX(x + 184);
        keeper->SetY(rowTop(3));
    }
    int child = 1;
    for (size_t line = 0; line < 3; ++line) {
        // A missing digit is a line without players; anything but a digit too.
        const int size = line < formation.size() && formation[line] >= '0' && formation[line] <= '9'
                             ? formation[line] - '0'
                             : 0;
        const Line& l = kLines[line];
        const int top = rowTop(2 - static_cast<int>(line));
        for (int i = 1; i <= size; ++i, ++child) {
            CScreenObject* marker = GetChild(child);
            if (marker == nullptr) continue;
            marker->SetX(x + i * (l.width / (size + 1)) + l.inset);
            marker->SetY(top);
        }
    }
    const std::string picture = PitchPictureForStyle(style);
    SendEvent(m_Name, "ChangeGraphic=" + picture);
    // The event reaches only the current screen's tree; a pitch elsewhere takes it directly.
    if (m_GraphicName != picture) LoadGraphic(picture);
    Redraw();
}
