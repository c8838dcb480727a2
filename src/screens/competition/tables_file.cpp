// "Data\MYTABLES.TXT": the league tables screen's local copy. Block 1 is the five tables,
// 24 rows of ten fields each; block 2 the pop-up lists, 15 places of nine fields each, every
// field of block 2 followed by " ~". Ids are not kept.
#include "screens/competition/tables_divisions.h"
#include "screens/competition/tables_screen.h"

#include "data/offline_copies.h"
#include "data/whole_replies.h"
#include "platform/files.h"
#include "platform/offline.h"
#include "screens/competition/local_copy.h"
#include "ui/screen_manager.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kTablesFile = "Data\\MYTABLES.TXT";

template <class Text>
auto TableArrays(Text& text)
{
    return std::array {&text.m_TablePosition, &text.m_TableClub,    &text.m_TablePlayed, &text.m_TableWon,
                       &text.m_TableDrawn,    &text.m_TableLost,    &text.m_TableFor,    &text.m_TableAgainst,
                       &text.m_TablePoints,   &text.m_TableForm};
}

template <class Text>
auto PlaceArrays(Text& text)
{
    return std::array {&text.m_OffenderName,   &text.m_OffenderTeam,      &text.m_OffenderYellow,
                       &text.m_OffenderRed,    &text.m_ScorerName,        &text.m_ScorerTeam,
                       &text.m_ScorerCupGoals, &text.m_ScorerLeagueGoals, &text.m_ScorerTotalGoals};
}

} // namespace

std::vector<std::string> TablesFileFields(const CLeagueTablesText& text)
{
    using T = CLeagueTablesText;
    std::vector<std::string> fields;
    fields.reserve(T::kDivisions * (T::kRows * 10 + T::kPlaces * 9));
    for (int d = 0; d < T::kDivisions; ++d)
        for (int r = 0; r < T::kRows; ++r)
            for (auto* table : TableArrays(text)) fields.push_back((*table)[d][r]);
    // The codec writes an empty field as one blank, so an empty pop-up value is " ~" too.
    for (int d = 0; d < T::kDivisions; ++d)
        for (int p = 0; p < T::kPlaces; ++p)
            for (auto* list : PlaceArrays(text)) fields.push_back((*list)[d][p] + " ");
    return fields;
}

void ReadTablesFileFields(const std::vector<std::string>& fields, CLeagueTablesText& text)
{
    using T = CLeagueTablesText;
    size_t next = 0;
    auto take = [&] { return next < fields.size() ? fields[next++] : std::string(); };
    for (int d = 0; d < T::kDivisions; ++d)
        for (int r = 0; r < T::kRows; ++r)
            for (auto* table : TableArrays(text)) (*table)[d][r] = take();
    for (int d = 0; d < T::kDivisions; ++d) {
        for (int p = 0; p < T::kPlaces; ++p) {
            for (auto* list : PlaceArrays(text)) {
                // A field of the file always had its separator's blank; the codec reads a
                // lone blank back as an empty field.
                const bool inFile = next < fields.size();
                std::string value = take();
                (*list)[d][p] = inFile && value.empty() ? " " : value;
            }
        }
    }
}

unsigned WholeTableReplies(int division)
{
    return WholeReplyCount(std::string("LEAGUETABLE ") + kTablesDivisions[division].code);
}

// Only what whole replies brought this visit replaces the copy: a division whose table or
// lists did not come keeps its part of the copy on disk, and with nothing come at all the
// file is not touched.
void CTablesScreen::SaveTablesFile()
{
    using T = CLeagueTablesText;
    bool tableCame[kDivisions];
    bool anything = false;
    for (int d = 0; d < kDivisions; ++d) {
        tableCame[d] = WholeTableReplies(d) > m_WholeRepliesAtShow[d];
        anything = anything || tableCame[d] || m_PlacesTaken[d];
    }
    if (!anything) return;
    // Counted first: the rows of every reply counted are in the store by now.
    KeepWaitingRows();

    std::vector<std::string> fields = TablesFileFields(*this);
    std::string text;
    const std::vector<std::string> kept = ReadDataFileText(kTablesFile, text) ? SplitOfflineFields(text)
                                                                               : std::vector<std::string>();
    if (kept.size() == fields.size()) {
        constexpr size_t kTableFields = T::kRows * 10, kPlaceFields = T::kPlaces * 9;
        constexpr size_t kPlacesStart = T::kDivisions * kTableFields;
        auto keep = [&](size_t from, size_t count) {
            std::copy_n(kept.begin() + static_cast<long>(from), count, fields.begin() + static_cast<long>(from));
        };
        for (int d = 0; d < kDivisions; ++d) {
            if (!tableCame[d]) keep(d * kTableFields, kTableFields);
            if (!m_PlacesTaken[d]) keep(kPlacesStart + d * kPlaceFields, kPlaceFields);
        }
    }
    WriteLocalCopy(kTablesFile, fields);
}

void CTablesScreen::LoadTablesFile()
{
    std::vector<std::string> fields;
    if (!ReadLocalCopy(kTablesFile, fields)) {
        SendEvent("NoLocalData", "Unavailable");
        return;
    }
    if (fields.empty()) return;
    ReadTablesFileFields(fields, *this);
}
