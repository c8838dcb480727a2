/*
 * Gives every screen the whole picture as its rectangle and a layout file read on demand. Prepare
 * loads the layout before the base prepares the children. The key and mouse hooks add behaviour
 * that applies to the whole screen, and the redraw bracket only flips the shared g_RedrawEnabled
 * flag.
 */
#include "ui/screen.h"

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"

CScreen::CScreen(std::string name) : CScreenObject(std::move(name))
{
    m_X = 0;
    m_Y = 0;
    m_Width = GetScreenWidth();
    m_Height = GetScreenHeight();
}

void CScreen::Prepare()
{
    LoadLayoutFile();
    CScreenObject::Prepare();
}

void CScreen::Show()
{
    CScreenObject::Show();
}

void CScreen::Hide()
{
    CScreenObject::Hide();
}

void CScreen::OnMouseMove(int x, int y)
{
    g_MouseClaimed = false;
    CScreenObject::OnMouseMove(x, y);
}

void CScreen::OnKeyDown(int vk)
{
    // A hidden screen ignores keys, Page Up included.
    if (!m_Visible) return;
    if (vk == VK_PRIOR) SendEvent("PagingMode", "Go");
    CScreenObject::OnKeyDown(vk);
}

void CScreen::HandleEvent(const std::string& target, const std::string& message)
{
    CScreenObject::HandleEvent(target, message);
    if (target == "ChangeScreen") SwitchToScreen(message);
}

void CScreen::LoadLayoutFile()
{
    if (m_LayoutLoaded) return;
    ClearLayout();
    std::string path = "Layout\\" + m_Name + ".TXT";
    if (!DataFileExists(path.c_str())) return;
    FILE* file = OpenDataFile(path.c_str(), "rt");
    if (file == nullptr) return;
    ReadLayoutLines(file);
    CloseDataFile(file);
    // Marked as loaded only after a successful read, so a failed open leaves the layout cleared
    // and is tried again on the next call.
    m_LayoutLoaded = true;
    ApplyLayout();
}

void CScreen::SaveLayoutFile()
{
    std::string path = "Layout\\" + m_Name + ".TXT";
    FILE* file = OpenDataFile(path.c_str(), "wt");
    if (file == nullptr) return;
    SaveLayout(file);
    CloseDataFile(file);
}

void CScreen::DisableRedraw()
{
    g_RedrawEnabled = false;
}

void CScreen::EnableRedraw()
{
    g_RedrawEnabled = true;
}
