#include "ui/fe_graphic.h"

#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tokenizer.h"

std::map<std::string, CSurface*>& g_SurfaceCache = *new std::map<std::string, CSurface*>;

namespace {

// Drive, directory and file name of a path, without its extension.
std::string BaseName(const std::string& name)
{
    size_t slash = name.find_last_of("\\/:");
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name.substr(0, dot);
    return name;
}

bool Find(const std::string& base, std::string& ext)
{
    char found[8] = {};
    if (!FindImageFile(base.c_str(), found)) return false;
    ext = found;
    return true;
}

} // namespace

CSurface* GetCachedSurface(const std::string& name, std::string ext)
{
    auto it = g_SurfaceCache.find(name);
    if (it != g_SurfaceCache.end()) return it->second;
    auto* surface = new CSurface;
    surface->LoadImageFile((name + ext).c_str());
    if (surface->GetPixels() != nullptr && !surface->HasAlpha() && surface->GetFormat() != GetDisplayFormat())
        surface->ConvertFormat(GetDisplayFormat());
    g_SurfaceCache[name] = surface;
    return surface;
}

CFEGraphic::CFEGraphic()
{
    for (auto& state : m_Frames)
        for (CSurface*& frame : state) frame = nullptr;
    for (int& count : m_FrameCount) count = 0;
}

CFEGraphic::~CFEGraphic() = default;

void CFEGraphic::Load(std::string name)
{
    const std::string base = BaseName(name);
    std::string ext;

    if (Find(base, ext)) {
        m_Frames[0][0] = GetCachedSurface(base, ext);
        int i = 1;
        for (; i < kMaxFrames; ++i) {
            std::string frame = base + "_" + IntToString(i);
            if (!Find(frame, ext)) break;
            m_Frames[0][i] = GetCachedSurface(frame, ext);
        }
        m_FrameCount[0] = i;
    } else if (Find("generic\\nographic", ext)) {
        m_Frames[0][0] = GetCachedSurface("generic\\nographic", ext);
        m_FrameCount[0] = 1;
    } else {
        m_Frames[0][0] = nullptr;
        m_FrameCount[0] = 0;
    }

    // The hover and pressed looks; their extra frames are numbered from 2.
    const char* suffix[kStates] = {"", "_OVER", "_DOWN"};
    for (int state = 1; state < kStates; ++state) {
        std::string stateBase = base + suffix[state];
        if (Find(stateBase, ext)) {
            m_Frames[state][0] = GetCachedSurface(stateBase, ext);
            int i = 1;
            for (; i < kMaxFrames; ++i) {
                std::string frame = stateBase + "_" + IntToString(i + 1);
                if (!Find(frame, ext)) break;
                m_Frames[state][i] = GetCachedSurface(frame, ext);
            }
            m_FrameCount[state] = i;
        } else {
            m_Frames[state][0] = m_Frames[state - 1][0];
        }
    }
}

void CFEGraphic::Draw(int x, int y, int state, int frame)
{
    CSurface* surface = GetFrame(state, frame);
    if (surface == nullptr || g_BackBuffer == nullptr) return;
    surface->BlitRegion(0, 0, surface->GetWidth(), surface->GetHeight(), x, y, CColour(0u), *g_BackBuffer);
}

int CFEGraphic::GetWidth() const
{
    return m_Frames[0][0] != nullptr ? m_Frames[0][0]->GetWidth() : 0;
}

int CFEGraphic::GetHeight() const
{
    return m_Frames[0][0] != nullptr ? m_Frames[0][0]->GetHeight() : 0;
}

int CFEGraphic::GetFrameCount(int state) const
{
    return state >= 0 && state < kStates ? m_FrameCount[state] : 0;
}

CSurface* CFEGraphic::GetFrame(int state, int frame) const
{
    if (state < 0 || state >= kStates || frame < 0 || frame >= kMaxFrames) return nullptr;
    return m_Frames[state][frame];
}
