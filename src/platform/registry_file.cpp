/*
 * Reads and rewrites a settings file in registry-export syntax while keeping every line it does
 * not change. Parse splits the text into Line records. It marks which lines lie in the one section
 * named at construction and, for those, reads the quoted name and keeps the raw value text. Get
 * and Set search those records by name without regard to case, and Contents joins the line texts
 * back together. Values are parsed only when Get asks for them and formatted only when Set writes
 * them, so a malformed value does no harm until its name is looked up. Set edits the parsed lines,
 * so Parse comes first when an existing file is to be kept.
 */
#include "platform/registry_file.h"

#include <strings.h>

#include <utility>

// Each factory sets the type with the one member that type uses; the other members keep their
// defaults.
RegValue RegValue::Text(std::string text)
{
    RegValue v;
    v.type = RegType::Text;
    v.text = std::move(text);
    return v;
}

RegValue RegValue::Dword(uint32_t value)
{
    RegValue v;
    v.type = RegType::Dword;
    v.dword = value;
    return v;
}

RegValue RegValue::Bytes(std::vector<unsigned char> bytes)
{
    RegValue v;
    v.type = RegType::Bytes;
    v.bytes = std::move(bytes);
    return v;
}

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (Blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Folds only ASCII A to Z, so every other byte must match exactly. "Install Dir" matches "INSTALL
// DIR" but not "Install  Dir".
bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads a quoted text at the start of s ("\\" and "\"" the only escapes); on success s is
// left after the closing quote.
bool ReadQuoted(std::string_view& s, std::string* out)
{
    if (s.empty() || s.front() != '"') return false;
    std::string text;
    size_t i = 1;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') break;
        // A NUL inside the quotes makes the text unreadable. FormatValue refuses NUL to match
        // this.
        if (c == '\0') return false;
        if (c == '\\') {
            // The file text "C:\\Games" reads as C:\Games. A backslash before any other character,
            // or at the very end, rejects the whole text.
            if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
            c = s[++i];
        }
        text += c;
    }
    if (i >= s.size()) return false; // no closing quote
    s.remove_prefix(i + 1);
    *out = std::move(text);
    return true;
}

// The inverse of ReadQuoted: only backslash and quote are escaped, so a text without NUL reads
// back unchanged.
std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && SameNoCase(s.substr(0, prefix.size()), prefix);
}

bool ParseValue(std::string_view s, RegValue* out)
{
    if (!s.empty() && s.front() == '"') {
        std::string text;
        // Anything after the closing quote makes the value malformed.
        if (!ReadQuoted(s, &text) || !s.empty()) return false;
        *out = RegValue::Text(std::move(text));
        return true;
    }
    if (StartsNoCase(s, "dword:")) {
        s.remove_prefix(6);
        // Exactly eight hex digits are needed: dword:0000001f gives 31, while dword:1f is refused.
        if (s.size() != 8) return false;
        uint32_t value = 0;
        for (char c : s) {
            int d = HexDigit(c);
            if (d < 0) return false;
            value = value << 4 | static_cast<uint32_t>(d);
        }
        *out = RegValue::Dword(value);
        return true;
    }
    if (StartsNoCase(s, "hex:")) {
        s.remove_prefix(4);
        std::vector<unsigned char> bytes;
        // "hex:" alone gives an empty byte list, and "hex:8f,01" gives 0x8f then 0x01. A trailing
        // comma or a lone digit is refused.
        while (!s.empty()) {
            if (!bytes.empty()) {
                if (s.front() != ',') return false;
                s.remove_prefix(1);
            }
            if (s.size() < 2) return false;
            int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
            if (hi < 0 || lo < 0) return false;
            bytes.push_back(static_cast<unsigned char>(hi << 4 | lo));
            s.remove_prefix(2);
        }
        *out = RegValue::Bytes(std::move(bytes));
        return true;
    }
    return false;
}

bool FormatValue(const RegValue& value, std::string* out)
{
    static const char digits[] = "0123456789abcdef";
    switch (value.type) {
    case RegType::Text:
        // Refuses CR, LF and NUL, because a value must stay on one line and ReadQuoted rejects
        // NUL.
        if (value.text.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) return false;
        *out = Quote(value.text);
        return true;
    case RegType::Dword: {
        std::string s = "dword:";
        // The most significant nibble comes first, always eight lowercase digits, so 31 is written
        // as dword:0000001f.
        for (int shift = 28; shift >= 0; shift -= 4) s += digits[(value.dword >> shift) & 0xF];
        *out = s;
        return true;
    }
    case RegType::Bytes: {
        std::string s = "hex:";
        for (size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0) s += ',';
            s += digits[value.bytes[i] >> 4];
            s += digits[value.bytes[i] & 0xF];
        }
        *out = s;
        return true;
    }
    }
    // Reached only for a type outside the enumeration.
    return false;
}

} // namespace

