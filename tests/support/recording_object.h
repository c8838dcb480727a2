/*
 * Test doubles for the screen framework. RecordingObject and RecordingScreen override
 * CScreenObject and CScreen hooks, note what reaches them, and then pass each call on to the base,
 * so tests can read counters and lists while framework behaviour is otherwise kept. Both append
 * handled events to the one shared EventLog, whose order shows which object saw an event first;
 * nothing here clears it. Most RecordingObject records are taken only while m_Visible is set, but
 * the mouse enter, leave and still-outside counts and the cursor counts are taken always.
 */
#pragma once
// Screen objects for framework tests: they record what reaches them.
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <functional>
#include <string>
#include <vector>

// The events every recording object saw, in order, as "owner:target=message".
inline std::vector<std::string>& EventLog()
{
    // A single function-local static shared by every recording object and screen, created on first
    // use.
    static std::vector<std::string> log;
    return log;
}

class RecordingObject : public CScreenObject {
public:
    explicit RecordingObject(std::string name, int x = 0, int y = 0, int w = 10, int h = 10)
        : CScreenObject(std::move(name))
    {
        // Position and size are set after construction because the base constructor takes only the
        // name.
        m_X = x;
        m_Y = y;
        m_Width = w;
        m_Height = h;
    }
    ~RecordingObject() override
    {
        // Lets a test see when the framework destroys the object.
        if (m_OnDestroy) m_OnDestroy();
    }

    void HandleEvent(const std::string& target, const std::string& message) override
    {
        // Hidden objects log nothing but still run m_OnEvent and the base handler. A visible "btn"
        // given target "ok" and message "click" logs "btn:ok=click".
        if (m_Visible) EventLog().push_back(m_Name + ":" + target + "=" + message);
        if (m_OnEvent) m_OnEvent(target, message);
        CScreenObject::HandleEvent(target, message);
    }
    void Draw() override
    {
        if (m_Visible) ++m_Draws;
        CScreenObject::Draw();
    }
    void Update() override
    {
        if (m_Visible) ++m_Updates;
        CScreenObject::Update();
    }
    void OnMouseWheel(int delta) override
    {
        if (m_Visible) m_Wheel.push_back(delta);
        CScreenObject::OnMouseWheel(delta);
    }
    void OnKeyDown(int vk) override
    {
        if (m_Visible) m_Keys.push_back("down " + std::to_string(vk));
        CScreenObject::OnKeyDown(vk);
    }
    void OnKeyUp(int vk) override
    {
        if (m_Visible) m_Keys.push_back("up " + std::to_string(vk));
        CScreenObject::OnKeyUp(vk);
    }
    void OnChar(char c) override
    {
        if (m_Visible) m_Chars += c;
        CScreenObject::OnChar(c);
    }
    void OnMouseMove(int x, int y) override
    {
        if (m_Visible) m_Moves.push_back({x, y});
        CScreenObject::OnMouseMove(x, y);
    }
    void OnMouseEnter() override
    {
        ++m_Enters;
        CScreenObject::OnMouseEnter();
    }
    void OnMouseLeave() override
    {
        ++m_Leaves;
        CScreenObject::OnMouseLeave();
    }
    // Unlike the other hooks, this one does not call the base.
    void OnMouseStillOutside() override { ++m_StillOutside; }
    void OnSystemCursorShown() override
    {
        ++m_CursorShown;
        CScreenObject::OnSystemCursorShown();
    }
    void OnSystemCursorHidden() override
    {
        ++m_CursorHidden;
        CScreenObject::OnSystemCursorHidden();
    }

    int m_Draws = 0;
    int m_Updates = 0;
    int m_Enters = 0;
    int m_Leaves = 0;
    int m_StillOutside = 0;
    int m_CursorShown = 0;
    int m_CursorHidden = 0;
    std::vector<int> m_Wheel;
    std::vector<std::string> m_Keys;
    std::string m_Chars;
    std::vector<std::pair<int, int>> m_Moves;
    // Runs for every event, visible or not, before the base handler.
    std::function<void(const std::string&, const std::string&)> m_OnEvent;
    std::function<void()> m_OnDestroy;
};

// A screen that records the events that reach it.
class RecordingScreen : public CScreen {
public:
    explicit RecordingScreen(std::string name) : CScreen(std::move(name)) {}
    void HandleEvent(const std::string& target, const std::string& message) override
    {
        // ChangeScreen events are logged even while the screen is hidden, so a switch to a screen
        // not yet shown is still recorded.
        if (m_Visible || target == "ChangeScreen")
            EventLog().push_back(m_Name + ":" + target + "=" + message);
        CScreen::HandleEvent(target, message);
    }
    void Prepare() override
    {
        ++m_Prepares;
        CScreen::Prepare();
    }
    void Show() override
    {
        // Records g_PresentEnabled as it stands when Show begins.
        m_PresentDuringShow = g_PresentEnabled;
        ++m_Shows;
        CScreen::Show();
    }
    void Draw() override
    {
        ++m_Draws;
        CScreen::Draw();
    }
    int m_Prepares = 0;
    int m_Shows = 0;
    int m_Draws = 0;
    bool m_PresentDuringShow = true;
};
