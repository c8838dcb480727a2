#pragma once
// Which position each place of a starting eleven stands for in every formation, and the pitch
// whose child markers stand in the lines of a formation.
#include <array>
#include <map>
#include <string>

#include "ui/static_graphic.h"

// Slots 0 to 10: the goalkeeper, then defence, midfield and attack, each from left to right.
// Slots 11 to 13 are empty.
using FormationRow = std::array<const char*, 14>;
extern const std::map<std::string, FormationRow> g_FormationTable;

// The position code of a slot; a code the table lacks reads the "442" row. A slot outside
// 0 to 13 gives the empty text.
std::string GetFormationPosition(std::string formation, int slot);

class CPitch : public CStaticGraphic {
public:
    explicit CPitch(std::string name);
    ~CPitch() override;
    // Moves markers 0 to 10 into the lines of the formation (its first three digits) and shows
    // the pitch picture of the style. Markers that the formation does not reach stay put.
    void LayoutPitch(std::string formation, std::string style);
};

// The pitch picture of a style of play.
std::string PitchPictureForStyle(const std::string& style);
