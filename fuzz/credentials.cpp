// The credentials file named on the command line: two words of at most 79 characters.
#include "own_folder.h"
#include "shell/startup.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char path[4096];
    fuzz::ScratchTemplate(path, sizeof path, "credentials");
    int fd = ::mkstemp(path);
    if (fd < 0) return 0;
    if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        ::unlink(path);
        return 0;
    }
    ::close(fd);
    ReadCredentialsFile(path);
    ::unlink(path);
    if (g_CmdLineUser.size() > 79 || g_CmdLinePassword.size() > 79) std::abort();
    return 0;
}
