/*
 * Parses a line into an upper-cased command word and a key-sorted map of fields, and writes it
 * back out. Every constructor parses first and then adds its pairs through addField, whose emplace
 * keeps the first value of a key, so keys from the line win over added ones. Keys are upper-cased
 * on every lookup, insertion and removal, which makes field access case-insensitive. escape and
 * unescape are separate percent-encoding helpers that parse and toString do not call.
 */
#include "net/packet.h"

#include <cstdio>

Packet::Packet(const std::string& line)
{
    parse(line);
}

Packet::Packet(const char* line)
{
    // A null line is parsed as an empty one: empty name, no fields.
    parse(line != nullptr ? std::string(line) : std::string());
}

Packet::Packet(const std::string& line, const std::string& key1, const std::string& value1)
{
    parse(line);
    addField(key1, value1);
}

Packet::Packet(const std::string& line, const std::string& key1, const std::string& value1,
               const std::string& key2, const std::string& value2)
{
    parse(line);
    addField(key1, value1);
    addField(key2, value2);
}

Packet::Packet(const std::string& line, const std::string& key1, const std::string& value1,
               const std::string& key2, const std::string& value2,
               const std::string& key3, const std::string& value3)
{
    parse(line);
    addField(key1, value1);
    addField(key2, value2);
    addField(key3, value3);
}

void Packet::parse(const std::string& line)
{
    m_Name.clear();
    m_Fields.clear();
    const size_t bar = line.find('|');
    // Without a bar the whole line, upper-cased, is the name.
    if (bar == std::string::npos) {
        m_Name = toUpper(line);
        return;
    }
    m_Name = toUpper(line.substr(0, bar));
    size_t pos = bar + 1;
    while (pos < line.size()) {
        const size_t eq = line.find('=', pos);
        const size_t next = line.find('|', pos);
        // Field parsing stops at a segment without "=" before the next bar, e.g.
        // "say|a=1|junk|b=2" keeps only A=1.
        if (eq == std::string::npos || (next != std::string::npos && next < eq)) return;
        const size_t end = next == std::string::npos ? line.size() : next;
        // The key ends at the first "=", so the value may itself contain "=", e.g. "x|k=a=b" gives
        // K = "a=b".
        addField(line.substr(pos, eq - pos), line.substr(eq + 1, end - eq - 1));
        // Also ends on a trailing bar, since pos would then reach the end of the line.
        if (next == std::string::npos) return;
        pos = next + 1;
    }
}

std::string Packet::getField(const std::string& key) const
{
    const auto it = m_Fields.find(toUpper(key));
    // A missing key and an empty value both give an empty string.
    return it == m_Fields.end() ? std::string() : it->second;
}

void Packet::addField(const std::string& key, const std::string& value)
{
    // emplace leaves an existing key untouched, so a repeated key keeps its first value.
    m_Fields.emplace(toUpper(key), value);
}

void Packet::removeField(const std::string& key)
{
    m_Fields.erase(toUpper(key));
}

std::string Packet::toString() const
{
    std::string out = m_Name;
    // Fields come out in std::map order, sorted by upper-cased key, with values written exactly as
    // stored.
    for (const auto& [key, value] : m_Fields) {
        out += '|';
        out += key;
        out += '=';
        out += value;
    }
    return out;
}

Packet Packet::withName(const std::string& word) const
{
    Packet copy(*this);
    copy.m_Name = toUpper(word);
    return copy;
}

std::string Packet::toUpper(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool Packet::mustEscape(unsigned char c)
{
    // The percent sign itself is escaped so that unescape can undo every escape unambiguously.
    return c == '%' || c == '|' || c < 0x20 || c >= 0x7F;
}

std::string Packet::escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (mustEscape(c)) {
            char triple[4];
            // Four bytes hold "%", two hex digits and the NUL, e.g. '|' becomes "%7C".
            std::snprintf(triple, sizeof triple, "%%%02X", c);
            out += triple;
        } else {
            out += ch;
        }
    }
    return out;
}

namespace {
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

std::string Packet::unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the percent sign; a trailing "%4" or a malformed "%zz" is
        // copied literally.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            // Either case of hex digit is accepted, so "%7c" and "%7C" both give '|'.
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
