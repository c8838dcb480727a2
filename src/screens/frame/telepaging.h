#pragma once
// Calls between managers ("PAGE" requests carrying a call word): the ringing header, answer,
// hang-up and the call words that the news ticker hands over as ("TELEPAGING", FROM + word).
// The common frame routes its events and its per-frame step here. Interface thread only.
#include <string>

// Plate, shirts and texts of the club header back to their idle form, with `word` sent to
// the partner first when it is not empty ("pickup" keeps the partner, "hangup" drops it).
void ResetCallHeader(const std::string& word);
// A received or chat-side hang-up: the idle header, no ring, no partner, nothing sent.
void EndCallQuietly();
// The chat window was closed during a call: "hangup" to the partner and the idle header.
void HangUpFromChat();
// The manager ID in front of the call word at the end of a call message.
std::string CallSender(const std::string& message, const std::string& word);
// ("TELEPAGING", message).
void HandleTelepaging(const std::string& message);
// The header's own events while a call rings; true when the event was a call action.
bool HandleCallHeaderEvent(const std::string& target, const std::string& message);
// A screen change answers a ringing call.
void AnswerRingingCallOnScreenChange();
// One step of the flashing plate, every frame while online.
void RingFlashStep();
