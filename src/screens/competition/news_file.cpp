// The news screen's local copy "Data\MYNEWS.TXT": the story list in the order taken, six fields
// a story.
#include "screens/competition/local_copy.h"
#include "screens/competition/news_screen.h"

namespace {
const char* const kNewsFile = "Data\\MYNEWS.TXT";
constexpr size_t kStoryFields = 6;
} // namespace

std::vector<std::string> NewsFileFields(const std::vector<CNewsEntry>& stories)
{
    std::vector<std::string> fields;
    fields.reserve(stories.size() * kStoryFields);
    for (const CNewsEntry& story : stories) {
        for (const std::string* field :
             {&story.CATEGORY, &story.DIVISION, &story.MSG, &story.PRIORITY, &story.TIME, &story.TITLE})
            fields.push_back(*field);
    }
    return fields;
}

std::vector<CNewsEntry> NewsStoriesFromFields(const std::vector<std::string>& fields)
{
    std::vector<CNewsEntry> stories;
    for (size_t at = 0; at < fields.size(); at += kStoryFields) {
        auto field = [&](size_t i) { return at + i < fields.size() ? fields[at + i] : std::string(); };
        CNewsEntry story;
        story.CATEGORY = field(0);
        story.DIVISION = field(1);
        story.MSG = field(2);
        story.PRIORITY = field(3);
        story.TIME = field(4);
        story.TITLE = field(5);
        stories.push_back(std::move(story));
    }
    return stories;
}

bool SameStory(const CNewsEntry& a, const CNewsEntry& b)
{
    return a.TIME == b.TIME && a.PRIORITY == b.PRIORITY && a.TITLE == b.TITLE && a.MSG == b.MSG &&
           a.CATEGORY == b.CATEGORY && a.DIVISION == b.DIVISION;
}

// A copy that cannot be written is left as it was; nothing is reported.
void CNewsScreen::SaveNewsFile()
{
    WriteLocalCopy(kNewsFile, NewsFileFields(m_Stories));
}

// A missing copy leaves every page on "No News".
void CNewsScreen::LoadNewsFile()
{
    m_Stories.clear();
    std::vector<std::string> fields;
    if (ReadLocalCopy(kNewsFile, fields)) m_Stories = NewsStoriesFromFields(fields);
}
