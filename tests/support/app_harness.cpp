/*
 * Implements the headless application. The constructor builds a temporary install directory with
 * the requested files, a loading picture and a settings file, points TARNWICK_REGISTRY at that
 * file and runs StartUp. Step runs full main-loop passes. Each input helper builds an SDL event
 * addressed to the render window, pushes it, and then calls Pump so that InputPass delivers it.
 * BackBufferPixel and WindowPixel read back what was drawn, from g_BackBuffer and from the window
 * surface. A file-level flag refuses a second harness, because the core keeps its screens until
 * the process exits.
 */
#include "support/app_harness.h"

#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "ui/screen_manager.h"
#include "ui/screen_object.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Set by the first constructor and never cleared.
bool g_Started = false;

Uint32 WindowId()
{
    SDL_Window* window = GetRenderWindow();
    // Gives 0 while there is no window, for example before start-up or after it failed.
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

void Push(SDL_Event& e)
{
    SDL_PushEvent(&e);
}

void PushButtonAt(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

// Presses where the last move left the cursor: the mouse state is in picture coordinates and is
// converted to window coordinates for the event.
void PushButton(Uint32 type, Uint8 button)
{
    int x, y;
    GetMouseState(&x, &y);
    PictureToWindow(&x, &y);
    PushButtonAt(type, button, x, y);
}

void PushMotion(int x, int y)
{
    PictureToWindow(&x, &y);
    SDL_Event e;
    SDL_zero(e);
    // Field order is type, timestamp, windowID, which, state, x, y, xrel, yrel. So no button is
    // held and the relative motion is zero.
    e.motion = {SDL_MOUSEMOTION, 0, WindowId(), 0, 0, x, y, 0, 0};
    Push(e);
}

void PushKey(Uint32 type, int vk)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    // The scancode is taken from the mapped keycode, so code that reads either field sees the same
    // key.
    e.key.keysym.sym = SdlKeyFromVirtualKey(vk);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    Push(e);
}

} // namespace

// Writes an 18-byte header with image type 2 at byte 2 and little-endian width and height at bytes
// 12 to 15. For example, 800 is 0x320, stored as 0x20 then 0x03. Pixels follow, three bytes each
// in blue, green, red order, with no alpha.
std::string MakeSolidTga(int width, int height, CColour colour)
{
    std::string out(18, '\0');
    out[2] = 2; // uncompressed true colour
    out[12] = char(width & 0xFF);
    out[13] = char(width >> 8);
    out[14] = char(height & 0xFF);
    out[15] = char(height >> 8);
    out[16] = 24;
    out[17] = 0x20; // top row first
    std::string pixel = {char(colour.B()), char(colour.G()), char(colour.R())};
    // For 800 by 600 this reserves 1,440,000 pixel bytes, so the loop below does not reallocate.
    out.reserve(out.size() + size_t(width) * height * 3);
    for (int i = 0; i < width * height; ++i) out += pixel;
    return out;
}

std::string MakeSettingsFile(const std::string& installDir, const std::string& model,
                             bool fullScreen)
{
    std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick]\n";
    text += "\"Install Dir\"=\"" + installDir + "\"\n";
    text += "\"Model\"=\"" + model + "\"\n";
    // The seven zeros plus one digit give the eight hex digits of a dword value.
    text += std::string("\"FullScreen\"=dword:0000000") + (fullScreen ? "1" : "0") + "\n";
    return text;
}

// A refused second harness returns before m_Running is set, so its destructor does not shut down
// the first one.
AppHarness::AppHarness(const AppOptions& options)
{
    if (g_Started) {
        ADD_FAILURE() << "one AppHarness per process: the core keeps its screens until exit";
        return;
    }
    g_Started = true;
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    m_Dir = std::make_unique<TempDir>();
    if (!options.gameDir.empty())
        std::filesystem::copy(options.gameDir, m_Dir->Path(), std::filesystem::copy_options::recursive);
    for (const auto& [path, bytes] : options.files) m_Dir->Write(path, bytes);
    if (options.loadingPicture)
        m_Dir->Write("kelvor.TGA", MakeSolidTga(options.pictureWidth, options.pictureHeight,
                                                options.pictureColour));
    m_RegistryPath = (m_Dir->Path() / "registry.reg").string();
    m_Dir->Write("registry.reg",
                 MakeSettingsFile(m_Dir->Path().string(), options.model, options.fullScreen));
    ::setenv("TARNWICK_REGISTRY", m_RegistryPath.c_str(), 1);
    // m_Running is set only after StartUp returns, so Stop calls ShutDown only for a core that was
    // started.
    StartUp(options.commandLine);
    m_Running = true;
}

