// manpage: writes the game's manual page, vortamatch(6), from the option table --help prints.
//   manpage <version> <output file>

#include <cstdio>
#include <string>

#include "engine/platform/FileSystem.h"
#include "game/app/ManualPage.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: manpage <version> <output file>\n");
        return 2;
    }
    const std::string output = argv[2];
    const std::string folder = orbis::FileSystem::ParentFolder(output);
    if ((!folder.empty() && !orbis::FileSystem::CreateDirectories(folder)) ||
        !orbis::FileSystem::WriteFileAtomic(output, vorta::ManualPage::Text(argv[1])))
    {
        std::fprintf(stderr, "manpage: could not write '%s'\n", output.c_str());
        return 1;
    }
    return 0;
}
