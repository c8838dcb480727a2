#pragma once
// Pieces of the screens' player lists: a cell whose bar picture gives its size, and the label
// that rides beside the pointer while a player is dragged.
#include <cstdint>
#include <string>

#include "ui/data_text.h"
#include "ui/popup.h"

// A list cell on a bar picture, in that text colour, justified 0 left, 1 right, 2 centred.
CMenuText* MakeListCell(const std::string& name, const std::string& text, const std::string& picture,
                        uint32_t colour, int justify);

// The label that rides beside the pointer must never take the pointer from the row under it.
class CPointerLabel : public CPopUp {
public:
    using CPopUp::CPopUp;
    bool HitTest(int, int) override { return false; }
    void OnMouseMove(int, int) override {}
};
