#pragma once
// Money texts. Amounts travel in thousands of pounds as decimal text; the pound sign is the
// Latin-1 byte 0xA3.
#include <string>

// The panels' form: one "," before the last three characters of a text longer than three
// (a leading sign not counted), never another one, then ",000": "1234" -> "£1,234,000", "1234567" -> "£1234,567,000".
// An empty or blank amount gives the empty text.
std::string FormatThousands(const std::string& thousands);

// The transfer lists' form: below 1000 the text as it came ("£750,000"); otherwise the whole
// millions, "," and the rest in three digits ("1005" -> "£1,005,000"). Not a number counts 0;
// an empty or blank amount gives the empty text.
std::string TransferValueText(const std::string& thousands);

// A count in thousands as the stadium's capacity comes: "45" -> "45,000"; an empty or blank
// count gives the empty text.
std::string CountInThousands(const std::string& thousands);
