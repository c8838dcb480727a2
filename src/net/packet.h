#pragma once
// One protocol line: a command word and its named fields, "WORD|KEY=value|KEY=value".
// Words and keys are kept upper-cased; writing a packet out gives its normal form (fields in
// key order, first of repeated keys). Nothing on the wire is escaped.
#include <map>
#include <string>

class Packet {
public:
    Packet() = default;
    explicit Packet(const std::string& line);
    explicit Packet(const char* line);
    // Parse the line, then add the given pairs (which lose to keys of the line).
    Packet(const std::string& line, const std::string& key1, const std::string& value1);
    Packet(const std::string& line, const std::string& key1, const std::string& value1,
           const std::string& key2, const std::string& value2);
    Packet(const std::string& line, const std::string& key1, const std::string& value1,
           const std::string& key2, const std::string& value2,
           const std::string& key3, const std::string& value3);

    // Replaces name and fields by those of the line. Malformed input never fails: the field
    // list ends at the first segment without "=".
    void parse(const std::string& line);

    std::string getField(const std::string& key) const;
    // The first value of a key stays; a later one is dropped.
    void addField(const std::string& key, const std::string& value);
    void removeField(const std::string& key);
    std::string toString() const;
    const std::string& getName() const { return m_Name; }
    const std::map<std::string, std::string>& getFields() const { return m_Fields; }
    Packet withName(const std::string& word) const;

    static std::string toUpper(const std::string& text);
    static bool mustEscape(unsigned char c);
    static std::string escape(const std::string& text);
    static std::string unescape(const std::string& text);

private:
    std::string m_Name;
    std::map<std::string, std::string> m_Fields;
};
