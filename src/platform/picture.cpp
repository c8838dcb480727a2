// CSurface's way into the picture decoders: the file comes whole from the file layer (loose
// file first, then the archive) and is decoded at once, because the buffer is shared.
#include "platform/picture.h"

#include "platform/files.h"
#include "platform/surface.h"
#include "platform/trace.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Creates the surface in the picture's format and copies the rows in, keeping the name that
// LoadImageFile stored.
void Adopt(CSurface& surface, const DecodedPicture& picture, char (&name)[80], uint8_t& hasAlpha)
{
    char saved[sizeof name];
    std::memcpy(saved, name, sizeof saved);
    const bool created = surface.Create(picture.width, picture.height, picture.format);
    std::memcpy(name, saved, sizeof saved);
    if (!created) {
        ReportError("CSurface::LoadImageFile - Out of memory for %s!", name);
        return;
    }
    std::memcpy(surface.GetPixels(), picture.pixels.data(), picture.pixels.size());
    hasAlpha = picture.hasAlpha ? 1 : 0;
}

} // namespace

void CSurface::LoadImageFile(const char* name)
{
    if (m_Pixels != nullptr) Free();
    if (name == nullptr) return;

    std::string upper(name);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    const size_t kept = std::min(upper.size(), sizeof m_Name - 1);
    std::memcpy(m_Name, upper.data(), kept);
    m_Name[kept] = '\0';

    const size_t dot = upper.rfind('.');
    if (dot == std::string::npos) return;
    const std::string extension = upper.substr(dot);
    // The whole name is loaded even when the stored copy had to be cut.
    if (extension == ".BMP")
        LoadBMPFile(upper.c_str());
    else if (extension == ".JPG")
        LoadJPGFile(upper.c_str());
    else if (extension == ".TGA")
        LoadTGAFile(upper.c_str());
    else
        return;

    if (m_Format == kFormatBGRA32 && m_HasAlpha) ConvertFormat(kFormatPremul32);
}

void CSurface::LoadBMPFile(const char* name)
{
    size_t size = 0;
    const unsigned char* data = LoadWholeFile(name, &size);
    if (data == nullptr) return;
    DecodedPicture picture;
    if (!DecodeBMP(data, size, name, picture)) return;
    Adopt(*this, picture, m_Name, m_HasAlpha);
}

void CSurface::LoadTGAFile(const char* name)
{
    size_t size = 0;
    const unsigned char* data = LoadWholeFile(name, &size);
    if (data == nullptr) {
        ReportError("CSurface::LoadTGAFile - Failed to open file %s!", name);
        return;
    }
    DecodedPicture picture;
    if (!DecodeTGA(data, size, name, picture)) return;
    Adopt(*this, picture, m_Name, m_HasAlpha);
}

void CSurface::LoadJPGFile(const char* name)
{
    size_t size = 0;
    const unsigned char* data = LoadWholeFile(name, &size);
    if (data == nullptr) return;
    DecodedPicture picture;
    if (!DecodeJPEG(data, size, name, picture)) return;
    Adopt(*this, picture, m_Name, m_HasAlpha);
}
