#pragma once
// The SHA-1 digest as the login dialogue writes it: 40 lowercase hex characters.
#include "net/sha1.h"
#include "net/text_helpers.h"

#include <string>

inline std::string Sha1Hex(const std::string& bytes)
{
    sha1_context context;
    sha1_init(&context);
    sha1_update(&context, bytes.data(), bytes.size());
    unsigned char digest[41];
    sha1_final(&context, digest);
    bytes_to_hex(digest, 20);
    return reinterpret_cast<const char*>(digest);
}
