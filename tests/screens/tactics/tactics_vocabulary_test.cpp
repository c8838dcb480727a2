// The tactics vocabulary, the selection record's equality, the formation table and the pitch
// layout arithmetic.
#include "screens/club/formations.h"
#include "screens/club/tactics_vocabulary.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pairs a conversion from menu index to sent code with an index and the code it should give.
struct Conversion {
    std::string (*convert)(int);
    int index;
    std::string value;
};

TEST(TacticsVocabulary, MenuIndexGivesTheValueSent)
{
    // Aggression index i is sent as i + 1. Style indices past 4 (here 5 and 17) fall back to "BA",
    // like index 0.
    const Conversion cases[] = {
        {FormationForIndex, 0, "442"},  {FormationForIndex, 7, "145"}, {FormationForIndex, 9, "541"},
        {StyleForIndex, 0, "BA"},       {StyleForIndex, 4, "DE"},      {StyleForIndex, 5, "BA"},
        {StyleForIndex, 17, "BA"},      {AggressionForIndex, 0, "1"},  {AggressionForIndex, 4, "5"},
        {MarkingForIndex, 0, "1"},      {MarkingForIndex, 1, "2"},
    };
    for (const Conversion& c : cases) EXPECT_EQ(c.convert(c.index), c.value) << "index " << c.index;
}

TEST(TacticsVocabulary, StoredValueGivesTheMenuIndexOrNone)
{
    EXPECT_EQ(FormationIndexOf("532"), 6);
    // "442D" is a row of the formation table but is not one of the menu's ten codes, so it has no
    // menu index.
    EXPECT_EQ(FormationIndexOf("442D"), -1);
    EXPECT_EQ(StyleIndexOf("DE"), 4);
    // Style lookup is case-sensitive: "de" has no index although "DE" is 4.
    EXPECT_EQ(StyleIndexOf("de"), -1);
    EXPECT_EQ(StyleIndexOf("XX"), -1);
    EXPECT_EQ(AggressionIndexOf("1"), 0);
    EXPECT_EQ(AggressionIndexOf("5"), 4);
    EXPECT_EQ(AggressionIndexOf("0"), -1);
    EXPECT_EQ(AggressionIndexOf("6"), -1);
    EXPECT_EQ(MarkingIndexOf("2"), 1);
    EXPECT_EQ(MarkingIndexOf(""), -1);
}

TEST(TacticsVocabulary, MenusPairLabelsWithCodesInTableOrder)
{
    // Label i of the formation menu is code i with its digits spread, and its code is i.
    std::string expected;
    // For i = 0 with code "442" this adds "4 - 4 - 2,0": a label and its code, joined by commas
    // into one string.
    for (int i = 0; i < 10; ++i) {
        const std::string code = g_FormationCodes[i];
        expected += std::string(i ? "," : "") + code[0] + " - " + code[1] + " - " + code[2] + "," +
                    std::to_string(i);
    }
    EXPECT_EQ(g_FormationMenu, expected);
    // Each menu alternates label and code, so Defensive is menu index 4, which matches
    // StyleIndexOf("DE").
    EXPECT_STREQ(g_StyleMenu, "Neutral,Style0,Passing,Style1,Long Ball,Style2,Attacking,Style3,Defensive,Style4");
    EXPECT_STREQ(g_AggressionMenu, "Avoid Injury,Agg0,Light,Agg1,Average,Agg2,Hard,Agg3,Crunching,Agg4");
    EXPECT_STREQ(g_MarkingMenu, "Zone,Mark0,Man to man,Mark1");
}

CTeamSelection Sample()
{
    CTeamSelection s;
    s.ID = "10";
    s.PLAYERS = "101 102 103";
    s.CAPTAIN = "105";
    s.PENALTIES = "11 12 13 14 15 ";
    s.FREEKICKSF = "110";
    s.STYLE = "DE";
    s.FORMATION = "532";
    s.MARKING = "1";
    return s;
}

