// A font sheet of arbitrary bytes, loaded the way the program loads one (from the Fonts
// folder through the file layer), then measured and drawn with every character.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "own_folder.h"
#include "platform/back_buffer.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/wad_archive.h"

namespace {

// Every input gets a name of its own: the file layer answers a repeated name from memory.
std::string NextName()
{
    static int counter = 0;
    return "Fuzz" + std::to_string(counter++);
}

char g_Scratch[4096];

void RemoveScratchDirectory()
{
    std::error_code ec;
    std::filesystem::remove_all(g_Scratch, ec);
}

void EnterScratchDirectory()
{
    static bool done = false;
    if (done) return;
    fuzz::ScratchTemplate(g_Scratch, sizeof g_Scratch, "font");
    if (::mkdtemp(g_Scratch) == nullptr) std::abort();
    // Names are put behind the base directory; the fuzzer's own paths stay as they were.
    const int length = std::snprintf(g_BaseDir, sizeof g_BaseDir, "%s/", g_Scratch);
    if (length < 0 || static_cast<size_t>(length) >= sizeof g_BaseDir) std::abort();
    std::filesystem::create_directory(std::string(g_Scratch) + "/Fonts");
    std::atexit(RemoveScratchDirectory);
    done = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchDirectory();
    static CSurface back;
    if (back.GetPixels() == nullptr && !back.Create(96, 32, kFormatBGRA32)) std::abort();
    SetBackBuffer(&back);

    const std::string name = NextName();
    const std::string path = std::string(g_BaseDir) + "Fonts/" + name + ".tga";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CFont font;
    font.Load(name, kDefaultCharacterSet);
    std::filesystem::remove(path);

    std::string text = kDefaultCharacterSet;
    text += " {R}x{N}\n\xFF{Q}{";
    int width = 0;
    int height = 0;
    font.MeasureText(&width, &height, text.c_str(), 1, 0);
    font.DrawText(-5, 2, text.c_str(), CColour(0x00F0F000u), 1, 2, true, 3);
    SetBackBuffer(nullptr);
    return 0;
}