AppHarness::~AppHarness()
{
    Stop();
}

void AppHarness::Stop()
{
    // Clearing the flag makes an explicit Stop followed by the destructor shut down only once.
    if (m_Running) ShutDown();
    m_Running = false;
}

// Only the last pass decides the result. If pass 2 of Step(3) asks to quit and pass 3 does not,
// false is returned.
bool AppHarness::Step(int passes)
{
    bool quit = false;
    for (int i = 0; i < passes; ++i) quit = MainLoopPass();
    return quit;
}

bool AppHarness::Pump()
{
    return InputPass();
}

void AppHarness::MouseMove(int x, int y)
{
    PushMotion(x, y);
    Pump();
}

void AppHarness::LeftDown()
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    Pump();
}

void AppHarness::LeftUp()
{
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    Pump();
}

void AppHarness::RightDown()
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Pump();
}

void AppHarness::RightUp()
{
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    Pump();
}

void AppHarness::LeftClick(int x, int y)
{
    MouseMove(x, y);
    LeftDown();
    LeftUp();
}

void AppHarness::RightClick(int x, int y)
{
    MouseMove(x, y);
    RightDown();
    RightUp();
}

void AppHarness::Wheel(int steps)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = WindowId();
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
    Pump();
}

void AppHarness::KeyDown(int vk)
{
    PushKey(SDL_KEYDOWN, vk);
    Pump();
}

void AppHarness::KeyUp(int vk)
{
    PushKey(SDL_KEYUP, vk);
    Pump();
}

void AppHarness::PressKey(int vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

// Groups of 15 Latin-1 characters become at most 30 UTF-8 bytes, which fit SDL's 32-byte text
// field with its terminator. For example, 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). A
// single Pump delivers all the events.
void AppHarness::TypeText(const std::string& latin1)
{
    // The window receives UTF-8, as from a keyboard, in events of limited size.
    for (size_t start = 0; start < latin1.size(); start += 15) {
        std::string utf8;
        for (unsigned char c : latin1.substr(start, 15)) {
            if (c < 0x80) {
                utf8 += char(c);
            } else {
                utf8 += char(0xC0 | (c >> 6));
                utf8 += char(0x80 | (c & 0x3F));
            }
        }
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
        Push(e);
    }
    Pump();
}

// Outside the buffer, or with no buffer or pixels, the result is 0. Pixels are four bytes each,
// handed to CColour last byte first.
CColour AppHarness::BackBufferPixel(int x, int y) const
{
    CSurface* buffer = g_BackBuffer;
    if (buffer == nullptr || buffer->GetPixels() == nullptr || x < 0 || y < 0 ||
        x >= buffer->GetWidth() || y >= buffer->GetHeight())
        return CColour(0u);
    const uint8_t* p = buffer->GetRow(y) + x * 4;
    return CColour(p[3], p[2], p[1], p[0]);
}

// There is no Pump, so the events wait in SDL's queue. The move converts its own point, but the
// press and release take window coordinates, so the same point is converted here as well.
void QueueLeftClick(int x, int y)
{
    PushMotion(x, y);
    int wx = x, wy = y;
    PictureToWindow(&wx, &wy);
    PushButtonAt(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, wx, wy);
    PushButtonAt(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, wx, wy);
}

void PushWindowEvent(int event)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    e.window.windowID = SDL_GetWindowID(GetRenderWindow());
    SDL_PushEvent(&e);
}

// Reads four bytes per pixel at the surface pitch, and SDL_GetRGB maps them through the surface
// format, so the alpha is dropped.
uint32_t WindowPixel(int x, int y)
{
    SDL_Surface* surface = SDL_GetWindowSurface(GetRenderWindow());
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    Uint32 raw = 0;
    std::memcpy(&raw, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r, g, b;
    SDL_GetRGB(raw, surface->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

std::string AppHarness::CurrentScreen() const
{
    return GetCurrentScreenName();
}

CScreenObject* AppHarness::Object(const std::string& name) const
{
    return FindObject(name);
}

const std::filesystem::path& AppHarness::InstallDir() const
{
    return m_Dir->Path();
}
