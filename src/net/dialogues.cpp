/*
 * Consumes received lines for two dialogues and prepares login secrets. The registry handler
 * answers REGISTRY with the version tag and an id, follows HOST ... PORT by opening a redirect
 * record and idling the current one, and marks FAILURE as an error. The login handler is a state
 * machine on record->mode (LOGIN, PROTOCOL OK, SEED, CONNECT OK) that falls back to MODE_LOGIN on
 * unexpected lines. Passwords are hashed once with a salt and again with the server's seed.
 */
#include "net/dialogues.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "net/connection.h"
#include "net/sha1.h"
#include "net/text_helpers.h"
#include "net/version_tag.h"

std::string g_LoginErrorText;
std::string g_RegistryFailureText;

namespace {

const char kRegistryDelimiters[] = " \r\n";
// Login lines also split on commas, tabs and '|'; values after the first word do not split on '|'.
const char kLoginDelimiters[] = " ,\t\r\n|";
const char kValueDelimiters[] = " ,\t\r\n";

bool Is(const char* token, const char* keyword)
{
    return token != nullptr && compare_nocase(token, keyword) == 0;
}

// A decimal port 1..65535, else 0.
int ParsePort(const char* text)
{
    if (text == nullptr || *text == '\0') return 0;
    long value = 0;
    // "8080" gives 8080, while "80a" and "0" give 0, and "70000" gives 0 at its last digit.
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return 0;
        value = value * 10 + (*p - '0');
        if (value > 65535) return 0;
    }
    return static_cast<int>(value);
}

std::string Digest(const std::string& first, const std::string& second)
{
    sha1_context context;
    sha1_init(&context);
    sha1_update(&context, first.data(), first.size());
    sha1_update(&context, second.data(), second.size());
    unsigned char hex[41]; // the 20-byte digest, then its hexadecimal form in place
    sha1_final(&context, hex);
    bytes_to_hex(hex, 20);
    std::string text(reinterpret_cast<const char*>(hex), 40);
    // The digest bytes are wiped so that the hash of a password does not stay in the buffer.
    std::fill(std::begin(hex), std::end(hex), 0);
    return text;
}

// Reads "name=value|CODE=code" after an @ERR token and keeps the code.
void ReadErrorCode(char* cursor)
{
    // For "MSG=bad|CODE=17" the first two tokens skip MSG and its value, the third must be CODE,
    // and 17 becomes the login error text; any other name leaves the text as it was.
    next_token(&cursor, "=");
    next_token(&cursor, "|");
    char* name = next_token(&cursor, "=");
    if (!Is(name, "CODE")) return;
    const char* code = next_token(&cursor, "=");
    g_LoginErrorText = code != nullptr ? code : "";
}

} // namespace

void OnRegistryLine(ConnectionRecord* record, char* line)
{
    if (line == nullptr || *line == '\0') return;
    char* cursor = line;
    const char* word = next_token(&cursor, kRegistryDelimiters);
    if (word == nullptr) return;

    if (std::strcmp(word, "REGISTRY") == 0) {
        const std::string none;
        // The registry is sent the client id, else the user name, else an empty id.
        const std::string& id = record->clientId ? *record->clientId
                                                 : (record->user ? *record->user : none);
        connection_printf(record, "CLIENT %s ID %s\r\n", g_VersionTag.c_str(), id.c_str());
    } else if (std::strcmp(word, "HOST") == 0) {
        const char* host = next_token(&cursor, kRegistryDelimiters);
        const char* keyword = next_token(&cursor, kRegistryDelimiters);
        const int port = ParsePort(next_token(&cursor, kRegistryDelimiters));
        // Lines without a host, the literal PORT, a port in 1..65535 or a user are ignored.
        if (host == nullptr || keyword == nullptr || std::strcmp(keyword, "PORT") != 0 ||
            port == 0 || !record->user)
            return;
        record->registry = false;
        // A redirect never leads to another registry dialogue, whatever the host is called.
        ConnectionRecord* next = connection_open_redirect(
            host, port, record->user->c_str(), record->password ? record->password->c_str() : "");
        if (next == nullptr) {
            // The open has set the error text; the connect phase ends on it now instead of
            // waiting on a record that nothing will ever answer.
            record->state = CONN_ERROR;
            return;
        }
        connections_set_reap();
        // The old socket is closed and the record idled; Connection::connect adopts redirect and
        // closes this record.
        if (record->socket >= 0) ::close(record->socket);
        record->socket = -1;
        record->state = CONN_IDLE;
        record->redirect = next;
    } else if (std::strcmp(word, "FAILURE") == 0) {
        // The rest of the line after FAILURE is kept as the text.
        g_RegistryFailureText = cursor != nullptr ? cursor : "";
        record->state = CONN_ERROR;
    }
}

