#include "ui/fe_graphic.h"

#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/surface.h"
#include "platform/tokenizer.h"

#include <mutex>
#include <unordered_map>

std::map<std::string, CSurface*>& g_SurfaceCache = *new std::map<std::string, CSurface*>;

// Every frame of each state of one picture, as the picture files give them.
struct LoadedFrames {
    CSurface* frames[CFEGraphic::kStates][CFEGraphic::kMaxFrames] = {};
    int counts[CFEGraphic::kStates] = {};
    bool found[CFEGraphic::kStates] = {}; // the state has pictures of its own
};

namespace {

// Drive, directory and file name of a path, without its extension.
std::string BaseName(const std::string& name)
{
    size_t slash = name.find_last_of("\\/:");
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name.substr(0, dot);
    return name;
}

// What Load found for each base name, kept while no look-up answer may have changed (a
// screen makes the same pictures for every row; each one is a dozen look-ups).
std::mutex g_LoadedLock;
std::unordered_map<std::string, LoadedFrames> g_Loaded;
uint64_t g_LoadedGeneration = 0;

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

namespace {

// Every frame of every state of the picture base, from the picture files.
LoadedFrames FindFrames(const std::string& base)
{
    LoadedFrames out;
    std::string ext;
    if (Find(base, ext)) {
        out.frames[0][0] = GetCachedSurface(base, ext);
        int i = 1;
        for (; i < CFEGraphic::kMaxFrames; ++i) {
            std::string frame = base + "_" + IntToString(i);
            if (!Find(frame, ext)) break;
            out.frames[0][i] = GetCachedSurface(frame, ext);
        }
        out.counts[0] = i;
    } else if (Find("generic\\nographic", ext)) {
        out.frames[0][0] = GetCachedSurface("generic\\nographic", ext);
        out.counts[0] = 1;
    }
    out.found[0] = true;

    // The hover and pressed looks; their extra frames are numbered from 2.
    const char* suffix[CFEGraphic::kStates] = {"", "_OVER", "_DOWN"};
    for (int state = 1; state < CFEGraphic::kStates; ++state) {
        std::string stateBase = base + suffix[state];
        if (!Find(stateBase, ext)) continue;
        out.found[state] = true;
        out.frames[state][0] = GetCachedSurface(stateBase, ext);
        int i = 1;
        for (; i < CFEGraphic::kMaxFrames; ++i) {
            std::string frame = stateBase + "_" + IntToString(i + 1);
            if (!Find(frame, ext)) break;
            out.frames[state][i] = GetCachedSurface(frame, ext);
        }
        out.counts[state] = i;
    }
    return out;
}

} // namespace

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
    const uint64_t generation = DirectoryGeneration();
    {
        std::lock_guard<std::mutex> hold(g_LoadedLock);
        if (generation != g_LoadedGeneration) {
            g_Loaded.clear();
            g_LoadedGeneration = generation;
        }
        auto it = g_Loaded.find(base);
        if (it != g_Loaded.end()) {
            Take(it->second);
            return;
        }
    }
    const LoadedFrames found = FindFrames(base);
    Take(found);
    std::lock_guard<std::mutex> hold(g_LoadedLock);
    if (DirectoryGeneration() == generation && g_LoadedGeneration == generation) g_Loaded.emplace(base, found);
}

void CFEGraphic::Take(const LoadedFrames& found)
{
    // A state without pictures of its own shows the look before it; the rest of its table is
    // left as it was.
    for (int state = 0; state < kStates; ++state) {
        if (state == 0 || found.found[state]) {
            for (int i = 0; i < found.counts[state]; ++i) m_Frames[state][i] = found.frames[state][i];
            if (found.counts[state] == 0) m_Frames[state][0] = nullptr;
            m_FrameCount[state] = found.counts[state];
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
