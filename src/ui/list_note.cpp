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

// The list's place is known only once its layout is applied, and the mode may change between
// visits: both are taken when drawing.
void CListNote::FollowList()
{
    m_X = m_List->GetX();
    m_Y = m_List->GetY();
    m_Width = m_List->GetWidth();
    m_Height = m_List->GetHeight();
    m_Text = GetNoteText();
}

void CListNote::Draw()
{
    if (IsShowing()) {
        FollowList();
        CTextObject::Draw();
    } else {
        CScreenObject::Draw();
    }
}

void CListNote::DrawAll()
{
    if (IsShowing()) {
        FollowList();
        CTextObject::DrawAll();
    } else {
        CScreenObject::DrawAll();
    }
}
