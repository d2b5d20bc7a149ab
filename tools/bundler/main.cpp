// bundler: builds one asset bundle file from its source folder.
//   bundler <source folder> <bundle file>
// SVG art is rasterised to PNG; see engine/assets/BundleBuilder.h for what goes into a bundle.

#include <cstdio>
#include <string>

#include "engine/assets/BundleBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: bundler <source folder> <bundle file>\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    orbis::BundleBuildResult result = orbis::BundleBuilder::Build(source, output);
    if (!result.Ok)
    {
        std::fprintf(stderr, "bundler: %s\n", result.Error.c_str());
        return 1;
    }
    std::printf("bundler: %s (%zu entries)\n", output.c_str(), result.Entries.size());
    return 0;
}
