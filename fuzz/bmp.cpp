// BMP decoding of arbitrary bytes: must reject or decode, never read outside the input.
#include <cstddef>
#include <cstdint>

#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodedPicture picture;
    if (DecodeBMP(data, size, "FUZZ", picture)) {
        const size_t bytes = picture.format == 7 ? 3 : picture.format == 8 ? 4 : 2;
        if (picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * bytes) __builtin_trap();
    }
    return 0;
}
