#pragma once
// The five league divisions of the tables screen, by index.
#include "screens/competition/tables_screen.h"

#include <string>

struct TablesDivision {
    const char* code;     // in requests and records
    const char* tab;      // the tab's name
    const char* caption;  // the tab's caption
    const char* help;     // the tab's help text
    const char* longName; // a club's DIVISION
};

extern const TablesDivision kTablesDivisions[CLeagueTablesText::kDivisions];

// The index of a division code, or -1 for any other text.
int TablesDivisionOfCode(const std::string& code);

// How many whole table replies of the division have come since start-up.
unsigned WholeTableReplies(int division);