void OnLoginLine(ConnectionRecord* record, char* line)
{
    if (line == nullptr) return;
    char* cursor = line;
    const char* first = next_token(&cursor, kLoginDelimiters);
    if (first == nullptr) return;

    switch (record->mode) {
    case MODE_LOGIN:
        // Any line in this step clears the error text; only LOGIN moves the dialogue on.
        g_LoginErrorText.clear();
        if (Is(first, "LOGIN")) {
            connection_printf(record, "PROTOCOL %d.%d\n", 0, 1);
            record->mode = MODE_LOGIN_PROTOCOL;
        }
        return;
    case MODE_LOGIN_PROTOCOL: {
        const char* second = next_token(&cursor, kValueDelimiters);
        if (Is(first, "PROTOCOL") && Is(second, "OK")) {
            connection_printf(record, "USER %s\n", record->user ? record->user->c_str() : "");
            record->mode = MODE_LOGIN_USER;
        } else {
            // Anything but PROTOCOL OK goes back to waiting for LOGIN.
            record->mode = MODE_LOGIN;
        }
        return;
    }
    case MODE_LOGIN_USER: {
        const char* seed = next_token(&cursor, kValueDelimiters);
        if (!Is(first, "SEED") || seed == nullptr) {
            record->mode = MODE_LOGIN;
            return;
        }
        std::string pass = LoginPassValue(seed, record->password ? *record->password : std::string());
        record->mode = MODE_LOGIN_PASS;
        connection_printf(record, "PASS %s\n", pass.c_str());
        // The local copy of the answer is wiped after sending.
        std::fill(pass.begin(), pass.end(), '\0');
        return;
    }
    case MODE_LOGIN_PASS: {
        const char* errorWord = first;
        std::string errorFields; // what follows an @ERR, kept before the MSG reading cuts it
        if (Is(first, "CONNECT")) {
            const char* second = next_token(&cursor, kLoginDelimiters);
            if (second == nullptr) {
                record->mode = MODE_LOGIN;
                return;
            }
            // CONNECT OK is the only answer that logs in.
            if (Is(second, "OK")) {
                record->mode = MODE_LOGGED_IN;
                return;
            }
            errorWord = second;
            if (Is(second, "@ERR") && cursor != nullptr) errorFields = cursor;
            if (Is(next_token(&cursor, "="), "MSG")) {
                const char* message = next_token(&cursor, "=");
                g_LoginErrorText = message != nullptr ? message : "";
                // The server's duplicate-login message is replaced by a text for the user.
                if (compare_nocase(g_LoginErrorText.c_str(), "ID already exists!") == 0)
                    g_LoginErrorText = "You are already logged in!";
            }
        } else if (Is(first, "@ERR") && cursor != nullptr) {
            errorFields = cursor;
        }
        // An error code, when present, replaces any MSG text, because it is read last.
        if (Is(errorWord, "@ERR")) ReadErrorCode(errorFields.data());
        // Every other answer in this step ends the connect phase as an error and restarts the
        // dialogue.
        record->state = CONN_ERROR;
        record->mode = MODE_LOGIN;
        return;
    }
    default:
        return;
    }
}

void ResetLoginState(ConnectionRecord* record)
{
    record->mode = MODE_LOGIN;
}

std::string PrepareUserName(const std::string& user)
{
    // Only ASCII capitals are lowered, so "User42" gives "user42" and all other bytes stay as they
    // are.
    std::string lower = user;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string PreparePassword(const std::string& typedPassword)
{
    return Digest(TARNWICK_PASSWORD_SALT, typedPassword);
}

std::string PreparePassword(const std::string& typedPassword, bool credentialsGiven,
                            const std::string& credentialsPassword)
{
    // The credentials file already holds the prepared form, so it is used unchanged.
    return credentialsGiven ? credentialsPassword : PreparePassword(typedPassword);
}

std::string LoginPassValue(const std::string& seed, const std::string& preparedPassword)
{
    std::string hex = Digest(seed, preparedPassword);
    // The answer is as long as the seed rounded down to even, at most 40: a 9-character seed gives
    // 8 hex digits, and a 50-character seed gives all 40.
    hex.resize(std::min<size_t>(40, seed.size() / 2 * 2));
    return hex;
}
