#pragma once
// The bracketed items of a mail body that the client itself acts on: "[reply:ID=label]"
// names the resource behind the Accept, Decline or Counter button, "[data:name=value]" carries
// a value that reply forms fill in by name. Everything else in the body is left alone.
#include <string>

struct CMailMarkup {
    std::string AcceptID = "-1";   // "-1": the mail has no such button
    std::string DeclineID = "-1";
    std::string CounterID = "-1";
    std::string DataNames;         // each data item's name followed by "|", in body order
    std::string DataValues;        // the values, in the same form and order
};

CMailMarkup ReadMailMarkup(const std::string& body);
