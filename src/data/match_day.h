#pragma once
// The live match as the match commands record it for the match screens.
#include <atomic>
#include <cstdint>
#include <string>

// The Type of a queued CMatchEventRecord.
enum MatchEventType {
    kMatchCommentary = 0,
    kMatchAnnounced = 1,
    kMatchGoal = 2,
    kMatchPossession = 3,
    kMatchInjury = 4,
    kMatchKickOff = 5,
    kMatchFinalWhistle = 6,
    kMatchUnused = 7,
    kMatchSubstitution = 8,
    kMatchTactics = 9,
    kMatchStateChange = 10,
    kMatchBooking = 11,
    kMatchSendingOff = 12,
};

// The countdown to kick-off of the last announced match: seconds, and the clock when it was
// announced. Written by the network thread, read by the screens without a lock.
extern std::atomic<int> g_MatchDelaySeconds;
extern std::atomic<uint32_t> g_MatchDelayStart;

// The current screen's name ("" when none); kept by the screen manager, read here to decide
// which events the match screens are shown. Any thread; it may be one switch old.
std::string GetCurrentScreenName();
