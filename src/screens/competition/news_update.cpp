// One frame of the news screen: online one waiting story of the page shown, offline the page
// shown built at once from the stories read from the news file.
#include "screens/competition/news_screen.h"

#include "data/user_data.h"
#include "screens/competition/news_box.h"
#include "screens/login/login_globals.h"
#include "ui/text_object.h"

namespace {

// Takes the oldest story of the page out of the store, in one hold of the list's lock, so that
// the network thread's appends cannot move the list under the walk.
bool TakeStoryOfPage(int page, CNewsEntry& story)
{
    CNewsData& news = GetUserData()->News;
    CRecordLock hold(news);
    for (auto it = news.Rows.begin(); it != news.Rows.end(); ++it) {
        if (NewsPageOf(it->DIVISION) != page) continue;
        story = *it;
        news.Rows.erase(it);
        return true;
    }
    return false;
}

} // namespace

void CNewsScreen::ResetPage(int page)
{
    CNewsListBox* list = m_PageLists[page];
    list->DeleteChildren();
    auto* none = new CTextObject("NoNews", "No News", "mbRoman16", CColour(0u), CColour(0xFFFFFFFFu), 0, 0, 300, 30,
                                 false, "");
    none->SetStyle(2, false, false, false);
    list->AddChild(none);
    list->AddChild(new CTextObject("BLAH", "", "mbRoman16", CColour(0u), CColour(0u), 0, 0, 10, 30, false, ""));
    m_PageEmpty[page] = true;
    m_PageBuilt[page] = false;
}

void CNewsScreen::Update()
{
    CScreenObject::Update();

    if (g_OfflineMode == 0) {
        CNewsEntry story;
        if (!TakeStoryOfPage(m_ShownPage, story)) return;
        m_StoryTaken = true;
        // A story the server sends again on a later visit is shown again but kept once, so the
        // news file does not fill up with copies.
        bool held = false;
        for (const CNewsEntry& other : m_Stories) held = held || SameStory(other, story);
        if (!held) m_Stories.push_back(story);
        AddStoryBox(story);
        return;
    }

    if (m_PageBuilt[m_ShownPage]) return;
    for (const CNewsEntry& story : m_Stories)
        if (NewsPageOf(story.DIVISION) == m_ShownPage) AddStoryBox(story);
    m_PageBuilt[m_ShownPage] = true;
}

void CNewsScreen::AddStoryBox(const CNewsEntry& story)
{
    const int page = NewsPageOf(story.DIVISION);
    CNewsListBox* list = m_PageLists[page];
    if (m_PageEmpty[page]) {
        list->DeleteChildren();
        m_PageEmpty[page] = false;
    }
    list->AddChild(new CNewsBox("NewsB", story.TITLE, story.MSG, m_BoxColours[m_BoxStyle]));
    m_BoxStyle = (m_BoxStyle + 1) % kNewsPages;

    DisableRedraw();
    list->Arrange(0, 0);
    list->Arrange(100, 0);
    EnableRedraw();
    list->Redraw();
}
