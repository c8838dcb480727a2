/*
 * Creates a list cell at 0,0 with its text, colour and bar picture, then sets only its
 * justification.
 */
#include "screens/shared/list_cells.h"

CMenuText* MakeListCell(const std::string& name, const std::string& text, const std::string& picture,
                        uint32_t colour, int justify)
{
    auto* cell = new CMenuText(name, text, 0, 0, CColour(colour), picture);
    cell->SetStyle(justify, false, false, false);
    return cell;
}
