#pragma once
// The blank-separated ID lists of the server's records (PLAYERS, TEAMS, reply IDs).
#include <string>
#include <vector>

// The words between runs of blanks; none for a text of blanks.
std::vector<std::string> ListWords(const std::string& text);
