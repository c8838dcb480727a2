#pragma once
// A word over a list that has no rows, so that an empty area says why it is empty: one text
// while working online, another while working offline. It covers the list's rectangle, is
// drawn only while the list is empty and never takes the pointer.
#include <string>

#include "ui/text_object.h"

class CListBox;

class CListNote : public CTextObject {
public:
    CListNote(std::string name, CListBox* list, std::string text, std::string offlineText, CColour colour);

    // True while the list is shown and empty, that is while the note is drawn.
    bool IsShowing() const;
    // The text for the current mode.
    const std::string& GetNoteText() const;

    bool HitTest(int x, int y) override;
    void ApplyLayout() override;
    void Show() override;
    void Draw() override;
    void DrawAll() override;

private:
    // Takes the list's rectangle and the text for the mode.
    void FollowList();

    CListBox* m_List;
    std::string m_OnlineText;
    std::string m_OfflineText;
};
