#pragma once
// The one input handler of the engine: the window's event dispatch and the main loop call it.
// The screen framework implements it; the platform layer only knows this interface.
class CEventHandler {
public:
    virtual ~CEventHandler() = default;
    virtual void Update() = 0;
    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnLButtonDown() = 0;
    virtual void OnLButtonUp() = 0;
    virtual void OnRButtonDown() = 0;
    virtual void OnRButtonUp() = 0;
    virtual void OnMouseWheel(int delta) = 0;
    virtual void OnSystemCursorShown() = 0;
    virtual void OnSystemCursorHidden() = 0;
    virtual void OnKeyDown(int vk) = 0;
    virtual void OnKeyUp(int vk) = 0;
    virtual void OnChar(char c) = 0;
    virtual void OnPaint() = 0;
};
