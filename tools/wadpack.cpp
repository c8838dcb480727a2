// wadpack SOURCE_DIR PART_FILE: packs every file below SOURCE_DIR into one archive part.
#include "platform/wad_archive.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: wadpack SOURCE_DIR PART_FILE\n");
        return 2;
    }
    CWadArchive archive;
    return archive.Build(argv[1], argv[2]) ? 0 : 1;
}
