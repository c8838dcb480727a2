/*
 * Reads one-line, comma-separated data files into process-wide tables of player names, team names,
 * short team names, nationality codes and a by-name index of teams of nationality
 * kHomeNationality, and answers lookups from them. The index takes its names through GetTeamName,
 * so LoadTeamTables reads team names before nationalities. Missing or empty entries come back as
 * "Unknown" with -1. The by-name functions step through the index in its order and wrap at either
 * end.
 */
#include "data/lookup.h"

#include "platform/files.h"
#include "platform/tokenizer.h"

#include <cstdio>
#include <string_view>

// Each value holds the first name, then the surname, although the file gives the surname first.
std::map<int, std::pair<std::string, std::string>> g_PlayerNames;
std::map<int, std::string> g_TeamNames;
std::map<int, std::string> g_ShortTeamNames;
// Only the kHomeNationality key is ever filled, by ParseTeamNationalities.
std::map<int, CTeamNameIndex> g_TeamsByNationality;
// Keyed by NationalityCodeKey of the code text.
std::map<int, std::string> g_NationalityCodes;

namespace {

// A nationality of 0 passed to the by-name lookups stands for this one (see IndexOf).
constexpr int kHomeNationality = 51;

// Folds ASCII capitals only; bytes above 127 stay as they are and compare as unsigned values.
unsigned char Folded(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// The file's first line without its line end, or "" when the file is not there. Records
// stand on one line, so a second line is never looked at.
std::string ReadFirstLine(const char* name)
{
    if (!DataFileExists(name)) return {};
    FILE* file = OpenDataFile(name, "rt");
    if (file == nullptr) return {};
    std::string line;
    char chunk[4096];
    size_t got = 0;
    // Reads in 4096-byte chunks until one holds a newline, so a line longer than a chunk is joined
    // from several reads; a trailing '\r' is left for WithoutLineEnd.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        const std::string_view part(chunk, got);
        const size_t end = part.find('\n');
        line.append(part.substr(0, end));
        if (end != std::string_view::npos) break;
    }
    CloseDataFile(file);
    return line;
}

std::string WithoutLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Runs `record` once per record of the line; each record takes its fields from the
// tokenizer. A line with nothing on it holds no record.
template <class Record>
void ForEachRecord(const std::string& rawLine, bool firstTokenAsIs, Record record)
{
    const std::string line = WithoutLineEnd(rawLine);
    if (line.empty()) return;
    CTokenizer tokens(line, ",");
    bool first = true;
    // The loop tests for more tokens only after a whole record, so the line reads as an ID
    // followed by the callback's fields, repeated: "5,Smith,John,6,Jones,Tom" gives
    // ParsePlayerNames records 5 and 6.
    do {
        std::string id = (first && firstTokenAsIs) ? tokens.FirstToken() : tokens.NextToken();
        first = false;
        record(StringToInt(id), tokens);
    } while (tokens.HasMoreTokens());
}

const CTeamNameIndex* IndexOf(int nationality)
{
    // An absent or empty index gives null, so the by-name lookups return -1 before any iterator is
    // made.
    const auto it = g_TeamsByNationality.find(nationality == 0 ? kHomeNationality : nationality);
    if (it == g_TeamsByNationality.end() || it->second.empty()) return nullptr;
    return &it->second;
}

std::string Capitals(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

bool CNoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    // Compares the folded bytes up to the shorter length; on a common prefix the shorter text
    // sorts first, so "Ab" comes before "abc" while "ABC" and "abc" are equivalent.
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Folded(a[i]);
        const unsigned char y = Folded(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

int NationalityCodeKey(const std::string& code)
{
    // The characters are read as signed, so bytes above 127 give negative parts; "GB" gives
    // 256*71+66 = 18242, and a one-character code has 0 as its second part.
    const int first = code.empty() ? 0 : static_cast<signed char>(code[0]);
    const int second = code.size() < 2 ? 0 : static_cast<signed char>(code[1]);
    return 256 * first + second;
}

void ParsePlayerNames(const std::string& line)
{
    ForEachRecord(line, false, [](int id, CTokenizer& tokens) {
        std::string surname = tokens.NextToken();
        std::string firstName = tokens.NextToken();
        // Swapped from the file's order of surname, then first name.
        g_PlayerNames[id] = {std::move(firstName), std::move(surname)};
    });
}

void ParseTeamNames(const std::string& line)
{
    ForEachRecord(line, true, [](int id, CTokenizer& tokens) { g_TeamNames[id] = tokens.NextToken(); });
}

void ParseTeamNationalities(const std::string& line)
{
    ForEachRecord(line, true, [](int id, CTokenizer& tokens) {
        const int nationality = StringToInt(tokens.NextToken());
        const std::string flag = tokens.NextToken();
        // Only teams with both this nationality and the flag "1" enter the index.
        if (nationality != kHomeNationality || flag != "1") return;
        std::string name;
        // A team without a name gets "Unknown", so all such teams fall into one entry.
        GetTeamName(id, name);
        // Names equal but for case share one entry: the first spelling, the later ID.
        g_TeamsByNationality[kHomeNationality][name] = id;
    });
}

void ParseShortTeamNames(const std::string& line)
{
    ForEachRecord(line, false, [](int id, CTokenizer& tokens) { g_ShortTeamNames[id] = tokens.NextToken(); });
}

void ParseNationalityCodes(const std::string& line)
{
    // The code is keyed by its characters, not read as a number.
    const std::string text = WithoutLineEnd(line);
    if (text.empty()) return;
    CTokenizer tokens(text, ",");
    do {
        const std::string code = tokens.NextToken();
        // Each pair takes two tokens: the code, then its text.
        g_NationalityCodes[NationalityCodeKey(code)] = tokens.NextToken();
    } while (tokens.HasMoreTokens());
}

void LoadPlayerNames()
{
    ParsePlayerNames(ReadFirstLine("Data\\PLAYERID.TXT"));
}

void LoadTeamTables()
{
    // The index is built from the team names, so they come first.
    ParseTeamNames(ReadFirstLine("Data\\TEAMID.TXT"));
    ParseTeamNationalities(ReadFirstLine("Data\\TeamNationalityId.txt"));
}

void LoadShortTeamNames()
{
    ParseShortTeamNames(ReadFirstLine("Data\\shortteam.TXT"));
}

void LoadNationalityCodes()
{
    ParseNationalityCodes(ReadFirstLine("Data\\NationailtyCodes.txt"));
}

// The loaders add and overwrite without clearing, so entries gone from a file stay until this
// runs.
void ClearLookupTables()
{
    g_PlayerNames.clear();
    g_TeamNames.clear();
    g_ShortTeamNames.clear();
    g_TeamsByNationality.clear();
    g_NationalityCodes.clear();
}

int GetPlayerName(int id, std::string& firstName, std::string& surname)
{
    const auto it = g_PlayerNames.find(id);
    if (it != g_PlayerNames.end()) {
        firstName = it->second.first;
        surname = it->second.second;
    } else {
        firstName.clear();
        surname.clear();
    }
    // An entry with both names empty counts as absent: the surname becomes "Unknown" and the first
    // name stays empty.
    if (firstName.empty() && surname.empty()) {
        surname = "Unknown";
        return -1;
    }
    return 0;
}

int GetTeamName(int id, std::string& name)
{
    const auto it = g_TeamNames.find(id);
    name = it == g_TeamNames.end() ? std::string() : it->second;
    if (name.empty()) {
        name = "Unknown";
        return -1;
    }
    return 0;
}

int GetShortTeamName(int id, std::string& name)
{
    const auto it = g_ShortTeamNames.find(id);
    // An absent or empty short name falls back to the full name, with GetTeamName's result and
    // "Unknown" case.
    if (it == g_ShortTeamNames.end() || it->second.empty()) return GetTeamName(id, name);
    name = it->second;
    return 0;
}

int FindTeamByName(const char* name, std::string& foundName, int nationality)
{
    const CTeamNameIndex* index = IndexOf(nationality);
    if (index == nullptr) {
        foundName.clear();
        return -1;
    }
    auto it = index->lower_bound(name == nullptr ? "" : name);
    // A name after every entry gives the last team; only here is the found name put in capitals.
    if (it == index->end()) --it;
    foundName = Capitals(it->first);
    return it->second;
}

int NextTeamByName(const char* name, std::string& foundName, int nationality)
{
    const CTeamNameIndex* index = IndexOf(nationality);
    if (index == nullptr) {
        foundName.clear();
        return -1;
    }
    auto it = index->lower_bound(name == nullptr ? "" : name);
    // An exact match moves on to the following entry: with Alpha, Beta and Gamma, "Beta" gives
    // Gamma and "Gamma" wraps to Alpha.
    if (it != index->end()) ++it;
    if (it == index->end()) it = index->begin();
    foundName = it->first;
    return it->second;
}

int PrevTeamByName(const char* name, std::string& foundName, int nationality)
{
    const CTeamNameIndex* index = IndexOf(nationality);
    if (index == nullptr) {
        foundName.clear();
        return -1;
    }
    auto it = index->lower_bound(name == nullptr ? "" : name);
    // Steps back from the match, wrapping from the first entry to the last: "Beta" gives Alpha,
    // "Alpha" gives Gamma.
    if (it == index->begin()) it = index->end();
    --it;
    foundName = it->first;
    return it->second;
}
