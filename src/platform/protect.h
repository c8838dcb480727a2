#pragma once
// Per-user protection of a secret kept in the settings file: libsodium secretbox under a
// random key held in a file of mode 0600. Protected bytes are the nonce, then the box.
#include <string>
#include <vector>

// Makes the key file when it does not exist yet. False when there is no usable key.
bool ProtectText(const std::string& text, const std::string& keyFile, std::vector<unsigned char>* out);
// False when the key file is missing or unusable or the bytes were not made under its key.
bool UnprotectText(const std::vector<unsigned char>& bytes, const std::string& keyFile, std::string* out);
