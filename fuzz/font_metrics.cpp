// Face metrics of arbitrary bytes, read the way a font reads the file beside its sheet; what
// reads back must format and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/font_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FontMetrics metrics;
    std::string error;
    if (!ParseFontMetrics(reinterpret_cast<const char*>(data), size, metrics, error)) return 0;
    const std::string text = FormatFontMetrics(metrics);
    FontMetrics again;
    if (!ParseFontMetrics(text.data(), text.size(), again, error)) std::abort();
    if (FormatFontMetrics(again) != text) std::abort();
    return 0;
}
