#pragma once
// SHA-1 (FIPS 180-1), used by the login to hash the password and answer the server's seed.
#include <cstddef>
#include <cstdint>

struct sha1_context {
    uint32_t state[5];
    uint32_t count[2];          // message length in bits: [0] low word, [1] high word
    unsigned char buffer[64];   // the block being filled
};

// Null when memory is exhausted; callers then skip the hashing.
sha1_context* sha1_new();
void sha1_delete(sha1_context* context);

void sha1_init(sha1_context* context);
void sha1_update(sha1_context* context, const void* data, std::size_t length);
// Writes the 20-byte digest. The output may overlap the hashed text: the digest is
// taken from the context, which is then wiped.
void sha1_final(sha1_context* context, unsigned char* output);

// The steps of the algorithm, exposed for the functions above.
void sha1_transform(uint32_t state[5], const unsigned char block[64]);
void sha1_pad(sha1_context* context);
void sha1_to_bytes(const uint32_t* words, std::size_t count, unsigned char* output);
