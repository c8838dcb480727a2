#pragma once
// The registry and login dialogues that a record passes before it carries protocol lines,
// and the preparation of the user name and password that they send.
#include <string>

struct ConnectionRecord;

// Read by the login screen after a failed connect.
extern std::string g_LoginErrorText;
extern std::string g_RegistryFailureText;

// Lines are changed in place while they are cut into tokens.
void OnRegistryLine(ConnectionRecord* record, char* line);
void OnLoginLine(ConnectionRecord* record, char* line);
void ResetLoginState(ConnectionRecord* record);

// The user name as the dialogues send it: ASCII letters in lower case.
std::string PrepareUserName(const std::string& user);
// Lowercase hexadecimal SHA-1 of the salt followed by the typed password.
std::string PreparePassword(const std::string& typedPassword);
// The prepared password: from the credentials file when one was given (already prepared),
// else hashed from the typed one.
std::string PreparePassword(const std::string& typedPassword, bool credentialsGiven,
                            const std::string& credentialsPassword);
// PASS value for a seed: SHA-1 of the seed followed by the prepared password, in lowercase
// hexadecimal, cut to the seed's length rounded down to even, at most 40 characters.
std::string LoginPassValue(const std::string& seed, const std::string& preparedPassword);
