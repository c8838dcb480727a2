#pragma once
// A settings file in registry-export syntax:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Classes\Tarnwick]
//   "Install Dir"="/home/me/tarnwick/game"
//   "FullScreen"=dword:00000000
//   "ProxyPass"=hex:8f,01,7a
//
// Only the lines of one section count; comments (";"), blank lines, other sections and lines
// that cannot be read are kept as they are when the file is written again. Names match
// without regard to case, as registry names do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class RegType { Text, Dword, Bytes };

struct RegValue {
    RegType type = RegType::Text;
    std::string text;                 // RegType::Text
    uint32_t dword = 0;               // RegType::Dword
    std::vector<unsigned char> bytes; // RegType::Bytes

    static RegValue Text(std::string text);
    static RegValue Dword(uint32_t value);
    static RegValue Bytes(std::vector<unsigned char> bytes);
};

class CRegistryFile {
public:
    explicit CRegistryFile(std::string section);

    // Takes the file's contents; LF or CR LF line ends.
    void Parse(std::string_view contents);
    // The value of the last line of that name in the section; false when there is none or
    // that line is malformed.
    bool Get(std::string_view name, RegValue* value) const;
    // Replaces the first line of that name in the section (dropping later ones) or adds one
    // at the end of the section, adding the section when missing. False, changing nothing,
    // when the value cannot be one line (a text with a line break or a NUL byte).
    bool Set(std::string_view name, const RegValue& value);
    // The file as it is to be written, with LF line ends.
    std::string Contents() const;

private:
    struct Line {
        std::string text;
        bool inSection = false;
        bool header = false; // this section's own section line
        bool named = false;  // a value line of the section whose name could be read
        std::string name;
        std::string value;   // what follows "name"=
    };
    Line MakeLine(std::string text, bool inSection, bool header = false) const;

    std::string m_Section;
    std::vector<Line> m_Lines;
};
