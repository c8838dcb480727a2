#pragma once
// The base of every widget and every screen: a named object with a rectangle on the 800 x 600
// picture and a list of children, carrying the whole input, update, event and drawing
// traversal of the tree. Subclasses override single operations and call the base to keep the
// traversal going. Interface thread only.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/colour.h"

class CScreenObject {
public:
    explicit CScreenObject(std::string name);
    // Destroys only the object's own members: children are deleted only by DeleteChildren,
    // because one object may be the child of several parents.
    virtual ~CScreenObject();
    CScreenObject(const CScreenObject&) = delete;
    CScreenObject& operator=(const CScreenObject&) = delete;

    virtual void SaveLayout(FILE* file);
    virtual void ApplyLayout();
    virtual bool HitTest(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnSystemCursorShown();
    virtual void OnSystemCursorHidden();
    virtual void OnMouseStillOver();
    virtual void OnMouseStillOutside();
    virtual void OnLButtonDown();
    virtual void OnLButtonUp();
    virtual void OnRButtonDown();
    virtual void OnRButtonUp();
    virtual void OnMouseWheel(int delta);
    virtual void OnKeyDown(int vk);
    virtual void OnKeyUp(int vk);
    virtual void OnChar(char c);
    virtual void Update();
    virtual void Redraw();
    virtual void RedrawAll();
    virtual bool IsInClip();
    virtual void HandleEvent(const std::string& target, const std::string& message);
    virtual void Draw();
    virtual void DrawAll();
    virtual void Prepare();
    virtual void Show();
    virtual void Hide();
    virtual void MoveBy(int dx, int dy);
    virtual void MoveTo(int x, int y);
    virtual void SetPosition(int x, int y);
    virtual std::string* GetText();

    void AddChild(CScreenObject* child);
    // Depth-first, pre-order: the object itself, then each child's subtree in order.
    CScreenObject* FindChild(const std::string& name);
    // Takes every child out of the list at once; the objects themselves are deleted at the
    // end of the current main-loop pass (DeleteDeferredObjects), so a traversal that is
    // still running through one of them stays safe.
    void DeleteChildren();

    void SetHelpText(std::string text);
    void SetCommandId(std::string id);
    bool HasHelp() const { return m_HasHelp; }
    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const std::string& GetName() const { return m_Name; }
    bool IsMouseOver() const { return m_MouseOver; }
    bool IsVisible() const { return m_Visible; }
    bool IsInLayout() const { return m_InLayout; }
    const std::string& GetNextTab() const { return m_NextTab; }
    const std::string& GetPrevTab() const { return m_PrevTab; }
    const std::string& GetHelpText() const { return m_HelpText; }
    const std::string& GetCommandId() const { return m_CommandId; }
    int GetChildCount() const { return m_ChildCount; }
    CScreenObject* GetChild(int index) const;
    void SetX(int x) { m_X = x; }
    void SetY(int y) { m_Y = y; }
    void SetWidth(int w) { m_Width = w; }
    void SetHeight(int h) { m_Height = h; }
    // True when this object or any descendant has the pointer.
    bool IsMouseOverTree() const;
    void HideAndRedraw();
    void ShowAndRedraw();

protected:
    std::string m_Name;
    std::vector<CScreenObject*> m_Children;
    int m_ChildCount = 0;
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 10;
    int m_Height = 10;
    bool m_Visible = true;
    bool m_HasHelp = false;
    std::string m_HelpText;
    bool m_MouseOver = false;
    CColour m_Colour = CColour(0xFF000000u);
    bool m_InLayout = true;
    std::string m_NextTab = "NA";
    std::string m_PrevTab = "NA";
    int m_TextEndX = -1;
    int m_TextEndY = -1;
    std::string m_CommandId;

    // Calls f on each child, index 0 first. The count is read again before every step, so a
    // child that changes the list (a screen refilling a list from a click) ends the walk
    // safely instead of running past it.
    template <class F>
    void ForEachChild(F f)
    {
        for (size_t i = 0; i < m_Children.size(); ++i)
            if (CScreenObject* child = m_Children[i]) f(child);
    }
};

void HideObject(CScreenObject* object);
void ShowObject(CScreenObject* object);

// Deletes the objects that DeleteChildren took out of the tree. The main loop calls it at the
// end of every pass; tests call it where a pass would end.
void DeleteDeferredObjects();
// Number of objects waiting for DeleteDeferredObjects.
size_t DeferredObjectCount();

// The conversions every layout number goes through: text -> double -> float -> int. Values
// beyond the target range stop at its ends; NaN gives 0.
int FloatToInt(float value);
float DoubleToFloat(double value);
