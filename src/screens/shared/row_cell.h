#pragma once
// Cells of list rows whose pictures are loaded once for all rows: a rebuild names a handful of
// pictures hundreds of times, and every load searches the disk. The surfaces stay in the
// picture cache until the process ends, so a copy of a loaded picture stays valid.
#include "ui/fe_graphic.h"

#include <map>
#include <string>

// The picture of that name, loaded on first use.
inline const CFEGraphic& RowPicture(const std::string& picture)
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

// A picture widget that takes its picture, and the picture's size, from RowPicture.
template <class Base>
class CRowCell : public Base {
public:
    using Base::Base;
    void TakeGraphic(const std::string& name)
    {
        const CFEGraphic& graphic = RowPicture(name);
        this->m_GraphicName = name;
        this->m_Graphic = graphic;
        this->m_Width = graphic.GetWidth();
        this->m_Height = graphic.GetHeight();
        this->m_InLayout = false;
    }
};
