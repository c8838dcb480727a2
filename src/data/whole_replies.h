#pragma once
// Table replies that ended whole, counted by name: a list ("FIXTURES", "RESULTS") or a list and
// a division ("LEAGUETABLE DP"). A handler counts after appending its rows, so a reader that
// takes the count first finds the rows of every reply counted already in the store.
#include <string>

void CountWholeReply(const std::string& name);
unsigned WholeReplyCount(const std::string& name);
