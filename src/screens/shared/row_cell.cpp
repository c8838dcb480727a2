#include "screens/shared/row_cell.h"

#include "platform/font.h"
#include "ui/fe_graphic.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <map>

namespace {

// The surfaces stay in the picture cache until the process ends, so a copy of a loaded
// picture stays valid.
template <class Base>
class CRowCell : public Base {
public:
    using Base::Base;
    void TakeGraphic(const std::string& name, const CFEGraphic& graphic)
    {
        this->m_GraphicName = name;
        this->m_Graphic = graphic;
        this->m_Width = graphic.GetWidth();
        this->m_Height = graphic.GetHeight();
        this->m_InLayout = false;
    }
};

const CFEGraphic& RowPicture(const std::string& picture)
{
    static std::map<std::string, CFEGraphic>& loaded = *new std::map<std::string, CFEGraphic>;
    auto it = loaded.find(picture);
    if (it == loaded.end()) {
        CFEGraphic graphic;
        graphic.Load(picture);
        it = loaded.emplace(picture, graphic).first;
    }
    return it->second;
}

} // namespace

CGraphicText* RowLabel(const std::string& name, const std::string& text, const char* font, int justify,
                       const std::string& picture, unsigned colour)
{
    auto* label = new CRowCell<CGraphicText>(name, text, GetFont(font), 100, 100, justify);
    label->TakeGraphic(picture, RowPicture(picture));
    label->SetTextColour(CColour(colour), false);
    return label;
}

CSelectButton* RowButton(const std::string& name, const std::string& caption, const std::string& picture)
{
    auto* button = new CRowCell<CSelectButton>(name, caption, GetFont("mbRoman14"), 100, 100, "");
    button->TakeGraphic(picture, RowPicture(picture));
    return button;
}
