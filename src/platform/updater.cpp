#include "platform/updater.h"

#include "platform/paths.h"
#include "platform/trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void ExecUpdater(std::string words[4])
{
    // The updater of the install directory itself, never one found through PATH or a shell.
    std::string path = "./" + ResolvePath("updater.exe");
    char arg0[] = "updater.exe";
    char* argv[] = {arg0, words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                    nullptr};
    std::fflush(nullptr);
    ::execv(path.c_str(), argv);
    ReportError("Cant start the updater: %s", std::strerror(errno));
}
