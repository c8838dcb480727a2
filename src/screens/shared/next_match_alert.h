#pragma once
// When the reminder of the own club's next match falls due, in server seconds.
#include <string>

// Three hours before the kick-off given by the server; a match without a time (0 or no
// number) reminds well after the server time given. Out-of-range results stop at the ends of
// an int.
int NextMatchAlertTime(const std::string& kickOff, int serverTime);
