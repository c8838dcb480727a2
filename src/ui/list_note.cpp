/*
 * Keeps a note text over its list box. FollowList copies the list's rectangle and the text for the
 * current mode whenever the layout is applied or the note is shown. Draw and DrawAll fall back to
 * the plain screen-object versions unless the list is visible and has no children, so the text
 * appears only over an empty list.
 */
#include "ui/list_note.h"

#include "platform/offline.h"
#include "ui/list_box.h"

CListNote::CListNote(std::string name, CListBox* list, std::string text, std::string offlineText, CColour colour)
    : CTextObject(std::move(name), text, "mbRoman16", CColour(0u), colour, 0, 0, 0, 0, false, ""), m_List(list),
      m_OnlineText(std::move(text)), m_OfflineText(std::move(offlineText))
{
    m_InLayout = false;
    m_Shadow = false;
    m_Justify = 2;
}

bool CListNote::IsShowing() const
{
    // Emptiness is judged by the child count, so a list holding only hidden cells still counts as
    // filled.
    return m_Visible && m_List != nullptr && m_List->IsVisible() && m_List->GetChildCount() == 0;
}

const std::string& CListNote::GetNoteText() const
{
    return g_OfflineMode ? m_OfflineText : m_OnlineText;
}

bool CListNote::HitTest(int, int)
{
    return false;
}

void CListNote::FollowList()
{
    if (m_List == nullptr) return;
    m_X = m_List->GetX();
    m_Y = m_List->GetY();
    m_Width = m_List->GetWidth();
    m_Height = m_List->GetHeight();
    m_Text = GetNoteText();
}

// The list's place is known once its layout is applied, and the mode may change between
// visits: both are taken then, never while drawing.
void CListNote::ApplyLayout()
{
    CTextObject::ApplyLayout();
    FollowList();
}

void CListNote::Show()
{
    CTextObject::Show();
    FollowList();
}

void CListNote::Draw()
{
    if (IsShowing()) CTextObject::Draw();
    else CScreenObject::Draw();
}

void CListNote::DrawAll()
{
    if (IsShowing()) CTextObject::DrawAll();
    else CScreenObject::DrawAll();
}
