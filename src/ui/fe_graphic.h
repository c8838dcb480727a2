#pragma once
// Pictures as widgets draw them: a cache that loads every picture file once per run, and
// CFEGraphic, a picture of up to three states (plain, "_OVER", "_DOWN") of up to 40 frames,
// all found from one base name.
#include <map>
#include <string>

class CSurface;
struct LoadedFrames;

// Picture name (without extension) -> its surface; never emptied, surfaces never freed.
extern std::map<std::string, CSurface*>& g_SurfaceCache;

// The cached surface of name, else name + ext loaded now (converted to the display format
// unless it carries alpha) and kept; a file that fails stays cached as an empty surface.
CSurface* GetCachedSurface(const std::string& name, std::string ext);

class CFEGraphic {
public:
    static constexpr int kStates = 3;
    static constexpr int kMaxFrames = 40;

    CFEGraphic();
    virtual ~CFEGraphic(); // the surfaces belong to the cache

    // Fills the table from a base name; the name's own extension is ignored.
    void Load(std::string name);
    // The frame's whole picture to the back buffer at (x, y), within the clip rectangle.
    void Draw(int x, int y, int state, int frame);
    int GetWidth() const;
    int GetHeight() const;
    int GetFrameCount(int state) const;
    CSurface* GetFrame(int state, int frame) const;

private:
    void Take(const LoadedFrames& found);

    CSurface* m_Frames[kStates][kMaxFrames];
    int m_FrameCount[kStates];
};
