#pragma once
// The login details file "password.txt" in the current directory: five white-space separated
// fields (remember flag, password, user name, host text, port text). The password is kept
// only in protected form, under the per-user key of the settings.
#include <string>

struct LoginDetails {
    int remember = 0;
    std::string password;  // already dropped when remember is 0 or the user is "username"
    std::string user;
    std::string host;
    std::string port;
};

// The default port text and host text when there is no file.
std::string DefaultLoginPort();
std::string DefaultLoginHost();

// The fields of a file's text. Missing host and port fields get the defaults, other missing
// fields are empty. A field is cut to 79 characters, except the protected password, which
// is read whole.
LoginDetails ParseLoginDetails(const std::string& text);
// False when "password.txt" does not open; details are then untouched.
bool ReadLoginDetails(LoginDetails* details);
// The user name as "password.txt" can keep it, whose fields are separated by white space:
// blanks at either end are dropped; false when white space remains inside the name.
bool TidyLoginUser(const std::string& typed, std::string* user);
// What the login screen says when it refuses such a name.
extern const char* const kBlankInUserName;

// Replaces "password.txt" through a temporary file; a file that cannot be written is skipped
// without a message, and so is a user, host or port text holding white space, which would
// shift the fields read back. The password is written protected; with remember off only a
// placeholder is written.
void WriteLoginDetails(int remember, const std::string& password, const std::string& user,
                       const std::string& host, const std::string& port);

// The password as one token with a recognisable prefix; the bare prefix when it cannot be
// protected.
std::string ProtectLoginPassword(const std::string& password);
// A token with the prefix is opened (empty when it cannot be); any other token is taken as
// the password itself, as older files hold it.
std::string OpenLoginPassword(const std::string& token);
