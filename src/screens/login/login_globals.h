#pragma once
// The current login, owned by the login screen and read by the lobby, the frame and the
// data accessors.
#include <string>

#include "data/offline_copies.h"
#include "platform/offline.h"

extern std::string g_UserName;      // what the lobby sends as "IAM|MID="
extern std::string g_Password;      // as typed (or as the start-up credentials hold it)
extern std::string g_TeamSubmitted; // "SUBMITTED" of the next match; "1" after every sign-in

// "|", CR and LF taken out, so a typed or stored text (a user name, a world name) cannot add
// fields to a request.
std::string BootRoomFieldText(std::string text);
