#pragma once
// The text widget: a label, a wrapped block of text, or an input field with focus, caret,
// select-all, password mask, numbers-only mode and a length limit. Typed text is reported as
// (name, text) events; Return also sends ("RETURN", name).
#include <string>

#include "ui/fe_graphic.h"
#include "ui/screen_object.h"

class CFont;

class CTextObject : public CScreenObject {
public:
    // A background picture gives the object its size, overriding width and height.
    CTextObject(std::string name, std::string text, std::string fontName, CColour backColour, CColour textColour,
                int x, int y, int width, int height, bool editable, std::string background);

    // Shows the text as it is: no wrap, no commit.
    virtual void SetText(std::string text);
    // justify: 0 left, 1 right, 2 centre. Word wrap wraps the committed text at once.
    void SetStyle(int justify, bool shadow, bool wordWrap, bool password);
    // Wraps text (or, when empty, the committed text) to the width with the first line
    // starting at startX; true when the height changed. The first argument is not used.
    bool WrapText(int ignored, std::string text, int startX);
    void SetInputLimits(int maxLength, bool numbersOnly);
    void SetColour(CColour textColour);
    void DisableHitTest();
    void BeginEdit(bool selectAll);
    // Empties the text (the committed text stays) and sets focus and select-all to focus.
    void ResetTextEntry(bool focus);

    // Where the last draw put the text's glyphs, relative to the object's own rectangle (the
    // trailing spacing and the drop shadow left out); empty until text was drawn.
    struct DrawnExtent {
        bool m_Drawn = false;
        int m_Left = 0, m_Top = 0, m_Right = 0, m_Bottom = 0;
    };
    const DrawnExtent& GetDrawnExtent() const { return m_DrawnExtent; }
    // True when the last draw put text outside the rectangle (where the clip cut it off).
    bool TextRunsOver() const;

    static int GetCharWidth(const CFont* font, unsigned char previous, unsigned char c, int spacing);
    static int GetFontHeight(const CFont* font);

    CColour GetTextColour() const { return m_TextColour; }
    bool IsFocused() const { return m_Focused; }
    bool IsSelected() const { return m_Selected; }
    bool IsCaretOn() const { return m_CaretOn; }
    const std::string& GetCommittedText() const { return m_CommittedText; }
    int GetCaretX() const { return m_CaretX; }
    int GetCaretY() const { return m_CaretY; }
    int GetTextEndX() const { return m_TextEndX; }
    int GetTextEndY() const { return m_TextEndY; }
    // The text as drawn (asterisks for a password, at most 43).
    std::string GetShownText() const;
    const std::string& GetBackgroundName() const { return m_BackgroundName; }

    std::string* GetText() override;
    bool HitTest(int x, int y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Draw() override;
    void DrawAll() override;
    void Update() override;
    void OnLButtonDown() override;
    void OnKeyDown(int vk) override;
    void OnKeyUp(int vk) override;
    void OnChar(char c) override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void ApplyLayout() override;
    void SaveLayout(FILE* file) override;

protected:
    void DrawText();
    // The width a wrapped line may take.
    int GetWrapWidth() const;
    void RecordExtent(int left, int top, const std::string& text, int height);
    bool Accepts(int c) const;
    void Commit();

    CFont* m_Font;
    std::string m_Text;
    std::string m_CommittedText;
    CColour m_BackColour;
    CColour m_TextColour;
    bool m_Editable;
    bool m_Selected = false;
    bool m_Focused = false;
    bool m_Shadow = true;
    int m_Justify = 2;
    int m_Spacing = 1;
    std::string m_FontName;
    CFEGraphic m_Background;
    std::string m_BackgroundName;
    int m_CaretX = 0;
    int m_CaretY = 0;
    bool m_CaretOn = false;
    int m_BlinkTicks = 0;
    bool m_Password = false;
    bool m_WordWrap = false;
    int m_MaxLength = 64;
    int m_FirstLineOffset = 0;
    bool m_HitTestable = true;
    bool m_NumbersOnly = false;
    DrawnExtent m_DrawnExtent;
};