TEST(TacticsVocabulary, SelectionsCompareOnTheirTacticsOnly)
{
    EXPECT_TRUE(CTeamSelection() == CTeamSelection());
    CTeamSelection other = Sample();
    // The ID and the order of the players differ, yet the selections below still compare equal.
    other.ID = "20";
    other.PLAYERS = "103 102 101";
    EXPECT_TRUE(Sample() == other);

    // Each change alters a single tactics field. Swapping the first two takers, dropping the
    // trailing space or lowering the style's case is enough to make the selections unequal, so
    // these fields are compared as exact strings.
    std::vector<void (*)(CTeamSelection&)> changes = {
        [](CTeamSelection& s) { s.PENALTIES = "12 11 13 14 15 "; },
        [](CTeamSelection& s) { s.PENALTIES = "11 12 13 14 15"; },
        [](CTeamSelection& s) { s.CAPTAIN = "106"; },
        [](CTeamSelection& s) { s.FREEROLE = "102"; },
        [](CTeamSelection& s) { s.MARKING = "2"; },
        [](CTeamSelection& s) { s.STYLE = "de"; },
        [](CTeamSelection& s) { s.CORNERSR = "1"; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        CTeamSelection changed = Sample();
        changes[i](changed);
        EXPECT_FALSE(Sample() == changed) << "change " << i;
    }
}

TEST(FormationTable, PositionsOfSlotsWithTheUnknownCodesReadAs442)
{
    struct Case {
        const char* formation;
        int slot;
        const char* position;
    } cases[] = {
        {"442", 0, "GK"}, {"541", 5, "RB"}, {"532", 1, "LWB"}, {"145", 2, "LM"}, {"343", 10, "ST"},
        {"XYZ", 4, "RB"}, {"", 4, "RB"},    {"442D", 9, "ST"},  {"532A", 5, "RWB"}, {"424", 5, "CM"},
        {"442", 11, ""},  {"442", -1, ""},  {"442", 14, ""},
    };
    // Slots outside 0 to 10 (11, 14 and -1) give an empty position, whatever the formation.
    for (const Case& c : cases)
        EXPECT_EQ(GetFormationPosition(c.formation, c.slot), c.position) << c.formation << " slot " << c.slot;
    // There are 14 rows: the ten menu codes plus four that the menu does not offer.
    EXPECT_EQ(g_FormationTable.size(), 14u);
    for (const char* code : g_FormationCodes) EXPECT_EQ(g_FormationTable.count(code), 1u) << code;
}

TEST(FormationTable, EveryRowHasTheLinesOfItsDigits)
{
    for (const auto& [code, row] : g_FormationTable) {
        EXPECT_STREQ(row[0], "GK") << code;
        // The three digits count the outfield players of each line, for example 5 + 3 + 2 = 10 for
        // "532".
        EXPECT_EQ((code[0] - '0') + (code[1] - '0') + (code[2] - '0'), 10) << code;
        for (int slot = 1; slot <= 10; ++slot) EXPECT_STRNE(row[slot], "") << code << " slot " << slot;
        // Every row has 14 entries, and slots 11 to 13 are always blank.
        for (int slot = 11; slot < 14; ++slot) EXPECT_STREQ(row[slot], "") << code << " slot " << slot;
    }
}

// A pitch holding eleven shirt-sized markers, named 0 to 10, for laying out without any screen.
struct PitchFixture {
    CPitch pitch {"Pitch"};
    std::vector<CStaticGraphic*> markers;
    // Markers the size of a shirt.
    PitchFixture(int y, int height, int width = 400)
    {
        pitch.SetY(y);
        pitch.SetWidth(width);
        pitch.SetHeight(height);
        for (int k = 0; k <= 10; ++k) {
            // Markers start at (-1, -1), so a marker that a layout leaves alone reads back as -1.
            markers.push_back(new CStaticGraphic(std::to_string(k), "", -1, -1));
            markers.back()->SetWidth(34);
            markers.back()->SetHeight(42);
            pitch.AddChild(markers.back());
        }
    }
    ~PitchFixture()
    {
        for (CStaticGraphic* m : markers) delete m;
    }
    std::vector<int> Lefts(int first, int count) const
    {
        std::vector<int> out;
        for (int k = first; k < first + count; ++k) out.push_back(markers[k]->GetX());
        return out;
    }
    std::vector<int> Tops(int first, int count) const
    {
        std::vector<int> out;
        for (int k = first; k < first + count; ++k) out.push_back(markers[k]->GetY());
        return out;
    }
};

using Ints = std::vector<int>;

TEST(FormationPitch, MarkersStandInTheLinesOfTheFormation)
{
    // The keeper's row ends 6 pixels above the pitch's bottom edge, the attack's starts 6 below
    // its top, defence and midfield evenly between (303 - 12 - 42 = 249 = 3 x 83).
    struct Case {
        const char* formation;
        int y, height;
        // A marker the formation does not place keeps -1 in both lists.
        Ints lefts;  // markers 0 to 10
        Ints tops;
    } cases[] = {
        {"442", 100, 303, {184, 74, 146, 218, 290, 90, 151, 212, 273, 141, 225},
         {355, 272, 272, 272, 272, 189, 189, 189, 189, 106, 106}},
        {"145", 100, 303, {184, 183, 90, 151, 212, 273, 99, 141, 183, 225, 267},
         {355, 272, 189, 189, 189, 189, 106, 106, 106, 106, 106}},
        {"541", 100, 303, {184, 62, 122, 182, 242, 302, 90, 151, 212, 273, 183},
         {355, 272, 272, 272, 272, 272, 189, 189, 189, 189, 106}},
        // 300 - 12 - 42 = 246 = 3 x 82.
        {"442D", 0, 300, {184, 74, 146, 218, 290, 90, 151, 212, 273, 141, 225},
         {252, 170, 170, 170, 170, 88, 88, 88, 88, 6, 6}},
        // A short code moves only the lines it names.
        {"4", 100, 303, {184, 74, 146, 218, 290, -1, -1, -1, -1, -1, -1},
         {355, 272, 272, 272, 272, -1, -1, -1, -1, -1, -1}},
        {"", 100, 303, {184, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
         {355, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        PitchFixture f(c.y, c.height);
        // The style "BA" is passed only because LayoutPitch also chooses the pitch picture; this
        // test checks positions alone.
        f.pitch.LayoutPitch(c.formation, "BA");
        EXPECT_EQ(f.Lefts(0, 11), c.lefts) << c.formation;
        EXPECT_EQ(f.Tops(0, 11), c.tops) << c.formation;
    }
}

TEST(FormationPitch, EveryFormationStandsInsideThePitchWithRoomBetweenMarkers)
{
    // The pitch of the screens (400 x 250) and a shorter one.
    for (const int height : {250, 200})
        for (const auto& [code, row] : g_FormationTable) {
            // Each formation gets a fresh fixture, so no marker keeps a place from the formation
            // before it.
            PitchFixture f(140, height);
            f.pitch.SetX(385);
            f.pitch.LayoutPitch(code, "BA");
            for (size_t a = 0; a < f.markers.size(); ++a) {
                const CStaticGraphic* m = f.markers[a];
                // Every marker must stay at least 3 pixels inside each edge of the pitch at (385,
                // 140).
                EXPECT_GE(m->GetX(), 385 + 3) << code << " marker " << a;
                EXPECT_GE(m->GetY(), 140 + 3) << code << " marker " << a;
                EXPECT_LE(m->GetX() + m->GetWidth(), 385 + 400 - 3) << code << " marker " << a;
                EXPECT_LE(m->GetY() + m->GetHeight(), 140 + height - 3) << code << " marker " << a;
                for (size_t b = a + 1; b < f.markers.size(); ++b) {
                    const CStaticGraphic* n = f.markers[b];
                    // At least 4 pixels of grass between two markers, across or along.
                    const bool apart = m->GetX() + m->GetWidth() + 4 <= n->GetX() ||
                                       n->GetX() + n->GetWidth() + 4 <= m->GetX() ||
                                       m->GetY() + m->GetHeight() + 4 <= n->GetY() ||
                                       n->GetY() + n->GetHeight() + 4 <= m->GetY();
                    // Two markers count as touching when they overlap in both directions with less
                    // than 4 pixels between them.
                    EXPECT_TRUE(apart) << code << " on a pitch " << height << " high: markers " << a << " and "
                                       << b << " touch";
                }
            }
        }
}

TEST(FormationPitch, StyleChoosesThePitchPicture)
{
    const std::pair<const char*, const char*> cases[] = {
        {"AT", "generic\\pitch2at"}, {"DE", "generic\\pitch2def"}, {"BA", "generic\\pitch2"},
        {"SP", "generic\\pitch2"},   {"LP", "generic\\pitch2"},    {"", "generic\\pitch2"},
    };
    // "AT" and "DE" have their own pictures; every other style, the empty one included, gets the
    // plain pitch.
    for (const auto& [style, picture] : cases) {
        PitchFixture f(0, 300);
        f.pitch.LayoutPitch("442", style);
        EXPECT_EQ(f.pitch.GetGraphicName(), picture) << style;
    }
}

} // namespace
