#pragma once
// The base of every screen: a full-picture object that reads "Layout\<name>.TXT" the first
// time it is prepared and takes the events that change screens.
#include "ui/screen_object.h"

class CScreen : public CScreenObject {
public:
    explicit CScreen(std::string name);

    void Prepare() override;
    void Show() override;
    void Hide() override;
    // Starts every pointer-claim pass.
    void OnMouseMove(int x, int y) override;
    // Page Up first sends ("PagingMode", "Go").
    void OnKeyDown(int vk) override;
    // The broadcast first; then ("ChangeScreen", name) switches to that screen.
    void HandleEvent(const std::string& target, const std::string& message) override;

    // Reads the layout file once it exists and applies it to the whole subtree. A missing file
    // is looked for again on the next call.
    void LoadLayoutFile();
    void SaveLayoutFile();
    bool IsLayoutLoaded() const { return m_LayoutLoaded; }

    // Bracket a run of widget changes so they cost one redraw (act on the one global switch).
    void DisableRedraw();
    void EnableRedraw();

protected:
    bool m_LayoutLoaded = false;
};
