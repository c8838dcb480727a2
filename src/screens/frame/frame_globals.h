#pragma once
#include <atomic>
#include <string>

class CFEGraphic;

// Set by the common frame when the user quits; start-up clears it first of all.
extern unsigned char g_Quitting;
// The current server time in seconds since 1970, moved on locally by the frame's clock;
// -1 until the first TIME record.
extern int g_ServerTime;

// The manager on the other end of a call between managers; empty when there is none.
extern std::string g_CallPartner;
// A call rings on this side.
extern unsigned char g_CallRinging;
// The wait ball turns while this is set; read by the ball thread.
extern std::atomic<unsigned char> g_WaitAnimRunning;
// The ball's picture ("generic\animball", loaded by the frame) and the frame it shows next,
// kept from one turn of the ball to the next.
extern CFEGraphic& g_WaitBallGraphic;
extern std::atomic<int> g_WaitBallFrame;
// "Up" during a one-to-one call, "Down" otherwise.
extern std::string g_ChatBoxState;
// Server seconds from which the news flash reminds the manager to submit a team.
extern int g_NextMatchAlertTime;
