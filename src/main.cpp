// The client's entry point: the arguments, joined by blanks, are the command line.
#include "shell/startup.h"

#include <string>

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return TarnwickMain(commandLine);
}
