/*
 * Builds list-row labels and buttons as CRowCell widgets; TakeGraphic then gives each one the
 * shared cached picture and that picture's width and height.
 */
#include "screens/shared/row_cell.h"

#include "platform/font.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

CGraphicText* RowLabel(const std::string& name, const std::string& text, const char* font, int justify,
                       const std::string& picture, unsigned colour)
{
    auto* label = new CRowCell<CGraphicText>(name, text, GetFont(font), 100, 100, justify);
    label->TakeGraphic(picture);
    label->SetTextColour(CColour(colour), false);
    return label;
}

CSelectButton* RowButton(const std::string& name, const std::string& caption, const std::string& picture)
{
    // Buttons always get the mbRoman14 font, and TakeGraphic replaces the empty picture name.
    auto* button = new CRowCell<CSelectButton>(name, caption, GetFont("mbRoman14"), 100, 100, "");
    button->TakeGraphic(picture);
    return button;
}
