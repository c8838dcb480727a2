// The diary's local copy "Data\MYDIARY.TXT": the shown month's events, eight fields each, for
// working offline.
#include "screens/competition/diary_screen.h"

#include "platform/files.h"
#include "screens/competition/local_copy.h"
#include "ui/screen_manager.h"

namespace {

// Fields are written in the order DIVISION, ID, MSG, ROUND, STATUS, TEAM1, TEAM2, TIME, and
// ReadDiaryCache reads them back in that same order.
const char* const kDiaryCopy = "Data\\MYDIARY.TXT";
constexpr size_t kEventFields = 8;

} // namespace

void CShowDiary::WriteDiaryCache()
{
    std::vector<std::string> fields;
    fields.reserve(m_Events.size() * kEventFields);
    for (const CFixturesRecord& event : m_Events) {
        for (const std::string* field : {&event.DIVISION, &event.ID, &event.MSG, &event.ROUND, &event.STATUS,
                                         &event.TEAM1, &event.TEAM2, &event.TIME})
            fields.push_back(*field);
    }
    WriteLocalCopy(kDiaryCopy, fields);
}

void CShowDiary::ReadDiaryCache()
{
    // Without a copy the screen is told there is no local data, and m_Events is left as it was.
    if (!DataFileExists(kDiaryCopy)) {
        SendEvent("NoLocalData", "Unavailable");
        return;
    }
    std::vector<std::string> fields;
    // An empty copy leaves the events as they are.
    if (!ReadLocalCopy(kDiaryCopy, fields) || fields.empty()) return;

    m_Events.clear();
    // Pads the fields with empty strings to a whole number of events. For example, 10 fields
    // become 16: the second event gets only DIVISION and ID, and its other fields are empty.
    fields.resize((fields.size() + kEventFields - 1) / kEventFields * kEventFields);
    for (size_t at = 0; at < fields.size(); at += kEventFields) {
        CFixturesRecord event;
        event.DIVISION = fields[at];
        event.ID = fields[at + 1];
        event.MSG = fields[at + 2];
        event.ROUND = fields[at + 3];
        event.STATUS = fields[at + 4];
        event.TEAM1 = fields[at + 5];
        event.TEAM2 = fields[at + 6];
        event.TIME = fields[at + 7];
        m_Events.push_back(event);
    }
}
