/*
 * Reads and writes the login details file. Words splits its text on white space, and
 * ParseLoginDetails fills the five fields from it. The password passes through ProtectText under
 * the settings key file and is stored as the prefix plus hex digits. OpenLoginPassword reverses
 * that path on reading.
 */
#include "screens/login/login_details.h"

#include "platform/files.h"
#include "platform/protect.h"
#include "platform/settings.h"
#include "platform/tokenizer.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

const char* const kDetailsFile = "password.txt";
const std::string kProtectedPrefix = "tkp1:";
constexpr size_t kFieldLimit = 79;

// Two lowercase digits per byte, high half first: 0xA3 becomes "a3".
std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Accepts only the lowercase digits Hex writes, in pairs; an odd length or any other character
// fails, for example "A3".
bool Unhex(const std::string& text, std::vector<unsigned char>* bytes)
{
    if (text.size() % 2 != 0) return false;
    auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// Any run of white space separates words, so no empty word is ever produced: " a  b " gives "a"
// and "b".
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool IsProtected(const std::string& token)
{
    return token.compare(0, kProtectedPrefix.size(), kProtectedPrefix) == 0;
}

} // namespace

std::string DefaultLoginPort()
{
    return "40202";
}

std::string DefaultLoginHost()
{
    return "registry" + g_RegistryHost;
}

std::string ProtectLoginPassword(const std::string& password)
{
    std::vector<unsigned char> bytes;
    // A failed protect gives the bare prefix, which OpenLoginPassword reads back as an empty
    // password: the empty hex text unhexes to no bytes.
    if (!ProtectText(password, SettingsKeyFilePath(), &bytes)) return kProtectedPrefix;
    return kProtectedPrefix + Hex(bytes);
}

std::string OpenLoginPassword(const std::string& token)
{
    if (!IsProtected(token)) return token;
    std::vector<unsigned char> bytes;
    std::string password;
    if (!Unhex(token.substr(kProtectedPrefix.size()), &bytes) || bytes.empty()) return {};
    if (!UnprotectText(bytes, SettingsKeyFilePath(), &password)) return {};
    return password;
}

LoginDetails ParseLoginDetails(const std::string& text)
{
    std::vector<std::string> words = Words(text);
    // Pads to five fields with empty strings and drops any words past the fifth.
    words.resize(5);
    for (size_t i = 0; i < words.size(); ++i)
        if (!(i == 1 && IsProtected(words[i])) && words[i].size() > kFieldLimit)
            words[i].resize(kFieldLimit);

    LoginDetails details;
    details.remember = StringToInt(words[0]);
    details.user = words[2];
    // The password is opened only when remember is set and the user is not "username"; that user
    // is then emptied.
    if (details.remember != 0 && details.user != "username")
        details.password = OpenLoginPassword(words[1]);
    if (details.user == "username") details.user.clear();
    details.host = words[3].empty() ? DefaultLoginHost() : words[3];
    details.port = words[4].empty() ? DefaultLoginPort() : words[4];
    return details;
}

bool ReadLoginDetails(LoginDetails* details)
{
    // An empty or short file still counts as read: its missing fields come out empty or defaulted.
    if (!DataFileExists(kDetailsFile)) return false;
    FILE* file = OpenDataFile(kDetailsFile, "rb");
    if (file == nullptr) return false;
    std::string text;
    char chunk[1024];
    size_t got = 0;
    // Five short fields; a file far larger than that is not a login details file.
    while (text.size() < 64 * 1024 && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    CloseDataFile(file);
    *details = ParseLoginDetails(text);
    return true;
}

const char* const kBlankInUserName = "Failed\nA user name cannot contain blanks";

// Keeps only the first word. "  bob " gives "bob" and true; "bo b" gives "bo" and false; blanks
// alone give "" and true.
bool TidyLoginUser(const std::string& typed, std::string* user)
{
    const std::vector<std::string> words = Words(typed);
    *user = words.empty() ? std::string() : words.front();
    return words.size() <= 1;
}

void WriteLoginDetails(int remember, const std::string& password, const std::string& user,
                       const std::string& host, const std::string& port)
{
    // One word each, or the next reading would take a field's second word, or the line after
    // an empty one, for the next field.
    for (const std::string* field : {&user, &host, &port})
        if (Words(*field) != std::vector<std::string>{*field}) return;
    // An empty user, host or port also skips the write, since Words gives no words for it. With
    // remember off, only the bare prefix is written, which reads back as an empty password.
    const std::string token = remember != 0 ? ProtectLoginPassword(password) : kProtectedPrefix;
    ReplaceDataFile(kDetailsFile, std::string(remember != 0 ? "1" : "0") + "\n" + token + "\n" + user + "\n" + host +
                                      "\n" + port + "\n");
}
