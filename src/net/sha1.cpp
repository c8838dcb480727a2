/*
 * Computes SHA-1 digests in pieces: sha1_init sets the state, sha1_update fills the 64-byte buffer
 * and runs sha1_transform on each full block, and sha1_final pads, writes the 20-byte digest and
 * wipes the context. The bit count does double duty: it is the length that the padding writes, and
 * through Filled it is also the buffer's fill level.
 */
#include "net/sha1.h"

#include <cstring>
#include <new>

static_assert(sizeof(sha1_context) == 92, "the context is five state words, two count words and one block");

namespace {

uint32_t Rotl(uint32_t value, unsigned bits)
{
    // Bits must lie in 1 to 31; the callers pass only 1, 5 and 30.
    return (value << bits) | (value >> (32u - bits));
}

// Block-buffer fill level from the bit count.
std::size_t Filled(const sha1_context* context)
{
    // Example: 100 bytes give 800 bits; 800 >> 3 is 100, and 100 & 63 leaves 36 bytes buffered.
    return (context->count[0] >> 3) & 63u;
}

void AddBits(sha1_context* context, std::size_t bytes)
{
    // The two words are joined into 64 bits so that a carry out of the low word reaches the high
    // one.
    uint64_t bits = (static_cast<uint64_t>(context->count[1]) << 32) | context->count[0];
    bits += static_cast<uint64_t>(bytes) * 8u;
    context->count[0] = static_cast<uint32_t>(bits);
    context->count[1] = static_cast<uint32_t>(bits >> 32);
}

} // namespace

sha1_context* sha1_new()
{
    // The zeroed context is not the starting state, so sha1_init must still run before hashing.
    return new (std::nothrow) sha1_context{};
}

void sha1_delete(sha1_context* context)
{
    delete context;
}

void sha1_init(sha1_context* context)
{
    context->state[0] = 0x67452301u;
    context->state[1] = 0xEFCDAB89u;
    context->state[2] = 0x98BADCFEu;
    context->state[3] = 0x10325476u;
    context->state[4] = 0xC3D2E1F0u;
    context->count[0] = 0;
    context->count[1] = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void sha1_transform(uint32_t state[5], const unsigned char block[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        w[i] = (static_cast<uint32_t>(block[4 * i]) << 24) | (static_cast<uint32_t>(block[4 * i + 1]) << 16)
            | (static_cast<uint32_t>(block[4 * i + 2]) << 8) | static_cast<uint32_t>(block[4 * i + 3]);
    }
    for (int i = 16; i < 80; ++i)
        w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        uint32_t t = Rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void sha1_update(sha1_context* context, const void* data, std::size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // The fill level is read before AddBits, because afterwards the count would already include
    // the new bytes.
    std::size_t used = Filled(context);
    AddBits(context, length);
    while (length > 0) {
        std::size_t take = 64 - used;
        if (take > length)
            take = length;
        std::memcpy(context->buffer + used, bytes, take);
        used += take;
        bytes += take;
        length -= take;
        if (used == 64) {
            sha1_transform(context->state, context->buffer);
            used = 0;
        }
    }
}

void sha1_pad(sha1_context* context)
{
    unsigned char length[8];
    // The length is taken before any padding, since each sha1_update below adds to the count;
    // putting the high word first gives the big-endian 64-bit length.
    const uint32_t words[2] = { context->count[1], context->count[0] };
    sha1_to_bytes(words, 2, length);

    static const unsigned char kOne = 0x80;
    static const unsigned char kZero = 0x00;
    sha1_update(context, &kOne, 1);
    // Example: 60 buffered bytes become 61 with the 0x80 byte. Three zeros complete a block, which
    // is hashed, and 56 more zeros bring the fill to 56, leaving room for the 8 length bytes.
    while (Filled(context) != 56)
        sha1_update(context, &kZero, 1);
    sha1_update(context, length, 8);
}

void sha1_to_bytes(const uint32_t* words, std::size_t count, unsigned char* output)
{
    // Shifts give big-endian bytes whatever the machine's own order.
    for (std::size_t i = 0; i < count; ++i) {
        output[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        output[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        output[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        output[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
}

void sha1_final(sha1_context* context, unsigned char* output)
{
    sha1_pad(context);
    unsigned char digest[20];
    sha1_to_bytes(context->state, 5, digest);
    std::memmove(output, digest, sizeof digest);
    // After the wipe, sha1_init is needed before the context can be used again.
    std::memset(context, 0, sizeof *context);
}
