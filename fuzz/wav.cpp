// WAV checking on arbitrary bytes: whatever ParseWav accepts must lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavLayout layout;
    if (ParseWav(data, size, layout)) {
        if (layout.dataOffset > size || layout.dataBytes > size - layout.dataOffset) std::abort();
        // Touch every byte that the checker vouched for.
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < layout.dataBytes; ++i) sum = uint8_t(sum + data[layout.dataOffset + i]);
        std::string rebuilt = BuildWav(layout.format, data + layout.dataOffset, layout.dataBytes);
        WavLayout again;
        if (!ParseWav(reinterpret_cast<const uint8_t*>(rebuilt.data()), rebuilt.size(), again)) std::abort();
        if (again.dataBytes != layout.dataBytes) std::abort();
    }
    return 0;
}
