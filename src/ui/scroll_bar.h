#pragma once
// The vertical scroll bar of a list box: up and down arrows, the track between them and a
// draggable thumb. The thumb holds the position (0..100) and reports it straight to its list
// box as ("BUTMOVED", "POS=<n>"); the list box puts the thumb back after every arrangement.
#include <string>

#include "ui/select_button.h"
#include "ui/static_graphic.h"

class CListBox;

class CScrollButton : public CStaticGraphic {
public:
    CScrollButton(std::string name, CListBox* listBox, CSelectButton* upButton,
                  CSelectButton* downButton, CScreenObject* bar);

    // Stores the position and moves the thumb to its place on the track (not clamped).
    void SetScrollPos(int percent);
    int GetPosition() const { return m_Position; }
    int GetStep() const { return m_Step; }
    bool IsDragging() const { return m_Dragging; }

    void OnMouseMove(int x, int y) override;
    void OnLButtonDown() override;
    void OnLButtonUp() override;
    void OnMouseWheel(int delta) override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;
    void Draw() override;

protected:
    // The thumb's free range: the y of its top edge at position 0 and at position 100.
    int RangeTop() const;
    int RangeBottom() const;
    void Report();

    bool m_Dragging = false;
    CListBox* m_ListBox;
    CScreenObject* m_Bar;
    CSelectButton* m_UpButton;
    CSelectButton* m_DownButton;
    int m_Position = 0;
    int m_Step = 0; // 0 idle, 1 stepping up, 2 stepping down
};

class CScrollListBox : public CScreenObject {
public:
    // Builds the track, the arrows and the thumb, and hands the thumb to the list box.
    CScrollListBox(std::string name, CListBox* listBox);

    CListBox* GetListBox() const { return m_ListBox; }
    CSelectButton* GetUpButton() const { return m_UpButton; }
    CSelectButton* GetDownButton() const { return m_DownButton; }
    CScreenObject* GetBar() const { return m_Bar; }
    CScrollButton* GetThumb() const { return m_Thumb; }

    // A press on the track acts as a press on the arrow on that side of the thumb.
    void HandleEvent(const std::string& target, const std::string& message) override;
    // Fits the track between the arrows.
    void Show() override;

protected:
    CListBox* m_ListBox;
    CSelectButton* m_UpButton;
    CSelectButton* m_DownButton;
    CScreenObject* m_Bar;
    CScrollButton* m_Thumb;
};
