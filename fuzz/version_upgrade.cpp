// The update hand-over file ".version.upgrade" of the install directory: arbitrary bytes read
// as its four words. Only the reading runs here; nothing is started. Each input is worked in a
// folder of the process's own, made at the first input and removed at exit.
#include "own_folder.h"
#include "platform/paths.h"
#include "shell/startup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::CWorkInOwnFolder here;

    FILE* file = std::fopen(".version.upgrade", "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    ForgetDirectoryListings();

    std::string words[4];
    if (!ReadVersionUpgrade(words)) std::abort();
    // A word is never longer than the buffer and never holds white space.
    for (const std::string& word : words)
        if (word.size() > 255 || word.find_first_of(" \t\n\v\f\r") != std::string::npos) std::abort();
    return 0;
}
