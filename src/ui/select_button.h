#pragma once
// The push button: a picture with a plain, a hover and a pressed look, an optional caption in
// a colour per look, and a hover and a press sound. Clicks are reported as (name, "LDwn") and,
// for a release over the button after a press on it, (name, "LUp").
#include <string>

#include "ui/static_graphic.h"

class CFont;
class CSoundSample;

class CSelectButton : public CStaticGraphic {
public:
    CSelectButton(std::string name, std::string caption, CFont* font, int x, int y, std::string graphic);

    void SetColours(CColour normal, CColour over, CColour pressed);
    void SetColoursDefault();
    // Disabling also returns the look to normal (no redraw).
    void SetDisabled(bool disabled);
    bool IsDisabled() const { return m_Disabled; }
    int GetLook() const { return m_Look; }
    // Back to the normal look, with no redraw or other effect (menus reset their entries).
    void ClearSelectedFlag() { m_Look = 0; }
    CColour GetColour(int look) const { return m_Colours[look]; }
    // False when the caption, drawn centred, reaches the button's edges (or past them).
    bool CaptionFits() const;

    void Show() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void ApplyLayout() override;
    void SaveLayout(FILE* file) override;
    void Draw() override;
    std::string* GetText() override;

protected:
    CColour m_Colours[3];
    std::string m_Caption;
    int m_Look = 0;
    CFont* m_Font;
    bool m_Disabled = false;
    CSoundSample* m_OverSound = nullptr;
    CSoundSample* m_DownSound = nullptr;
};
