#pragma once
// Layout lines: comma-separated KEY=VALUE pairs that place the objects of a screen. The table
// holds the lines of the layout file read last, by object name, in file order.
#include <cstdio>
#include <map>
#include <string>

extern std::multimap<std::string, std::string> g_LayoutLines;

void AddLayoutLine(const std::string& name, const std::string& line);
void ClearLayout();

// Looks key up in a line of separated tokens. The separators are = , . | ; : (a run counts as
// one, leading ones are skipped); tokens alternate key, value. A key token matches when it
// equals the start of key over the token's length. On a match the next token goes to value
// and the result is true; otherwise value is left alone. A line over 255 characters or a key
// over 40 is reported (and still looked through).
bool GetKeyValue(const std::string& line, const std::string& key, std::string& value);

// Reads layout text in pieces of at most 254 characters (a longer line becomes several
// pieces), strips the line end, and stores each piece that has a "Name" under that name.
void ReadLayoutLines(FILE* file);
