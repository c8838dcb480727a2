#pragma once
// List cells that take their pictures from a cache of loaded pictures: a list rebuild names a
// handful of pictures hundreds of times, and every load searches the disk and the archives.
#include <string>

class CGraphicText;
class CSelectButton;

// A label on a picture, made at (100, 100) for its list to place; its text colour has no shadow.
CGraphicText* RowLabel(const std::string& name, const std::string& text, const char* font, int justify,
                       const std::string& picture, unsigned colour);
// A button on a picture with the caption in "mbRoman14".
CSelectButton* RowButton(const std::string& name, const std::string& caption, const std::string& picture);
