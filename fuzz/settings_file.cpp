// Reads arbitrary bytes as a settings file, then checks that values written into it read
// back as written and that every line the writer did not touch survives a rewrite.
#include "platform/registry_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const char kSection[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick";
const char* const kNames[] = {"Install Dir", "Model", "FullScreen", "HelpMode", "ColourDepth", "SoundVolume",
                              "ProxyType", "ProxyHost", "ProxyPort", "ProxyUser", "ProxyPass"};

bool Same(const RegValue& a, const RegValue& b)
{
    if (a.type != b.type) return false;
    switch (a.type) {
    case RegType::Text: return a.text == b.text;
    case RegType::Dword: return a.dword == b.dword;
    case RegType::Bytes: return a.bytes == b.bytes;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CRegistryFile file(kSection);
    file.Parse(input);
    RegValue before[11];
    bool had[11];
    for (int i = 0; i < 11; ++i) had[i] = file.Get(kNames[i], &before[i]);

    // Write values made from the input itself, then read them back from the rewritten text.
    uint32_t number = 0;
    for (size_t i = 0; i < size && i < 4; ++i) number = number << 8 | data[i];
    std::string text(input.substr(0, 64));
    RegValue written[] = {RegValue::Dword(number), RegValue::Text(text),
                          RegValue::Bytes(std::vector<unsigned char>(data, data + (size < 32 ? size : 32)))};
    bool set[3];
    for (int i = 0; i < 3; ++i) set[i] = file.Set(kNames[2 + i], written[i]);
    if (!set[0] || !set[2]) std::abort(); // numbers and bytes always fit on one line

    std::string contents = file.Contents();
    CRegistryFile again(kSection);
    again.Parse(contents);
    for (int i = 0; i < 3; ++i) {
        if (!set[i]) continue;
        RegValue read;
        if (!again.Get(kNames[2 + i], &read) || !Same(read, written[i])) std::abort();
    }
    // Values that were not written keep what they had.
    for (int i = 0; i < 11; ++i) {
        if (i >= 2 && i < 5) continue;
        RegValue read;
        bool has = again.Get(kNames[i], &read);
        if (has != had[i] || (has && !Same(read, before[i]))) std::abort();
    }
    // A second rewrite changes nothing.
    if (again.Contents() != contents) std::abort();
    return 0;
}
