#pragma once
// Picture widgets: the static picture that every picture-showing widget builds on, an animated
// picture stepped by the 60 Hz tick, a picture with a one-line label, and the software mouse
// pointer.
#include <string>

#include "ui/fe_graphic.h"
#include "ui/screen_object.h"

class CFont;

class CStaticGraphic : public CScreenObject {
public:
    // With a picture the size is the picture's (0 x 0 when it is missing), else 0 x 0.
    CStaticGraphic(std::string name, std::string graphic, int x, int y);

    // Loads the picture and takes its size; the layout no longer moves or resizes the object.
    void SetGraphic(std::string graphic);
    const std::string& GetGraphicName() const { return m_GraphicName; }
    int GetFrame() const { return m_Frame; }
    CFEGraphic& GetGraphic() { return m_Graphic; }

    void SaveLayout(FILE* file) override;
    void ApplyLayout() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Draw() override;
    void OnKeyDown(int vk) override;

protected:
    void LoadGraphic(const std::string& graphic);

    CFEGraphic m_Graphic;
    std::string m_GraphicName;
    int m_Frame = 0;
};

class CAnimGraphic : public CStaticGraphic {
public:
    // No picture until the layout, SetGraphic or "ChangeGraphic" gives one; starts running.
    CAnimGraphic(std::string name, int pauseTicks, int ticksPerFrame, bool loop);

    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void OnMouseEnter() override;
    void NextFrame();
    bool IsRunning() const { return m_Running; }

protected:
    int m_TickCount = 0;
    int m_PauseLeft = 0;
    int m_PauseTicks;
    int m_TicksPerFrame;
    bool m_Running = true;
    bool m_Loop;
};

class CGraphicText : public CStaticGraphic {
public:
    // justify: 0 left, 1 right, 2 centre. Size 0 x 0 until the layout or a picture gives one.
    CGraphicText(const std::string& name, const std::string& label, CFont* font, int x, int y, int justify);

    void SetTextColour(CColour colour, bool shadow);
    CColour GetTextColour() const { return m_Colour; }
    int GetJustify() const { return m_Justify; }
    void Draw() override;
    std::string* GetText() override;
    // Where the label goes for the current size (left edge and top).
    void GetLabelPosition(int* x, int* y) const;

protected:
    std::string m_Label;
    CFont* m_Font;
    int m_Justify;
    bool m_Shadow = false;
};

class CCursor : public CStaticGraphic {
public:
    CCursor(std::string name, std::string graphic);

    void Show() override;
    void OnMouseMove(int x, int y) override;
    void OnSystemCursorShown() override;
    void OnSystemCursorHidden() override;
};
