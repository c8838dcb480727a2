#pragma once
// The outbox: a mail template from the server ("RESOURCE" text with [directive:argument]
// markers) turned into the pop-up "OutboxPopup" with its prose, money and contract inputs,
// while the request that "SEND" sends is composed from the markers, the inputs and the data
// of the mail being answered. The frame routes its rows and its per-frame step here.
#include <string>
#include <vector>

// One marker of a template: "[directive:argument]" and the prose after it.
struct COutboxMarker {
    std::string directive, argument, tail;
};
// Cuts a template's text at runs of "[" into the prose before the first marker and the
// markers; a text that starts with "[" keeps its first piece, marker and all, as prose.
std::vector<COutboxMarker> SplitTemplate(const std::string& data, std::string& prose);

// Amount in thousands as "2,500,000", "750,000" or "005,000".
std::string OutboxMoneyText(const std::string& thousands);

// `request` is the request being composed, kept by the frame for its whole life: only a
// "command" marker replaces it, so a template without one adds to the last request.

// The outbox's rows of the frame's event handler (player pop-up buttons, inputs, close and
// send); true when the event was one of them.
bool OutboxEvent(const std::string& target, const std::string& message, std::string& request);
// One mail template a frame, when one has arrived.
void OutboxTemplateStep(std::string& request);