CRegistryFile::CRegistryFile(std::string section) : m_Section(std::move(section)) {}

CRegistryFile::Line CRegistryFile::MakeLine(std::string text, bool inSection, bool header) const
{
    Line line;
    line.text = std::move(text);
    line.inSection = inSection;
    line.header = header;
    // Lines outside the section are never named, so Get and Set ignore the same names in other
    // sections.
    if (inSection) {
        std::string_view s = Trim(line.text);
        std::string name;
        // The '=' must follow the closing quote directly. Blanks are allowed only around the whole
        // line and after the '='.
        if (ReadQuoted(s, &name) && !s.empty() && s.front() == '=') {
            line.named = true;
            line.name = std::move(name);
            line.value = Trim(s.substr(1));
        }
    }
    return line;
}

void CRegistryFile::Parse(std::string_view contents)
{
    m_Lines.clear();
    while (contents.substr(0, 3) == "\xEF\xBB\xBF") contents.remove_prefix(3);
    bool inSection = false;
    while (!contents.empty()) {
        size_t end = contents.find('\n');
        std::string_view raw = contents.substr(0, end);
        // A last line without a line end is still taken, and a final line end adds no empty line.
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        std::string_view trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            // Any other section's header ends this section, and each matching header, in any case,
            // starts it again. The header line itself has header set but not inSection.
            inSection = trimmed.size() == m_Section.size() + 2 && trimmed.back() == ']' &&
                        SameNoCase(trimmed.substr(1, m_Section.size()), m_Section);
            m_Lines.push_back(MakeLine(std::string(raw), false, inSection));
            continue;
        }
        m_Lines.push_back(MakeLine(std::string(raw), inSection));
    }
}

bool CRegistryFile::Get(std::string_view name, RegValue* value) const
{
    // Searches from the end so the last line of the name wins. If that line is malformed, the
    // result is false even when an earlier line is well formed.
    for (auto it = m_Lines.rbegin(); it != m_Lines.rend(); ++it) {
        if (!it->named || !SameNoCase(it->name, name)) continue;
        RegValue parsed;
        if (!ParseValue(it->value, &parsed)) return false;
        *value = std::move(parsed);
        return true;
    }
    return false;
}

bool CRegistryFile::Set(std::string_view name, const RegValue& value)
{
    std::string formatted;
    if (!FormatValue(value, &formatted)) return false;
    std::string text = Quote(name) + "=" + formatted;

    bool replaced = false;
    // Indexes instead of iterating because erase shifts later lines; continue skips ++i so the
    // shifted line is not skipped.
    for (size_t i = 0; i < m_Lines.size();) {
        if (m_Lines[i].named && SameNoCase(m_Lines[i].name, name)) {
            if (!replaced) {
                // The replacement keeps the first line's place in the file.
                m_Lines[i] = MakeLine(text, true);
                replaced = true;
            } else {
                m_Lines.erase(m_Lines.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
    if (replaced) return true;

    // After the last non-blank line of the section's last block.
    size_t insertAt = m_Lines.size();
    bool found = false;
    // A header counts, so an empty section gets the line right after it. With [Sec],
    // "a"=dword:00000001, a blank line and [Other], the new line goes to index 2, before the
    // blank.
    for (size_t i = m_Lines.size(); i-- > 0 && !found;) {
        const Line& line = m_Lines[i];
        if (line.header || (line.inSection && !Trim(line.text).empty())) {
            insertAt = i + 1;
            found = true;
        }
    }
    if (!found) {
        // A blank line separates the added section from earlier text unless the last line is
        // already blank.
        if (!m_Lines.empty() && !Trim(m_Lines.back().text).empty()) m_Lines.push_back(MakeLine("", false));
        m_Lines.push_back(MakeLine("[" + m_Section + "]", false, true));
        insertAt = m_Lines.size();
    }
    m_Lines.insert(m_Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), MakeLine(text, true));
    return true;
}

std::string CRegistryFile::Contents() const
{
    std::string out;
    // Every line gets an LF, so CR LF files come back with LF only and end with a line end.
    for (const Line& line : m_Lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}
